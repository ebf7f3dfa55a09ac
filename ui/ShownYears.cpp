#include "ui/ShownYears.h"

namespace ui {

std::wstring OutsideAlmanacYears(const wchar_t* reading, const wchar_t* what) {
  return std::wstring(reading) + L"只载" + std::to_wstring(kFirstValidSolarYear) + L"年至" +
         std::to_wstring(kLastValidSolarYear) + L"年的日子，此日无" + what + L"可查";
}

}  // namespace ui
