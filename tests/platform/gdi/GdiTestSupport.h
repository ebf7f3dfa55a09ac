#pragma once
// Helpers of the drawing tests: a memory DC with a bitmap, pixel probes, PNG snapshots under
// build/test-artifacts/gdi/, and a check that a test leaves no GDI object behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlatform.h"

namespace gditest {

inline std::filesystem::path ArtifactPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "gdi";
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

// A memory DC holding a colour bitmap of the given size, filled white.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    screen_ = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, width, height);
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH b = CreateSolidBrush(fill);
    RECT r{0, 0, width, height};
    FillRect(dc_, &r, b);
    DeleteObject(b);
  }
  ~MemoryCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    DeleteDC(screen_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  void Snapshot(const std::string& name) const { ASSERT_TRUE(platform::gdi::WriteDCToPng(dc_, ArtifactPath(name))); }

 private:
  HDC screen_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Fails the test when it ends with more live GDI objects than it started with.
class NoLeakTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = platform::gdi::LiveGdiObjects(); }
  void TearDown() override {
    const auto after = platform::gdi::LiveGdiObjects();
    EXPECT_EQ(after.dcs, before_.dcs);
    EXPECT_EQ(after.bitmaps, before_.bitmaps);
    EXPECT_EQ(after.brushes, before_.brushes);
    EXPECT_EQ(after.pens, before_.pens);
    EXPECT_EQ(after.fonts, before_.fonts);
    EXPECT_EQ(after.regions, before_.regions);
  }
  platform::gdi::GdiObjectCounts before_;
};

// A brush, pen, font, bitmap or region that deletes itself.
template <typename H>
class Owned {
 public:
  explicit Owned(H h) : h_(h) {}
  ~Owned() {
    if (h_) DeleteObject(h_);
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  operator H() const { return h_; }
  H get() const { return h_; }

 private:
  H h_;
};

}  // namespace gditest
