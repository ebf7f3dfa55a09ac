// The texts that the controls write straight onto a picture of our skin read on it: each text
// colour against the picture's average colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkinTestSupport.h"
#include "support/Contrast.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiPlus.h"

namespace {

// The picture's colour where it covers, each pixel weighing by its alpha; magenta for a picture that
// does not load or covers nothing.
COLORREF AverageColour(const std::wstring& file) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(file.c_str()));
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return RGB(255, 0, 255);
  double r = 0, g = 0, b = 0, weight = 0;
  for (UINT y = 0; y < bitmap->GetHeight(); ++y)
    for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
      Gdiplus::Color c;
      bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
      const double a = c.GetA() / 255.0;
      r += a * c.GetR(), g += a * c.GetG(), b += a * c.GetB();
      weight += a;
    }
  if (weight == 0) return RGB(255, 0, 255);
  return RGB(static_cast<BYTE>(r / weight + 0.5), static_cast<BYTE>(g / weight + 0.5), static_cast<BYTE>(b / weight + 0.5));
}

TEST(TextContrast, TheControlsTextsReadOnTheirSkinPictures) {
  const struct {
    const wchar_t* picture;
    COLORREF text;
    const char* what;
  } cases[] = {
      {L"Image/Normal/ZhuanYe/标题栏-下选项地板.png", RGB(111, 67, 47), "option strip item"},
      {L"Image/Normal/ZhuanYe/标题栏-下选项地板.png", RGB(67, 21, 10), "option strip selected item"},
      {L"Image/Normal/MainFrm/tip背景.png", RGB(207, 161, 105), "tool strip tip"},
  };
  for (const auto& c : cases) {
    const COLORREF behind = AverageColour(skintest::kAppDir.wstring() + L"/" + c.picture);
    EXPECT_GE(wintest::ContrastRatio(c.text, behind), wintest::kLegibleContrast)
        << c.what << " on " << platform::WideToUtf8(c.picture) << " (average " << std::hex << behind << ")";
  }
}

}  // namespace
