/*
 * Draws a report list row by row and sends clicks on command pictures to the operator. DrawItem
 * fills each cell from the left with a running offset: command pictures, check box, column
 * picture, then the text. While drawing it stores each command's rectangle, and WindowProc tests
 * mouse presses against these, so hits follow the last drawing. The header keeps its own copy of
 * the titles, which InsertColumn fills. New row and header heights need a size or position message
 * to the list, which the setters send once the window exists.
 */
#include "controls/CEngComListCtrl.h"

#include <cwchar>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr COLORREF kRuleColour = RGB(185, 147, 100);
constexpr COLORREF kTextColour = RGB(141, 105, 65);
// Space before every picture of a cell and before its text.
constexpr int kGap = 5;
// A text wider than its cell less kCutWhen is cut until it fits in the cell less kCutTo.
constexpr int kCutWhen = 5;
constexpr int kCutTo = 20;
// A cell's text is read into a buffer of this many characters, the terminator included.
constexpr int kCellTextMax = 250;
constexpr const wchar_t* kPeopleListFolder = L"Image/Normal/PeopleList/";

wchar_t AlignmentOf(int format) {
  // The whole value is compared, so a format that carries further flags beside LVCFMT_RIGHT counts
  // as centred.
  if (format == LVCFMT_LEFT) return L'0';
  return format == LVCFMT_RIGHT ? L'2' : L'1';
}

}  // namespace

CEngComListCtrl::CEngComListCtrl() {
  LOGFONTW lf{};
  // A positive height asks for the font's cell height; a negative one would mean the character
  // height.
  lf.lfHeight = 14;
  lf.lfWeight = FW_SEMIBOLD;
  lf.lfCharSet = ANSI_CHARSET;
  wcscpy(lf.lfFaceName, L"黑体");
  m_font.CreateFontIndirect(&lf);
  Init();
}

CEngComListCtrl::~CEngComListCtrl() {
  skindraw::Replace(m_pChecked, nullptr);
  skindraw::Replace(m_pUnchecked, nullptr);
  for (ColumnImage* entry : m_columnImages) delete entry;
  for (RowCommand* command : m_commands) {
    skindraw::Replace(command->normal, nullptr);
    skindraw::Replace(command->hover, nullptr);
    delete command;
  }
}

void CEngComListCtrl::Init() {
  skindraw::Replace(m_pChecked, LoadSkinPicture(L"Image/Normal/MainFrm/勾选框-4.png"));
  skindraw::Replace(m_pUnchecked, LoadSkinPicture(L"Image/Normal/MainFrm/勾选框-1.png"));
}

void CEngComListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // This style makes the list ask its owner to draw whole rows in report view, which is what leads
  // to DrawItem.
  ModifyStyle(0, LVS_OWNERDRAWFIXED);
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_DOUBLEBUFFER);
  SubclassHeader();
}

void CEngComListCtrl::SubclassHeader() {
  HWND headerWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  // Both PreSubclassWindow and InsertColumn come here, so the header is taken once and later calls
  // return at this test.
  if (!headerWnd || m_header.GetSafeHwnd() || !m_header.SubclassWindow(headerWnd)) return;
  LayOutHeader();
}

void CEngComListCtrl::SetHeaderHeight(float height) {
  m_header.SetHeight(height);
  LayOutHeader();
}

