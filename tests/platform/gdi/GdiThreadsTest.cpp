// Threads drawing at the same time, each into DCs of its own, share fonts, faces and the object
// table safely; the live counts come back to where they started.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GdiTestSupport.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"

using namespace gditest;

namespace {

class GdiThreads : public NoLeakTest {};

TEST_F(GdiThreads, ConcurrentDrawingIntoSeparateDcs) {
  HFONT shared = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        MemoryCanvas c(60, 30);
        HGDIOBJ old = SelectObject(c.dc(), shared);
        SIZE s{};
        GetTextExtentPoint32W(c.dc(), L"宜忌ab", 4, &s);
        if (s.cx != 36) ++wrong;
        RECT r{0, 0, 60, 30};
        DrawTextW(c.dc(), L"今日宜忌", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        HBRUSH b = CreateSolidBrush(RGB(t * 40, i, 0));
        RECT cell{0, 0, 4, 4};
        FillRect(c.dc(), &cell, b);
        DeleteObject(b);
        if (c.At(1, 1) != RGB(t * 40, i, 0)) ++wrong;
        Gdiplus::Bitmap bitmap(8, 8);
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::Font font(L"黑体", 10, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 0));
        g.DrawString(L"吉", -1, &font, Gdiplus::PointF(0, 0), &brush);
        Gdiplus::Graphics(c.dc()).DrawImage(&bitmap, 40, 10);
        SelectObject(c.dc(), old);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  DeleteObject(shared);
}

// Threads loading one picture file at once get its pixels, shared or not, and draw them; a thread
// that draws into its own image leaves the others' pictures as they are.
TEST_F(GdiThreads, ConcurrentLoadsOfOnePictureFile) {
  const std::wstring file =
      platform::PathToWide(std::filesystem::path(ALMANAC_SOURCE_DIR) / "tests/platform/gdi/fixtures/quad.png");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        Gdiplus::Bitmap picture(file.c_str());
        if (t == 0) picture.SetPixel(3, 1, Gdiplus::Color(255, 0, 0, 0));
        MemoryCanvas c(4, 2);
        Gdiplus::Graphics(c.dc()).DrawImage(&picture, 0, 0);
        if (c.At(0, 0) != RGB(255, 0, 0)) ++wrong;
        if (c.At(3, 1) != (t == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255))) ++wrong;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Every new memory DC holds the one shared default bitmap: drawing into DCs that hold only it, from
// several threads, keeps each DC's pixel to itself and leaves the shared bitmap blank.
TEST_F(GdiThreads, DrawingIntoDcsWithoutABitmapStaysInEachDc) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const COLORREF mine = t % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0);
      for (int i = 0; i < 50; ++i) {
        HDC dc = CreateCompatibleDC(nullptr);
        RECT r{0, 0, 1, 1};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(t % 2 ? WHITE_BRUSH : BLACK_BRUSH)));
        if (GetPixel(dc, 0, 0) != mine) ++wrong;
        PatBlt(dc, 0, 0, 1, 1, DSTINVERT);
        SetPixel(dc, 0, 0, mine);
        if (GetPixel(dc, 0, 0) != mine) ++wrong;
        DeleteDC(dc);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  HDC fresh = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetPixel(fresh, 0, 0), RGB(0, 0, 0));
  DeleteDC(fresh);
}

}  // namespace
