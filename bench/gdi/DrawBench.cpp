// Drawing a 280 x 651 window's worth of pictures and text into a memory DC, as the calendar window
// does on every repaint, and its parts: the text, the pictures, the copy to the window surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/GdiPlus.h"

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 651;

// A picture of the given size with a colour gradient and some transparency, as skin pictures have.
std::unique_ptr<Gdiplus::Bitmap> MakePicture(int w, int h, BYTE hue) {
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
  // Green grows with x and blue with y: in a picture 64 wide, x = 32 gives 32 * 255 / 64 = 127.
  // Row 0 and column 0 get alpha 128 and the rest 255, so drawing a picture involves both blended
  // and opaque pixels.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->SetPixel(x, y, Gdiplus::Color(static_cast<BYTE>(x == 0 || y == 0 ? 128 : 255), hue, static_cast<BYTE>(x * 255 / w),
                                            static_cast<BYTE>(y * 255 / h)));
  return bitmap;
}

// The drawing state that each benchmark below creates once, before its loop, so that making fonts,
// pictures and DCs is not timed. Pictures and Text draw into the 32-bit bitmap selected in dc;
// Present then copies that bitmap to screen through screenDc.
struct Window {
  Window() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    // A negative height asks for the character height in pixels, not the cell height with its
    // internal leading.
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"宋体");
    bold.CreateFont(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"宋体");
    background = MakePicture(64, 64, 200);
    frame = MakePicture(40, 40, 90);
    for (int i = 0; i < 12; ++i) icons.push_back(MakePicture(32, 32, static_cast<BYTE>(20 * i)));
    screen = platform::gdi::Surface::Create(kWidth, kHeight, platform::gdi::PixelLayout::Rgb);
    screenDc = platform::gdi::CreateSurfaceDC(screen, POINT{0, 0}, nullptr);
  }
  ~Window() {
    // The members are destroyed after this body, in reverse order of declaration, so bitmap goes
    // before dc. GDI does not delete a bitmap that is still selected into a DC, hence the earlier
    // one is put back first.
    dc.SelectObject(old);
    // A plain handle that no member destructor releases. It is deleted here, while screen still
    // holds its reference to the surface.
    DeleteDC(screenDc);
  }

  // Paints from back to front: the tiled background over the whole window, the frame on top of it,
  // then the icons.
  void Pictures() {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    Gdiplus::TextureBrush tile(background.get());
    g.FillRectangle(&tile, 0, 0, kWidth, kHeight);
    // A nine-piece frame: corners at their size, edges and centre stretched.
    const int m = 10;
    // Each row holds the source rectangle in the 40 x 40 frame picture, then its destination. The
    // source splits into 10 + 20 + 10 pixels each way; the 20 x 20 centre is stretched to 260 x
    // 631, while the corners stay 10 x 10.
    const Gdiplus::Rect parts[9][2] = {
        {{0, 0, m, m}, {0, 0, m, m}},
        {{m, 0, 20, m}, {m, 0, kWidth - 2 * m, m}},
        {{30, 0, m, m}, {kWidth - m, 0, m, m}},
        {{0, m, m, 20}, {0, m, m, kHeight - 2 * m}},
        {{m, m, 20, 20}, {m, m, kWidth - 2 * m, kHeight - 2 * m}},
        {{30, m, m, 20}, {kWidth - m, m, m, kHeight - 2 * m}},
        {{0, 30, m, m}, {0, kHeight - m, m, m}},
        {{m, 30, 20, m}, {m, kHeight - m, kWidth - 2 * m, m}},
        {{30, 30, m, m}, {kWidth - m, kHeight - m, m, m}},
    };
    for (const auto& p : parts)
      g.DrawImage(frame.get(), p[1], p[0].X, p[0].Y, p[0].Width, p[0].Height, Gdiplus::UnitPixel);
    // Six icons to a row, 44 pixels apart: icon 7 lands at x = 10 + 1 * 44 = 54, y = 420 + 1 * 44
    // = 464.
    for (std::size_t i = 0; i < icons.size(); ++i)
      g.DrawImage(icons[i].get(), 10 + static_cast<int>(i % 6) * 44, 420 + static_cast<int>(i / 6) * 44);
  }

  void Text() {
    CFont* previous = dc.SelectObject(&bold);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(60, 40, 20));
    CRect title(10, 14, 270, 34);
    dc.DrawText(CStringW(L"2024年12月17日 星期二"), &title, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    dc.SelectObject(&font);
    for (int i = 0; i < 20; ++i) {
      CRect line(14, 40 + i * 18, 266, 56 + i * 18);
      dc.DrawText(CStringW(L"宜：嫁娶 出行 祭祀 祈福 开光 Movo 2024"), &line, DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    dc.SelectObject(previous);
    Gdiplus::Graphics g(dc.GetSafeHdc());
    Gdiplus::Font gdiplusFont(L"宋体", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    // The alpha of 0xC9 (201 of 255) means that the glyphs are blended with what lies under them.
    Gdiplus::SolidBrush white(Gdiplus::Color(0xC9FFFFFF));
    Gdiplus::StringFormat format;
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    for (int i = 0; i < 4; ++i)
      g.DrawString(L"晴转多云 -3℃~8℃ 北风3-4级", -1, &gdiplusFont, Gdiplus::RectF(14, 530 + i * 20.0f, 250, 16), &format, &white);
  }

  // SRCCOPY overwrites the destination without blending, so the cost does not depend on what was
  // drawn.
  void Present() { BitBlt(screenDc, 0, 0, kWidth, kHeight, dc.GetSafeHdc(), 0, 0, SRCCOPY); }

  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  CFont font, bold;
  std::unique_ptr<Gdiplus::Bitmap> background, frame;
  std::vector<std::unique_ptr<Gdiplus::Bitmap>> icons;
  std::shared_ptr<platform::gdi::Surface> screen;
  HDC screenDc = nullptr;
};

void BM_DrawWindow(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    w.Pictures();
    w.Text();
    w.Present();
  }
}
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMicrosecond);

