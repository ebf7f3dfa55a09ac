#include "ui/ClockHours.h"

#include <numbers>

#include "platform/base/CodePage.h"

namespace ui {

namespace {
constexpr int kHours = 24;
constexpr int kDoubleHours = 12;
constexpr wchar_t kOpenParen = L'（';
constexpr wchar_t kLucky = L'吉';
}  // namespace

HourList MakeHourTable() {
  HourList table(kHours);
  for (int k = 0; k < kHours; ++k) {
    HourRecord& r = table[k];
    r.hour = k + 1;
    r.angle = ((60 - 30 * k) % 360 + 360) % 360;
    r.radians = -r.angle * std::numbers::pi / 180.0;
    r.clockwise = (300 + 30 * k) % 360;
    r.lucky = k % 2 == 0;
  }
  return table;
}

std::vector<int> MakeMinuteTable() {
  std::vector<int> minutes(60);
  for (int m = 0; m < 60; ++m) minutes[m] = ((90 - 6 * m) % 360 + 360) % 360;
  return minutes;
}

HourLuck SortHourLuck(std::vector<std::string> dayGods, const HourList& table) {
  HourLuck luck;
  luck.dayGods = std::move(dayGods);
  if (luck.dayGods.size() < kDoubleHours || table.size() < kHours) return luck;
  // 丑 first and 子 last, so the pairs run from 1:00 to 0:59 of the next day.
  for (int c = 1; c <= kDoubleHours; ++c) {
    const std::wstring e = platform::GbkToWide(luck.dayGods[c % kDoubleHours]);
    const std::size_t p = e.find(kOpenParen);
    const bool lucky = p != std::wstring::npos && e.find(kLucky, p) != std::wstring::npos;
    const std::wstring name = p == std::wstring::npos ? std::wstring() : e.substr(0, p);
    for (int k : {2 * c - 2, 2 * c - 1}) {
      HourRecord r = table[k];
      r.name = name;
      r.lucky = lucky ? TRUE : FALSE;
      (lucky ? luck.good : luck.bad).push_back(std::move(r));
    }
  }
  return luck;
}

void ApplyHourLuck(const HourLuck& luck, HourList& table, int hour, BOOL& currentLucky) {
  for (const HourList* list : {&luck.good, &luck.bad})
    for (const HourRecord& r : *list) {
      if (r.hour < 1 || r.hour > static_cast<int>(table.size())) continue;
      table[r.hour - 1].name = r.name;
      table[r.hour - 1].lucky = r.lucky;
      if (ClockHourOf(r) == hour) currentLucky = r.lucky;
    }
}

void ClearHourLuck(HourList& table) {
  for (HourRecord& r : table) {
    r.name.clear();
    r.lucky = FALSE;
  }
}

}  // namespace ui
