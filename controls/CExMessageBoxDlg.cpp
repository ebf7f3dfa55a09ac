/*
 * Builds a skinned message box from a text, a caption and a type, and turns each way of closing it
 * into one answer. OnInitDialog fixes the order: the controls are subclassed and dressed, Layout
 * sizes the box around the text and wraps it, DrawBackground composes the backdrop at that size,
 * and the corners are cut last. Painting then only copies the backdrop and draws the stored lines.
 * Buttons, keys and the close button end in Answer, which reads the same type table that Layout
 * used.
 */
#include "controls/CExMessageBoxDlg.h"

#include <algorithm>
#include <cwchar>

#include "controls/ExMessageBox.h"
#include "controls/ExMessageBoxTemplate.h"
#include "controls/ImagePack.h"
#include "controls/VqHelpCtrl.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WindowDc.h"
#include "util/IniFileHelper.h"

namespace {

constexpr int kMinWidth = 250;
constexpr int kMinHeight = 120;
constexpr int kFrameHeightExtra = 116;
// Space between neighbouring buttons; Layout uses it both for the row's width and for each
// button's position.
constexpr int kButtonGap = 8;
// The frame's bottom rule runs 9 pixels above the bottom edge; the button row stands 3 above it.
constexpr int kButtonRowBottom = 12;
constexpr int kTextMargin = 15;
constexpr int kMessageTop = 42;
constexpr int kTitleBand = 30;
constexpr COLORREF kButtonTextColor = 0x2A55;
constexpr COLORREF kCheckTextColor = 0x6B563A;
constexpr const wchar_t* kFramePicture = L"Image/Normal/Parvel/弹出框蒙板.png";

// A positive lfHeight asks GDI for a cell height, internal leading included, not a character
// height.
LOGFONTW SongTi(int height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = 400;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  wcscpy(lf.lfFaceName, L"宋体");
  return lf;
}

}  // namespace

// One row of the type table. Labels and answers run in button order and only the first count
// entries are meaningful; dismiss is the answer when the box is closed without choosing a button.
struct CExMessageBoxDlg::TypeButtons {
  int count;
  const wchar_t* labels[3];
  int answers[3];
  int dismiss;
};

