#include "ui/SidePanelLook.h"

#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/MessageBox.h"
#include "ui/CJiuGongBaseDlg.h"
#include "ui/UiFonts.h"

namespace ui {

namespace {
constexpr const wchar_t* kBandPicture = L"Image/Normal/Parvel/分割线2.png";
constexpr const wchar_t* kButtonNormal = L"/Parvel/周-天底图.png";
constexpr const wchar_t* kButtonChosen = L"/Parvel/周-天底图选中.png";
constexpr const wchar_t* kArrowExpanded = L"/Parvel/收缩展开箭头-2.png";
constexpr const wchar_t* kArrowCollapsed = L"/Parvel/收缩展开箭头-1.png";
// At the left edge of the almanac panel's title, so the panels' titles line up.
constexpr RECT kTitleRect{11, 7, 41, 37};
constexpr int kButtonFontHeight = -12;
constexpr int kRowHeight = 30;
constexpr int kRowCaps = 20;
// The box style the program's windows use.
constexpr int kBoxStyle = 6;
}  // namespace

void DrawPanelHeading(CDC& dc, CFont* font, const wchar_t* title, int width) {
  dc.SetBkMode(TRANSPARENT);
  dc.SetStretchBltMode(COLORONCOLOR);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const COLORREF oldColour = dc.SetTextColor(RGB(255, 255, 255));
  RECT r = kTitleRect;
  dc.DrawText(title, &r, 0);
  dc.SetTextColor(oldColour);
  if (old) dc.SelectObject(old);
  Gdiplus::Image* band = LoadPicture(kBandPicture);
  if (band && band->GetWidth() > 0) {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    Gdiplus::TextureBrush brush(band);
    g.FillRectangle(&brush, 0, 0, width, static_cast<INT>(band->GetHeight()));
  }
  delete band;
}

void StylePanelButton(CEngComButton& button, CDC* background, const wchar_t* tip) {
  button.SetPic(kButtonNormal, kButtonChosen, kButtonChosen, kButtonChosen);
  button.QuiteTransparent(true);
  button.SetTransparent(background);
  button.SetTextColor(kPanelButtonText);
  button.SetTextFont(SongFont(kButtonFontHeight, FW_NORMAL));
  if (tip) button.SetToolTip(tip);
}

void SetCollapseArrow(CEngComButton& button, bool expanded, const wchar_t* tipExpanded, const wchar_t* tipCollapsed) {
  const wchar_t* picture = expanded ? kArrowExpanded : kArrowCollapsed;
  button.SetPic(picture, picture, picture, picture);
  button.QuiteTransparent(true);
  button.SetAutoSize(1);
  button.SetToolTip(expanded ? tipExpanded : tipCollapsed);
}

bool ChooseFilterButton(CEngComButton (&buttons)[3], int filter) {
  CEngComButton& chosen = buttons[filter - 1];
  if (!chosen.IsWindowEnabled()) return false;
  for (CEngComButton& b : buttons) b.EnableWindow(&b != &chosen);
  return true;
}

bool CreatePanelList(CFxListCtrl& list, CWnd* panel, CDC* background, COLORREF title, COLORREF titleSelected,
                     const RECT& rect) {
  list.SetBkDC(background);
  list.AutoLoadImage(FALSE);
  list.SetTitleColor(title, titleSelected);
  list.SetType(CFxListCtrl::kTextOther);
  list.SetDeleImg(L"Image/Normal/PeopleList/删除-1.png", L"Image/Normal/PeopleList/删除-2.png",
                  L"Image/Normal/PeopleList/删除-3.png");
  list.SetModifyImg(L"Image/Normal/PeopleList/修改-1.png", L"Image/Normal/PeopleList/修改-2.png",
                    L"Image/Normal/PeopleList/修改-3.png");
  list.SetItemHoverImg(L"Image/Normal/Parvel/文字行经过.png", kRowCaps, kRowCaps);
  list.SetSelectImg(L"Image/Normal/Parvel/文字行选中.png", kRowCaps, kRowCaps);
  list.SetLineImg(L"Image/Normal/Parvel/分割线2.png");
  list.setItemHight(kRowHeight);
  return list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, panel, IDC_PANEL_LIST) != FALSE;
}

CWnd* CalendarWindow() { return CWnd::FromHandle(FindWndHelper(kCalendarWndName)); }

void TellUser(CWnd* parent, const wchar_t* text, const wchar_t* caption) {
  ExMessageBox(kBoxStyle, text, const_cast<wchar_t*>(caption), MB_OK, parent);
}

bool AskUser(CWnd* parent, const wchar_t* text, const wchar_t* caption) {
  return ExMessageBox(kBoxStyle, text, const_cast<wchar_t*>(caption), MB_YESNO, parent) == IDYES;
}

}  // namespace ui