void CEngComListCtrl::LayOutHeader() {
  if (!GetSafeHwnd() || !m_header.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // The size is unchanged; the message only makes the list lay out its parts, and the header
  // answers the resulting HDM_LAYOUT with its own height.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

int CEngComListCtrl::InsertColumn(int col, const wchar_t* heading, int format, int width, int subItem) {
  // A list made with Create has its header only once its window exists.
  SubclassHeader();
  // Titles are appended while the column goes to index col, so columns must be inserted from left
  // to right for title i to stand over column i.
  m_header.AddTitle(heading ? heading : L"", AlignmentOf(format));
  return CListCtrl::InsertColumn(col, heading, format, width, subItem);
}

void CEngComListCtrl::SetHeaderTextColor(COLORREF color) {
  m_header.SetTextColor(color);
  // The header stores just the pointer, which works because m_font is a member of the same list.
  m_header.SetTitleFont(&m_font);
}

void CEngComListCtrl::SetDrawHeadBk() {
  m_header.SetDrawHeadBk();
  // The rows take their grid lines.
  if (GetSafeHwnd()) Invalidate();
}

void CEngComListCtrl::SetRowHeigt(int height) {
  m_nRowHeight = height;
  if (!GetSafeHwnd()) return;
  // The list view measures its rows again when it is told it was placed.
  CRect window;
  GetWindowRect(&window);
  // SWP_NOSIZE is left out so that the message reads as a size change; the position 0, 0 is
  // covered by SWP_NOMOVE.
  WINDOWPOS pos{m_hWnd, nullptr, 0, 0, window.Width(), window.Height(),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CEngComListCtrl::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  // A height of zero or less keeps the height the list proposes.
  if (m_nRowHeight > 0) mis->itemHeight = static_cast<UINT>(m_nRowHeight);
}

void CEngComListCtrl::SetColImage(int column, Gdiplus::Image* selected, Gdiplus::Image* other) {
  m_columnImages.push_back(new ColumnImage{column, selected, other});
}

bool CEngComListCtrl::FindColImage(int column, Gdiplus::Image*& selected, Gdiplus::Image*& other) const {
  selected = other = nullptr;
  for (const ColumnImage* entry : m_columnImages) {
    if (entry->column != column) continue;
    selected = entry->selected;
    other = entry->other;
    break;
  }
  // The first picture alone decides: for an entry that has only the other picture, DrawItem draws
  // neither.
  return selected != nullptr;
}

void CEngComListCtrl::AddCommand(CStringW picture, CStringW name, int) {
  auto* command = new RowCommand;
  command->normal = LoadSkinPicture(picture);
  // In picture mode the name "x" loads "x-2.png" from the people list folder and stays "x". In
  // plain mode it loads "x-2.png" as a path of its own and is stored as "x-2.png". OnOperate
  // receives the stored form, so the mode has to be chosen before commands are added.
  if (m_header.IsPictureMode()) {
    command->hover = LoadSkinPicture(kPeopleListFolder + name + L"-2.png");
    command->name = name;
  } else {
    command->hover = LoadSkinPicture(name + L"-2.png");
    command->name = name + L"-2.png";
  }
  m_commands.push_back(command);
}

CStringW CEngComListCtrl::FitText(CDC& dc, const CStringW& text, int width) {
  // In a width of 100 a text of up to 95 px stays whole. A longer one loses two characters at a
  // time until it measures at most 80 px, which leaves space for the dots.
  if (dc.GetTextExtent(text).cx <= width - kCutWhen) return text;
  CStringW rest = text;
  // A single remaining character is cut to an empty text, which ends the loop even when the width
  // is below kCutTo; the cell then shows only the dots.
  while (!rest.IsEmpty() && dc.GetTextExtent(rest).cx > width - kCutTo)
    rest = rest.Left(rest.GetLength() >= 2 ? rest.GetLength() - 2 : 0);
  return rest + L"...";
}

void CEngComListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const int item = static_cast<int>(dis->itemID);
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  CRect row(dis->rcItem);
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&row, selected ? m_selectedColor : GetBkColor());
  CPen rule(PS_SOLID, 1, kRuleColour);
  CPen* oldPen = dc->SelectObject(&rule);
  dc->MoveTo(row.left, row.bottom - 1);
  // The rule runs to the client's right edge, so it goes on past columns that end earlier.
  dc->LineTo(client.right, row.bottom - 1);
  CFont* oldFont = dc->SelectObject(&m_font);
  TEXTMETRICW tm{};
  dc->GetTextMetrics(&tm);
  dc->SetTextColor(kTextColour);
  dc->SetBkMode(TRANSPARENT);
  Gdiplus::Graphics g(dis->hDC);
  // Each call steps offset over one gap and one picture: with 16 px pictures the first starts 5 px
  // into the cell and leaves offset at 21, so the next starts at 26. The returned rectangle serves
  // the commands' hit test.
  auto centredPicture = [&](Gdiplus::Image* picture, const CRect& cell, int& offset) {
    offset += kGap;
    const int x = cell.left + offset, y = cell.top + (cell.Height() - skindraw::Height(picture)) / 2;
    skindraw::AtOwnSize(g, picture, x, y);
    offset += skindraw::Width(picture);
    return CRect(x, y, x + skindraw::Width(picture), y + skindraw::Height(picture));
  };

  const int columns = m_header.GetSafeHwnd() ? m_header.GetItemCount() : 0;
  for (int column = 0; column < columns; ++column) {
    const int width = GetColumnWidth(column);
    CRect cell;
    if (width <= 0 || !GetSubItemRect(item, column, LVIR_BOUNDS, cell)) continue;
    // For column 0 LVIR_BOUNDS gives the bounds of the whole row, so the right edge is set from
    // the column's width.
    cell.right = cell.left + width;
    wchar_t text[kCellTextMax] = {0};
    LVITEMW lv{LVIF_TEXT, item, column, 0, 0, text, kCellTextMax, 0, 0, 0};
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    int offset = 0;
    // column counts from 0 and m_nCommandColumn from 1, so the value 0 matches no column. A cell
    // with text of its own shows no commands.
    if (selected && column + 1 == m_nCommandColumn && text[0] == 0)
      for (RowCommand* command : m_commands) command->rect = centredPicture(command->normal, cell, offset);
    if (column == 0 && m_bCheck) centredPicture(IsChecked(item) ? m_pChecked : m_pUnchecked, cell, offset);
    Gdiplus::Image* selectedPicture = nullptr;
    Gdiplus::Image* otherPicture = nullptr;
    if (FindColImage(column, selectedPicture, otherPicture)) {
      // A column without a picture for unselected rows still shifts its text by one gap.
      if (selected)
        centredPicture(selectedPicture, cell, offset);
      else if (otherPicture)
        centredPicture(otherPicture, cell, offset);
      else
        offset += kGap;
    }
    if (m_header.IsPictureMode()) {
      // The grid line spans the full client height, not just this row, so it also crosses the
      // space below the last row.
      dc->MoveTo(cell.left, client.top - 2);
      dc->LineTo(cell.left, client.bottom);
    }
    // The text is centred in what the pictures leave free: after one 16 px picture the area starts
    // 21 + 5 = 26 px into the cell.
    CRect textRect(cell.left + offset + kGap, cell.top + (cell.Height() - tm.tmHeight) / 2, cell.right, 0);
    textRect.bottom = textRect.top + tm.tmHeight;
    dc->DrawText(FitText(*dc, CStringW(text), textRect.Width()), &textRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

// The state picture's index sits in bits 12 to 15: 0x2000 >> 12 is 2 and counts as checked, 0x1000
// >> 12 is 1 and does not.
bool CEngComListCtrl::IsChecked(int item) const {
  // Only the ticked state picture counts: an item without one (state 0) is not checked.
  return (GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

bool CEngComListCtrl::ClickCommand(CPoint pt, LRESULT* result) {
  for (RowCommand* command : m_commands) {
    // A command that was never drawn has an all-zero rectangle, which contains no point. Where
    // rectangles overlap, the command added first wins.
    if (!::PtInRect(&command->rect, pt)) continue;
    *result = m_pOperator ? m_pOperator->OnOperate(static_cast<UINT>(GetDlgCtrlID()), command->name) : 0;
    return true;
  }
  return false;
}

void CEngComListCtrl::ScrollToThumb(bool vertical, int thumb) {
  SCROLLINFO h{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  SCROLLINFO v = h;
  GetScrollInfo(SB_HORZ, &h);
  GetScrollInfo(SB_VERT, &v);
  CRect client;
  GetClientRect(&client);
  // Scroll takes pixels, so the thumb's step is scaled by the content's size. With nMax 99, nPage
  // 10 and a client height of 300 the content is 100 * 300 / 10 = 3000 px, and a thumb moving from
  // 20 to 30 scrolls 3000 * 10 / 100 = 300 px. A zero page counts the client size as the content.
  const long long contentWidth = h.nPage ? static_cast<long long>(h.nMax + 1) * client.Width() / h.nPage : client.Width();
  const long long contentHeight = v.nPage ? static_cast<long long>(v.nMax + 1) * client.Height() / v.nPage : client.Height();
  // An empty range gives no step: nothing to scroll.
  if (vertical && v.nMax + 1 > 0)
    Scroll(CSize(0, static_cast<int>(contentHeight * (thumb - v.nPos) / (v.nMax + 1))));
  if (!vertical && h.nMax + 1 > 0)
    Scroll(CSize(static_cast<int>(contentWidth * (thumb - h.nPos) / (h.nMax + 1)), 0));
}

LRESULT CEngComListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A press on a command ends here, so the base class does not see it and the selection stays. The
  // casts to short keep negative coordinates negative.
  if (msg == WM_LBUTTONDOWN && ClickCommand(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), &result)) return result;
  if (msg != WM_VSCROLL && msg != WM_HSCROLL) return CListCtrl::WindowProc(msg, wParam, lParam);
  // Thumb moves are scrolled here with drawing off and then repainted once as a whole, without
  // reaching the base class. For the other scroll codes drawing is switched on again before the
  // base class handles them.
  SetRedraw(FALSE);
  const int code = LOWORD(wParam);
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    ScrollToThumb(msg == WM_VSCROLL, static_cast<int>(HIWORD(wParam)));
    SetRedraw(TRUE);
    Invalidate();
    return 1;
  }
  SetRedraw(TRUE);
  return CListCtrl::WindowProc(msg, wParam, lParam);
}