const CExMessageBoxDlg::TypeButtons& CExMessageBoxDlg::Buttons() const {
  // Indexed directly by the type number, so the order of the rows matters.
  static const TypeButtons kTypes[] = {
      {1, {L"确定"}, {IDOK}, -1},
      {2, {L"确定", L"取消"}, {IDOK, IDCANCEL}, IDCANCEL},
      {3, {L"终止", L"重试", L"忽略"}, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
      {3, {L"是", L"否", L"取消"}, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
      {2, {L"是", L"否"}, {IDYES, IDNO}, IDNO},
      {2, {L"重试", L"取消"}, {IDRETRY, IDCANCEL}, IDCANCEL},
      {3, {L"取消", L"重试", L"继续"}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},
      {2, {L"是", L"否"}, {IDYES, IDNO}, IDNO},
  };
  // The low four bits pick the buttons, the next four the icon. Type 0x34 gives kind 4, yes and
  // no; kind 10 is past the eight rows and falls back to row 0.
  const UINT kind = m_nType & 0xF;
  return kTypes[kind < std::size(kTypes) ? kind : 0];
}

CExMessageBoxDlg::CExMessageBoxDlg(const CStringW& text, const CStringW& caption, UINT type, CWnd* parent)
    : CDialog(IDD_EXMESSAGEBOX, parent), m_strText(text), m_strCaption(caption), m_nType(type), m_pOwner(parent) {
  const LOGFONTW lf = SongTi(13);
  m_font.CreateFontIndirect(&lf);
  // Until Answer runs, the result equals a dismissal.
  m_nResult = Buttons().dismiss;
}

CExMessageBoxDlg::~CExMessageBoxDlg() {
  // Members are destroyed in reverse order, the bitmap before its DC, and GDI does not delete a
  // bitmap that is still selected. Putting the old one back first frees it for deletion.
  if (m_bkDC.GetSafeHdc() && m_oldBkBitmap) m_bkDC.SelectObject(m_oldBkBitmap);
  delete m_pUserBk;
}

void CExMessageBoxDlg::SetTextFont(const LOGFONTW& font) {
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&font);
}

// Needs the template's controls to exist and must run before Layout, which measures the first
// button and the check box.
void CExMessageBoxDlg::SetUpControls() {
  m_title.SubclassDlgItem(IDC_MSGBOX_TITLE, this);
  m_close.SubclassDlgItem(IDC_MSGBOX_CLOSE, this);
  m_first.SubclassDlgItem(IDC_MSGBOX_FIRST, this);
  m_second.SubclassDlgItem(IDC_MSGBOX_SECOND, this);
  m_third.SubclassDlgItem(IDC_MSGBOX_THIRD, this);
  m_check.SubclassDlgItem(IDC_MSGBOX_CHECK, this);

  LOGFONTW fancy{};
  wcscpy(fancy.lfFaceName, L"华文彩云");
  m_buttonFont.CreateFontIndirect(&fancy);
  for (CWnd* w : {static_cast<CWnd*>(&m_first), static_cast<CWnd*>(&m_second), static_cast<CWnd*>(&m_third),
                  static_cast<CWnd*>(&m_check)})
    w->SetFont(&m_buttonFont, FALSE);
  m_title.SetTextFont(SongTi(12));
  m_title.SetTextColor(m_titleColor);
  m_title.SetWindowText(m_strCaption.GetString());

  const TypeButtons& type = Buttons();
  CEngComButton* buttons[] = {&m_first, &m_second, &m_third};
  for (int i = 0; i < 3; ++i) {
    CEngComButton& b = *buttons[i];
    b.SetPic(CStringW(L"/Parvel/按钮-1.png"), CStringW(L"/Parvel/按钮-2.png"), CStringW(L"/Parvel/按钮-2.png"),
             CStringW(L"/Parvel/按钮-2.png"));
    // All three buttons are dressed whatever the type; those beyond count get an empty label here
    // and are hidden by Layout.
    b.SetWindowText(i < type.count ? type.labels[i] : L"");
    b.QuiteTransparent(true);
    b.SetTextFont(SongTi(12));
    b.SetTextColor(kButtonTextColor);
    b.SetAutoSize(1);
  }
  m_close.SetPic(CStringW(L"/ExMessageBox/关闭-1.png"), CStringW(L"/ExMessageBox/关闭-2.png"),
                 CStringW(L"/ExMessageBox/关闭-3.png"), CStringW(L"/ExMessageBox/关闭-4.png"));
  m_close.SetAutoSize(1);
  m_close.QuiteTransparent(true);
  m_check.SetTextPosition(kTextLeft);
  m_check.SetTextColor(kCheckTextColor);
  m_check.QuiteTransparent(true);
}

// Measures the message as a single line, derives the box size from it, centres the box, places the
// controls and finally wraps the text into m_lines. The message font stays selected in the
// measuring DC until the wrapping is done, so both steps use the same widths.
void CExMessageBoxDlg::Layout() {
  CClientDC measure(this);
  CFont* old = measure.SelectObject(&m_font);
  const CSize extent = measure.GetTextExtent(m_strText);
  CRect first, check, icon;
  m_first.GetWindowRect(&first);
  m_check.GetWindowRect(&check);
  GetDlgItem(IDC_MSGBOX_ICON)->GetWindowRect(&icon);
  const int bw = first.Width(), bh = first.Height(), iw = icon.Width();
  const TypeButtons& type = Buttons();
  const int rowWidth = type.count * bw + (type.count - 1) * kButtonGap + 34;
  // Two buttons need 2 * bw + 8 + 34, which is exactly 2 * bw + 42, so one button gets the same
  // minimum and only a row of three widens it. With 70-pixel buttons that is 182, or 260 for
  // three.
  const int minWidth = std::max(2 * bw + 42, rowWidth);
  const bool hasIcon = (m_nType & 0xF0) != 0;
  const int x = hasIcon ? iw + extent.cx + 46 : extent.cx + 36;
  // Rounds up to the number of lines the text needs at full width: x of 962 gives 1, 963 gives 2.
  const int n = (x + m_nMaxWidth - 1) / m_nMaxWidth;
  // With an icon the text area is at least three lines high. One line of 13 pixels gives 3 * 13 +
  // 116 = 155 with an icon and 129 without.
  int height = hasIcon ? (n > 3 ? n * extent.cy : 3 * extent.cy) + kFrameHeightExtra
                       : (n > 1 ? n * extent.cy : extent.cy) + kFrameHeightExtra;
  int width = x <= minWidth ? minWidth : (x < m_nMaxWidth ? x : m_nMaxWidth);
  const bool forAll = (m_nType & 0xF) == MB_YESNO_FORALL;
  // Extra room for the check box below the button row.
  if (forAll) height += bh + 30;
  width = std::max(width, kMinWidth);
  height = std::max(height, kMinHeight);

  // Centred over the owner while it shows; over the screen otherwise (a hidden or empty owner,
  // such as the program's hidden main window, would put the box half off the screen).
  RECT area{};
  CWnd* parent = m_pParentWnd;
  if (parent && m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd()) && !m_pOwner->IsIconic()) {
    parent->GetClientRect(&area);
    parent->ClientToScreen(&area);
  }
  // The area is still all zero when the owner test above failed, so the emptiness check sends that
  // case to the screen as well.
  if (!parent || !parent->IsWindowVisible() || area.right <= area.left || area.bottom <= area.top) {
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int left = area.left + ((area.right - area.left) - width) / 2;
  const int top = area.top + ((area.bottom - area.top) - height) / 2;
  MoveWindow(left, top, width, height);
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  // Kept in screen coordinates; OnInitDialog takes only its width and height for the window
  // region.
  m_rcDialog = RECT{left, top, left + width, top + height};

  CRect closeRect;
  m_close.GetWindowRect(&closeRect);
  m_close.MoveWindow(w - 30, 4, closeRect.Width(), closeRect.Height());
  m_title.MoveWindow(8, 8, w - 40, 20);
  GetDlgItem(IDC_MSGBOX_ICON)->MoveWindow(15, kMessageTop, icon.Width(), icon.Height());
  GetDlgItem(IDC_MSGBOX_ICON)->ShowWindow(hasIcon ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_MSGBOX_TITLEBAND)->ShowWindow(SW_HIDE);
  // Starts right of the icon if there is one, and ends above the button row.
  m_rcText = RECT{hasIcon ? iw + 25 : kTextMargin, kMessageTop, w - kTextMargin, h - 50};

  int buttonsBottom = h - kButtonRowBottom;
  m_check.ShowWindow(forAll ? SW_SHOW : SW_HIDE);
  if (forAll) {
    m_check.MoveWindow((w - check.Width()) / 2, h - 15 - bh, check.Width(), bh);
    // The check box takes the bottom and the buttons move above it. With h 200 and bh 24 the box
    // starts at 161 and the buttons end at 151.
    buttonsBottom = h - 15 - bh - 10;
    m_rcText.bottom -= 40;
  }
  // Centres the visible buttons only: for w 250 and two 70-pixel buttons the row is 148 wide, so
  // they start at 51 and 129.
  const int rowLeft = w / 2 - (type.count * bw + (type.count - 1) * kButtonGap) / 2;
  CEngComButton* buttons[] = {&m_first, &m_second, &m_third};
  for (int i = 0; i < 3; ++i) {
    if (i >= type.count) {
      buttons[i]->ShowWindow(SW_HIDE);
      continue;
    }
    buttons[i]->MoveWindow(rowLeft + i * (bw + kButtonGap), buttonsBottom - bh, bw, bh);
    buttons[i]->ShowWindow(SW_SHOW);
  }

  // Breaks the text to the final rectangle, so it has to follow every change to m_rcText. OnPaint
  // relies on these lines and does no wrapping.
  VqHelpCtrl::SegmentNormalStr(CRect(m_rcText), m_strText, m_lines, &measure);
  measure.SelectObject(old);
}

// Composes the tiled user picture and the frame over it once, in a memory bitmap that OnEraseBkgnd
// copies from. The size must be the final client size, hence the call after Layout.
void CExMessageBoxDlg::DrawBackground(int width, int height) {
  Gdiplus::Image* frame = LoadSkinPicture(kFramePicture);
  m_frame.Cut(frame, 5, 5, 36, 36);
  delete frame;
  CIniFileHelper ini;
  ini.SetFilePath(L"userprofile.ini", 0);
  // The user picture is held in m_pUserBk, which the destructor deletes.
  skindraw::Replace(m_pUserBk, LoadSkinPicture(ini.GetKeyString(L"skin_Bk", L"userprofile")));

  CClientDC dc(this);
  m_bkDC.CreateCompatibleDC(&dc);
  m_bkBitmap.CreateCompatibleBitmap(&dc, width, height);
  // The former bitmap is remembered so that the destructor can select it back.
  m_oldBkBitmap = m_bkDC.SelectObject(static_cast<HGDIOBJ>(m_bkBitmap.GetSafeHandle()));
  Gdiplus::Graphics g(m_bkDC.GetSafeHdc());
  skindraw::Tile(g, m_pUserBk, 0, 0, width, height);
  m_frame.DrawFrame(g, RECT{0, 0, width, height});
}

BOOL CExMessageBoxDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strCaption.GetString());
  SetUpControls();
  Layout();
  CRect client;
  GetClientRect(&client);
  DrawBackground(client.Width(), client.Height());
  // After a successful call the system owns the region, so it is not deleted here.
  SetWindowRgn(skindraw::CutCornerRegion(m_rcDialog.right - m_rcDialog.left, m_rcDialog.bottom - m_rcDialog.top, 3, 4),
               TRUE);
  return TRUE;
}

