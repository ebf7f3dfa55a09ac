// The clock's dial: which half day's hour marks it shows and in which colours, the hands, and the
// snapshots of the clock after midnight and after noon.
#include <cmath>

#include "ClockFixture.h"
#include "platform/win/Screen.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

constexpr COLORREF kLuckyArc = RGB(152, 37, 40);
constexpr COLORREF kDarkArc = RGB(46, 46, 46);

class ClockDrawTest : public ClockTest {
 protected:
  // The memory surface's pixel in the middle of the arc of hour record k (16 pixels inside the
  // 168-pixel client area, from 11 to 21 degrees past the record's clockwise angle).
  COLORREF ArcPixel(int k) {
    const double a = (clockWnd_->HourTable()[k].clockwise + 16) * 3.14159265358979 / 180;
    return clockWnd_->GetMemoryDC()->GetPixel(static_cast<int>(std::lround(84 + 68 * std::cos(a))),
                                              static_cast<int>(std::lround(84 + 68 * std::sin(a))));
  }
  // A record of the first half day whose luck differs from the record twelve hours later.
  int DifferingRecord() {
    const auto& table = clockWnd_->HourTable();
    for (int k = 0; k < 12; ++k)
      if (table[k].lucky != table[k + 12].lucky) return k;
    return -1;
  }
};

TEST_F(ClockDrawTest, AfterMidnightTheDialShowsTheEveningHoursAfterNoonTheMorningHours) {
  const struct {
    int hour;
    int firstShown;
    const char* snapshot;
  } cases[] = {{0, 12, "clock-0030.png"}, {12, 0, "clock-1230.png"}, {13, 12, "clock-1330.png"}, {1, 0, "clock-0130.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hour);
    Start(LocalAt(2023, 6, 21, c.hour, 30, 15));
    const int k = DifferingRecord();
    ASSERT_GE(k, 0);
    clockWnd_->DrawContent();
    for (int shown : {k + c.firstShown}) {
      const bool lucky = clockWnd_->HourTable()[shown].lucky;
      EXPECT_TRUE(Near(ArcPixel(k), lucky ? kLuckyArc : kDarkArc, 40))
          << std::hex << ArcPixel(k) << " record " << std::dec << shown;
    }
    pw::PaintPending();
    EXPECT_TRUE(pw::SaveWindowPng(panel_, Artifact(c.snapshot)));
    clockWnd_.reset();
  }
}

TEST_F(ClockDrawTest, TheHandsPointAtTheTime) {
  Start(LocalAt(2023, 6, 21, 9, 15, 30));
  clockWnd_->DrawContent();
  CDC* dc = clockWnd_->GetMemoryDC();
  Gdiplus::Bitmap* dial = SkinPicture(L"Image/Normal/Parvel/钟底版.png");
  ASSERT_NE(dial, nullptr);
  // Minute hand to the right, hour hand to the left, second hand down; nothing straight up.
  const POINT hands[] = {{84 + 45, 84}, {84 - 30, 84 - 3}, {83, 84 + 50}};
  for (POINT p : hands) {
    const COLORREF seen = dc->GetPixel(p.x, p.y);
    EXPECT_FALSE(Near(seen, OverBlack(dial, p.x, p.y), 20)) << p.x << "," << p.y << " " << std::hex << seen;
  }
  EXPECT_TRUE(Near(dc->GetPixel(84, 84 - 45), OverBlack(dial, 84, 84 - 45), 20));
  delete dial;
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(panel_, Artifact("clock-0915.png")));
}

}  // namespace
