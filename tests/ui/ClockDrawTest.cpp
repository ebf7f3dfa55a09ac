// The clock's dial: which half day's hour marks it shows and in which colours, the hands, and the
// snapshots of the clock after midnight and after noon.
#include <cmath>
#include <cstdint>
#include <vector>

#include "ClockFixture.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Screen.h"
#include "platform/win/WindowDc.h"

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
  // What the clock's memory surface holds.
  std::vector<std::uint32_t> SurfacePixels() {
    std::vector<std::uint32_t> pixels(168 * 168);
    HGDIOBJ bitmap = GetCurrentObject(clockWnd_->GetMemoryDC()->GetSafeHdc(), OBJ_BITMAP);
    const LONG bytes = static_cast<LONG>(pixels.size() * 4);
    EXPECT_EQ(GetBitmapBits(static_cast<HBITMAP>(bitmap), bytes, pixels.data()), bytes);
    return pixels;
  }
  // A surface of the panel's size in one colour, for the clock to take its background from.
  void PaintPanelSurface(COLORREF colour) {
    if (!panelSurface_.GetSafeHdc()) {
      CClientDC screen(nullptr);
      panelSurface_.CreateCompatibleDC(&screen);
      panelBitmap_.CreateCompatibleBitmap(&screen, 400, 300);
      panelSurface_.SelectObject(&panelBitmap_);
    }
    panelSurface_.FillSolidRect(0, 0, 400, 300, colour);
  }
  void TearDown() override {
    clockWnd_.reset();
    panelSurface_.DeleteDC();
    panelBitmap_.DeleteObject();
    ClockTest::TearDown();
  }
  CDC panelSurface_;
  CBitmap panelBitmap_;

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

// A tick copies what it drew before of the face and draws the second hand: what it shows is what
// a clock started at that moment draws in full, across a new minute and a new half day, and over
// a background the panel painted anew.
TEST_F(ClockDrawTest, ATickShowsWhatAWholeDrawShows) {
  const struct {
    const char* what;
    SYSTEMTIME start, next;
    COLORREF before, after;
  } cases[] = {
      {"a second", LocalAt(2023, 6, 21, 9, 15, 30), LocalAt(2023, 6, 21, 9, 15, 31), RGB(20, 60, 90), RGB(20, 60, 90)},
      {"a new minute", LocalAt(2023, 6, 21, 9, 15, 59), LocalAt(2023, 6, 21, 9, 16, 0), RGB(20, 60, 90), RGB(20, 60, 90)},
      {"a new half day", LocalAt(2023, 6, 21, 12, 59, 59), LocalAt(2023, 6, 21, 13, 0, 0), RGB(20, 60, 90), RGB(20, 60, 90)},
      {"a new background", LocalAt(2023, 6, 21, 9, 15, 30), LocalAt(2023, 6, 21, 9, 15, 31), RGB(20, 60, 90), RGB(200, 180, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PaintPanelSurface(c.before);
    Start(c.start, true, &panelSurface_);
    clockWnd_->DrawContent();
    PaintPanelSurface(c.after);
    pw::AdvanceTime(1000);
    Pump();
    ASSERT_EQ(clockWnd_->Now().minute, c.next.wMinute);
    clockWnd_->DrawContent();
    const std::vector<std::uint32_t> ticked = SurfacePixels();
    clockWnd_.reset();
    Start(c.next, true, &panelSurface_);
    clockWnd_->DrawContent();
    const std::vector<std::uint32_t> whole = SurfacePixels();
    ASSERT_EQ(ticked.size(), whole.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += ticked[i] != whole[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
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