BOOL CExMessageBoxDlg::OnEraseBkgnd(CDC* dc) {
  // An erase can arrive before the backdrop has been composed; the default one serves until then.
  if (!m_bkDC.GetSafeHdc()) return CDialog::OnEraseBkgnd(dc);
  RECT box;
  dc->GetClipBox(&box);
  // Copies just the part being repainted, from the same position in the backdrop.
  dc->BitBlt(box.left, box.top, box.right - box.left, box.bottom - box.top, &m_bkDC, box.left, box.top, SRCCOPY);
  return TRUE;
}

void CExMessageBoxDlg::OnPaint() {
  CPaintDC dc(this);
  if (m_lines.empty()) return;
  CFont* old = dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_textColor);
  const int lineHeight = dc.GetTextExtent(CStringW(L"abc")).cy;
  // Each line gets an equal share of the text height and is centred in it. With 90 pixels, three
  // lines of height 13 and a top of 42, the lines start at 50, 80 and 110.
  const int share = (m_rcText.bottom - m_rcText.top) / static_cast<int>(m_lines.size());
  // Centring is for a single line with no flag above the low four bits; an icon or any other flag
  // keeps the text left-aligned.
  const bool centred = m_lines.size() == 1 && (m_nType & ~0xFu) == 0;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const int top = m_rcText.top + static_cast<int>(i) * share + (share - lineHeight) / 2;
    RECT line{m_rcText.left, top, m_rcText.right, top + lineHeight};
    dc.DrawText(m_lines[i], &line, DT_SINGLELINE | DT_NOPREFIX | (centred ? DT_CENTER : DT_LEFT));
  }
  dc.SelectObject(old);
}