void BM_DrawPictures(benchmark::State& state) {
  Window w;
  for (auto _ : state) w.Pictures();
}
BENCHMARK(BM_DrawPictures)->Unit(benchmark::kMicrosecond);

// Nothing repaints the background between iterations, so each one draws over the text of the one
// before.
void BM_DrawText(benchmark::State& state) {
  Window w;
  for (auto _ : state) w.Text();
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

void BM_PresentBitBlt(benchmark::State& state) {
  Window w;
  for (auto _ : state) w.Present();
}
BENCHMARK(BM_PresentBitBlt)->Unit(benchmark::kMicrosecond);

// Measures one unchanging string, the counterpart to BM_MeasureNewText, where the string changes
// on every iteration.
void BM_MeasureText(benchmark::State& state) {
  Window w;
  CFont* previous = w.dc.SelectObject(&w.font);
  const CStringW text(L"宜：嫁娶 出行 祭祀 祈福 开光");
  for (auto _ : state) benchmark::DoNotOptimize(w.dc.GetTextExtent(text));
  // Takes w.font out of the DC before w is destroyed, since font is destroyed ahead of dc.
  w.dc.SelectObject(previous);
}
BENCHMARK(BM_MeasureText);

// Measuring texts never measured before, as a new day's almanac or a ticking clock brings them:
// 50,000 different lines in random order, far more than any cache of measured texts holds.
void BM_MeasureNewText(benchmark::State& state) {
  Window w;
  CFont* previous = w.dc.SelectObject(&w.font);
  static const wchar_t* const kWords[] = {L"嫁娶", L"出行", L"祭祀", L"祈福", L"开光", L"动土", L"安葬", L"入宅",
                                          L"纳财", L"交易", L"立券", L"栽种", L"Movo", L"破土", L"修造", L"开市"};
  std::vector<CStringW> texts;
  for (int i = 0; i < 50000; ++i) {
    std::wstring line = i % 2 ? L"宜：" : L"忌：";
    // The base-16 digits of i choose the words, lowest first: i = 18 gives words 2, 1, 0 and 0.
    // Four digits cover 65,536 values, so no two of the 50,000 lines share the same four words.
    for (int k = 0, v = i; k < 4; ++k, v /= 16) line += std::wstring(kWords[v % 16]) + L" ";
    line += std::to_wstring(i % 97);
    texts.emplace_back(line.c_str());
  }
  // The fixed seed gives the same order on each run, which keeps runs comparable.
  std::mt19937 random(13);
  std::shuffle(texts.begin(), texts.end(), random);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.dc.GetTextExtent(texts[next]));
    // After the last text the index wraps, so a text comes back only once all the others have been
    // measured.
    if (++next == texts.size()) next = 0;
  }
  w.dc.SelectObject(previous);
}
BENCHMARK(BM_MeasureNewText);

}  // namespace
