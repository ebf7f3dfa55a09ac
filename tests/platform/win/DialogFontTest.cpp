// Dialog fonts: a template with DS_SETFONT makes its font once; the dialog and every item answer
// WM_GETFONT with it, every item's text fits the rectangle laid out for it, and the font goes
// when the dialog does.
#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/ListView.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

constexpr pw::DialogItem kItems[] = {
    {L"Static", 10, 7, 7, 60, 8, WS_VISIBLE, L"出生地点："},
    {L"Edit", 11, 70, 6, 90, 12, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, L"安庆市 Anqing"},
    {L"Button", 12, 7, 24, 80, 10, WS_VISIBLE | BS_AUTOCHECKBOX, L"农历生日"},
    {L"Button", 13, 100, 24, 60, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, L"男 Male"},
    {L"ListBox", 14, 7, 40, 153, 30, WS_VISIBLE | WS_BORDER, L""},
    {L"ComboBox", 15, 7, 74, 153, 60, WS_VISIBLE | CBS_DROPDOWNLIST, L""},
    {L"Button", IDOK, 56, 92, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON, L"确定"},
    {L"Button", IDCANCEL, 110, 92, 50, 14, WS_VISIBLE, L"取消"},
};
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr pw::DialogTemplate kWithFont{9401, kStyle | DS_SETFONT, 0, 10, 10, 167, 113, L"资料", L"宋体", 9,
                                       kItems, sizeof kItems / sizeof kItems[0]};
constexpr pw::DialogTemplate kWithoutFont{9402, kStyle, 0, 10, 10, 167, 113, L"资料", nullptr, 0,
                                          kItems, sizeof kItems / sizeof kItems[0]};

constexpr pw::DialogItem kViewItems[] = {
    {L"SysListView32", 20, 7, 7, 100, 40, WS_VISIBLE | WS_BORDER | LVS_REPORT, L""},
    {L"SysTreeView32", 21, 110, 7, 100, 40, WS_VISIBLE | WS_BORDER, L""},
    {L"tooltips_class32", 22, 0, 0, 0, 0, 0, L""},
};
constexpr pw::DialogTemplate kViews{9403, kStyle | DS_SETFONT, 0, 10, 10, 217, 54, L"列表", L"宋体", 9, kViewItems,
                                    sizeof kViewItems / sizeof kViewItems[0]};

INT_PTR CALLBACK_Quiet(HWND, UINT, WPARAM, LPARAM) { return 0; }

HFONT FontOf(HWND h) { return reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)); }

// The text of a static or button, measured with the control's own font, inside its client area
// (a check box's text beside its 13-pixel box).
void ExpectTextFits(HWND item) {
  wchar_t cls[32];
  GetClassNameW(item, cls, 32);
  const std::wstring text = TextOfWindow(item);
  if (text.empty() || (std::wstring(cls) != L"Static" && std::wstring(cls) != L"Button")) return;
  HDC dc = GetDC(item);
  HGDIOBJ old = SelectObject(dc, FontOf(item));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(item, dc);
  RECT r;
  GetClientRect(item, &r);
  const LONG style = GetWindowLongW(item, GWL_STYLE) & 0x0F;
  const bool check = std::wstring(cls) == L"Button" && (style == BS_AUTOCHECKBOX || style == BS_AUTORADIOBUTTON);
  const LONG room = r.right - (check ? 13 + 4 : 0);
  EXPECT_LE(extent.cx, room) << platform::WideToUtf8(text);
  EXPECT_LE(extent.cy, r.bottom) << platform::WideToUtf8(text);
}

void ExpectEveryItemTextFits(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ExpectTextFits(c);
}

class DialogFont : public WinTest {};

TEST_F(DialogFont, TheTemplatesFontReachesTheDialogAndEveryItem) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kWithFont, nullptr, CALLBACK_Quiet, 0);
  ASSERT_NE(dlg, nullptr);
  SendDlgItemMessageW(dlg, 14, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"甲子 Jiazi"));
  SendDlgItemMessageW(dlg, 15, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"安徽省"));
  SendDlgItemMessageW(dlg, 15, CB_SETCURSEL, 0, 0);
  const HFONT font = FontOf(dlg);
  ASSERT_NE(font, nullptr);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"宋体");
  int items = 0;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++items) EXPECT_EQ(FontOf(c), font);
  EXPECT_EQ(items, 8);
  ExpectEveryItemTextFits(dlg);
  ShowWindow(dlg, SW_SHOW);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg, std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / "dialog-font.png"));
  DestroyWindow(dlg);
  EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), 0);  // the font went with the dialog
}

TEST_F(DialogFont, ViewsAndToolTipsKeepTheFontToo) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kViews, nullptr, CALLBACK_Quiet, 0);
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(FontOf(dlg), nullptr);
  for (int id : {20, 21, 22}) EXPECT_EQ(FontOf(GetDlgItem(dlg, id)), FontOf(dlg)) << id;
  DestroyWindow(dlg);
}

TEST_F(DialogFont, WithoutDsSetFontNobodyHasAFont) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kWithoutFont, nullptr, CALLBACK_Quiet, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(FontOf(dlg), nullptr);
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) EXPECT_EQ(FontOf(c), nullptr);
  DestroyWindow(dlg);
}

TEST_F(DialogFont, TheFileDialogsTextsFitTheirItems) {
  for (bool open : {true, false}) {
    HWND dlg = CreateDialogIndirectParamW(nullptr, &pw::detail::FileDialogTemplate(open), nullptr, CALLBACK_Quiet, 0);
    ASSERT_NE(dlg, nullptr);
    EXPECT_NE(FontOf(dlg), nullptr);
    ExpectEveryItemTextFits(dlg);
    DestroyWindow(dlg);
  }
}

}  // namespace