// With the type 7 check box ticked, the first button gives IDYES_FORALL and anything else,
// dismissal included, IDNO_FORALL. Otherwise the table decides. The index must be below the type's
// button count, which OnCommand ensures.
void CExMessageBoxDlg::Answer(int index) {
  const TypeButtons& type = Buttons();
  const bool forAll = (m_nType & 0xF) == MB_YESNO_FORALL && m_check.GetCheck() != 0;
  if (index < 0)
    m_nResult = forAll ? IDNO_FORALL : type.dismiss;
  else
    m_nResult = forAll ? (index == 0 ? IDYES_FORALL : IDNO_FORALL) : type.answers[index];
  EndDialog(m_nResult);
}

void CExMessageBoxDlg::OnOK() { Answer(0); }
void CExMessageBoxDlg::OnCancel() { Answer(-1); }

BOOL CExMessageBoxDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int count = Buttons().count;
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_MSGBOX_FIRST: Answer(0); return TRUE;
    // A button the type does not offer counts as a dismissal, which keeps the index inside the
    // answers.
    case IDC_MSGBOX_SECOND: Answer(count > 1 ? 1 : -1); return TRUE;
    case IDC_MSGBOX_THIRD: Answer(count > 2 ? 2 : -1); return TRUE;
    case IDC_MSGBOX_CLOSE: Answer(-1); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CExMessageBoxDlg::PreTranslateMessage(MSG* msg) {
  // Enter on the focused first or second button clicks that button. Otherwise the dialog's default
  // handling could answer with the first one while the second has the focus.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CWnd* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    if (focus && focus->GetParent() == this && (id == IDC_MSGBOX_FIRST || id == IDC_MSGBOX_SECOND)) {
      SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CExMessageBoxDlg::OnLButtonDown(UINT flags, CPoint pt) {
  // The box has no system caption, so a press in the top 30 pixels is passed on as a caption press
  // and the system moves the window. That message carries screen coordinates, hence the
  // conversion.
  if (pt.y < kTitleBand) {
    CPoint screen = pt;
    ClientToScreen(&screen);
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return;
  }
  CDialog::OnLButtonDown(flags, pt);
}
