#include "core/WindowRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

HWND Handle(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

// A skinned window that writes down what the registry asks of it.
class RecordingWindow : public ISkinWindow {
 public:
  RecordingWindow(std::string name, std::vector<std::string>& log, HWND hwnd)
      : name_(std::move(name)), log_(log), hwnd_(hwnd) {}
  HWND GetSkinHwnd() const override { return hwnd_; }
  void SetSkinBackground(const std::wstring& picture, int l, int t, int r, int b) override {
    log_.push_back(name_ + ".background(" + std::string(picture.begin(), picture.end()) + "," +
                   std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                   std::to_string(b) + ")");
  }
  void RedrawSkin() override { log_.push_back(name_ + ".redraw"); }
  void InvalidateSkin() override { log_.push_back(name_ + ".invalidate"); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  HWND hwnd_;
};

TEST(WindowRegistry, TheFirstWindowOfANameStays) {
  CWindowRegistry registry;
  HWND found = Handle(99);
  EXPECT_FALSE(registry.FindWnd(&found, L"CParvelCalendarDlg"));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(registry.RegisterWnd(Handle(1), L"CParvelCalendarDlg"));
  EXPECT_TRUE(registry.RegisterWnd(Handle(2), L"CParvelCalendarDlg"));
  ASSERT_TRUE(registry.FindWnd(&found, L"CParvelCalendarDlg"));
  EXPECT_EQ(found, Handle(1));
  EXPECT_FALSE(registry.FindWnd(&found, L"cparvelcalendardlg"));
  EXPECT_TRUE(registry.UnregisterWnd(L"CParvelCalendarDlg"));
  EXPECT_FALSE(registry.UnregisterWnd(L"CParvelCalendarDlg"));
  EXPECT_FALSE(registry.FindWnd(&found, L"CParvelCalendarDlg"));
}

TEST(WindowRegistry, RefreshReskinsTheCalendarFirstThenTheOthersInNameOrder) {
  std::vector<std::string> log;
  RecordingWindow calendar("cal", log, Handle(1)), b("b", log, Handle(2)), a("a", log, Handle(3)),
      inherit("inh", log, Handle(4)), plain("plain", log, Handle(5)), gone("gone", log, nullptr);
  WindowSkinInfo calRec{&calendar, FALSE, 1, 2, 3, 4, TRUE, L"cal.png"};
  WindowSkinInfo bRec{&b, FALSE, 5, 6, 7, 8, TRUE, L"b.png"};
  WindowSkinInfo aRec{&a, FALSE, 0, 0, 0, 0, TRUE, L"a.png"};
  WindowSkinInfo inheritRec{&inherit, TRUE, 0, 0, 0, 0, TRUE, L"i.png"};
  WindowSkinInfo plainRec{&plain, FALSE, 0, 0, 0, 0, FALSE, L"p.png"};
  WindowSkinInfo goneRec{&gone, FALSE, 0, 0, 0, 0, TRUE, L"g.png"};
  WindowSkinInfo emptyRec{};
  CWindowRegistry registry;
  registry.RegisterPanel(&bRec, L"B");
  registry.RegisterPanel(&inheritRec, L"C");
  registry.RegisterPanel(&aRec, L"A");
  registry.RegisterPanel(&plainRec, L"D");
  registry.RegisterPanel(&goneRec, L"E");
  registry.RegisterPanel(&emptyRec, L"F");
  registry.RegisterPanel(&calRec, kCalendarWndName);
  EXPECT_TRUE(registry.RefreshRegisteredWindows());
  const std::vector<std::string> expected = {
      "cal.background(cal.png,1,2,3,4)", "cal.redraw", "cal.invalidate",
      "a.background(a.png,0,0,0,0)",     "a.redraw",
      "b.background(b.png,5,6,7,8)",     "b.redraw",
      "inh.redraw",
      "a.invalidate", "b.invalidate", "inh.invalidate",
  };
  EXPECT_EQ(log, expected);
}

TEST(WindowRegistry, TheLastSkinRecordWinsAndAGoneWindowIsNeverTouched) {
  std::vector<std::string> log;
  auto first = std::make_unique<RecordingWindow>("first", log, Handle(1));
  RecordingWindow second("second", log, Handle(2));
  auto firstRec = std::make_unique<WindowSkinInfo>(WindowSkinInfo{first.get(), TRUE, 0, 0, 0, 0, TRUE, L""});
  WindowSkinInfo secondRec{&second, TRUE, 0, 0, 0, 0, TRUE, L""};
  CWindowRegistry registry;
  registry.RegisterPanel(firstRec.get(), L"Pop");
  registry.RegisterPanel(&secondRec, L"Pop");
  registry.RefreshRegisteredWindows();
  EXPECT_EQ(log, (std::vector<std::string>{"second.redraw", "second.invalidate"}));

  // A window that goes away takes its record out; an older record of the name changes nothing.
  EXPECT_FALSE(registry.UnregisterPanel(firstRec.get(), L"Pop"));
  firstRec.reset();
  first.reset();
  EXPECT_TRUE(registry.UnregisterPanel(&secondRec, L"Pop"));
  EXPECT_FALSE(registry.UnregisterPanel(&secondRec, L"Pop"));
  log.clear();
  registry.RefreshRegisteredWindows();
  EXPECT_TRUE(log.empty());
}

}  // namespace
