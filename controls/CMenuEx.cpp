/*
 * Builds owner-drawn menus from a template or from single appended items, and paints them.
 * LoadMenuW fills the top bar and hands each pop-up to ChangeMenuStyle, which calls itself for
 * nested ones; texts travel in CMenuExItem records whose addresses serve as the menus' item data.
 * MeasureItem and DrawItem get those addresses back, so a record must live as long as its menu
 * item is in use. The object on which LoadMenuW ran owns the records and pop-up objects of every
 * depth. Measuring and drawing share the font and the first and last tests, so they must be
 * changed together.
 */
#include "controls/CMenuEx.h"

#include <algorithm>

#include "controls/ImagePack.h"
#include "platform/win/CWinApp.h"
#include "platform/win/CWnd.h"

namespace {

constexpr UINT kMaxTopLevelItems = 20;
constexpr int kMaxItemText = 1024;
constexpr int kTextLeft = 34;
constexpr int kIconLeft = 2;
constexpr int kIconTop = 3;
constexpr int kSeparatorLeft = 28;
constexpr int kHoverInset = 4;
// Room right of the text: the frame's right edge (3) and a gap; a pop-up's arrow takes 15 more.
constexpr int kTextRightRoom = 12;
constexpr int kPopupArrowRoom = 15;
// Item heights for a 12-pixel font (the text band then is 24 high: 4 above and below the text),
// growing with the font the menu is drawn in.
constexpr int kHeightOnly = 32;
constexpr int kHeightEnd = 28;
constexpr int kHeightInner = 24;
constexpr int kBandAroundText = 2 * kHoverInset;
// GetMenuItemID returns this same value for an item that opens a pop-up, so the ID comparisons in
// MeasureItem and DrawItem also work when the first or last item is a pop-up.
constexpr UINT kPopupId = 0xFFFFFFFF;
constexpr COLORREF kGrayText = 0x7F7F7F;

CStringW MenuText(CMenu* menu, int position) {
  // GetMenuStringW counts the terminator in its limit, so at most 1023 characters come back and
  // longer text is cut. The zeroed buffer makes a failed call yield an empty string.
  wchar_t buffer[kMaxItemText + 1] = {0};
  ::GetMenuStringW(*menu, static_cast<UINT>(position), buffer, kMaxItemText, MF_BYPOSITION);
  return buffer;
}

}  // namespace

CMenuEx::CMenuEx() { ImageFromIDResource(); }

CMenuEx::~CMenuEx() {
  // The pop-up handles are destroyed with the top menu; their objects only let go of them.
  for (CMenuEx* sub : m_subMenus) {
    sub->Detach();
    delete sub;
  }
  for (CMenuExItem* item : m_items) delete item;
  for (auto* p : {&m_pSeparator, &m_pHover, &m_pSelectIcon, &m_pDisabledIcon, &m_pCheckMark}) skindraw::Replace(*p, nullptr);
}

void CMenuEx::ImageFromIDResource() {
  ImageFromIDResource(L"Image/Normal/Parvel/下拉菜单背景蒙版.png", 26, 3, 8, 8);
  skindraw::Replace(m_pSeparator, LoadSkinPicture(L"Image/Normal/Dialog/menuline.png"));
  skindraw::Replace(m_pHover, LoadSkinPicture(L"Image/Normal/Dialog/menuhover.png"));
  skindraw::Replace(m_pSelectIcon, LoadSkinPicture(L"Image/Normal/Dialog/menuicon-1.png"));
  skindraw::Replace(m_pDisabledIcon, LoadSkinPicture(L"Image/Normal/Dialog/menuicon-2.png"));
  skindraw::Replace(m_pCheckMark, LoadSkinPicture(L"Image/Normal/Dialog/选中勾.png"));
}

// The margins come as left, right, top, bottom, which is not the order of a RECT. The loaded
// picture belongs to this method and is deleted once the pieces are cut.
void CMenuEx::ImageFromIDResource(CStringW path, int left, int right, int top, int bottom) {
  Gdiplus::Image* frame = LoadSkinPicture(path);
  m_frame.Cut(frame, left, right, top, bottom);
  delete frame;
}

// With MF_OWNERDRAW the last argument of the menu call is item data, not text, so the text is kept
// in the record. The record enters m_items before the call, so the destructor frees it even if the
// call fails.
BOOL CMenuEx::AppendMenuW(UINT flags, UINT id, const wchar_t* text) {
  auto* item = new CMenuExItem(text ? text : L"", id);
  m_items.push_back(item);
  return CMenu::AppendMenu(flags | MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(item));
}

BOOL CMenuEx::LoadMenuW(UINT id) {
  if (GetSafeHmenu()) DestroyMenu();
  CreateMenu();
  CMenu source;
  if (!source.Attach(::LoadMenuW(nullptr, MAKEINTRESOURCEW(id)))) return FALSE;
  const int count = source.GetMenuItemCount();
  if (count < 0 || static_cast<UINT>(count) >= kMaxTopLevelItems) return FALSE;  // source destroyed with its object
  for (int pos = 0; pos < count; ++pos) {
    const UINT state = source.GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION);
    // MF_POPUP has to be tested first: for a pop-up, GetMenuState puts the number of its items in
    // the high byte, so a pop-up with 8 items gives 0x0800, the same bit as MF_SEPARATOR.
    if (state & MF_POPUP) {
      HMENU popup = ::CreatePopupMenu();
      // A top-level pop-up goes in as a plain text item without a record; only its contents become
      // owner-drawn. The bar owns the popup handle from here on.
      InsertMenu(static_cast<UINT>(pos), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), MenuText(&source, pos));
      ChangeMenuStyle(source.GetSubMenu(pos), popup);
    } else if (state & MF_SEPARATOR) {
      AppendMenu(MF_SEPARATOR);
    } else {
      AppendMenuW(0, source.GetMenuItemID(pos), MenuText(&source, pos));
    }
  }
  return TRUE;
}

// Fills target from source through the raw handle, while the new CMenuEx is merely attached to it.
// Records and nested objects are added to the lists of the object this runs on, not to those of
// converted. A null source leaves an empty pop-up that is still attached and listed.
void CMenuEx::ChangeMenuStyle(CMenu* source, HMENU target) {
  auto* converted = new CMenuEx;
  converted->Attach(target);
  m_subMenus.push_back(converted);
  if (!source) return;
  const int count = source->GetMenuItemCount();
  for (int pos = 0; pos < count; ++pos) {
    const UINT state = source->GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION);
    const CStringW text = MenuText(source, pos);
    if (state & MF_POPUP) {
      auto* item = new CMenuExItem(text, kPopupId);
      m_items.push_back(item);
      HMENU popup = ::CreatePopupMenu();
      ::InsertMenuW(target, static_cast<UINT>(pos), MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW,
                    reinterpret_cast<UINT_PTR>(popup), reinterpret_cast<LPCWSTR>(item));
      ChangeMenuStyle(source->GetSubMenu(pos), popup);
    } else if (state & MF_SEPARATOR) {
      auto* item = new CMenuExItem(L"", 0);
      m_items.push_back(item);
      ::AppendMenuW(target, MF_SEPARATOR | MF_OWNERDRAW, 0, reinterpret_cast<LPCWSTR>(item));
    } else {
      // Of the template's state only the checked and greyed bits are carried over; DrawItem later
      // sees them as ODS_CHECKED and ODS_GRAYED.
      const UINT id = source->GetMenuItemID(pos);
      auto* item = new CMenuExItem(text, id);
      m_items.push_back(item);
      ::AppendMenuW(target, (state & (MF_CHECKED | MF_GRAYED)) | MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(item));
    }
  }
}

// The index counts records in the order they were made. That equals the menu position when the
// menu was built with AppendMenuW alone; after LoadMenuW the list also holds the contents of
// pop-ups and has no entry for top-level pop-ups and separators.
BOOL CMenuEx::SetItemMenu(UINT index, CStringW, CStringW) {
  if (index >= m_items.size()) return FALSE;
  m_items[index]->m_index = static_cast<int>(index);
  return TRUE;
}

void CMenuEx::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  auto* item = reinterpret_cast<CMenuExItem*>(mis->itemData);
  if (!item) return;
  // ID 0 marks a separator here and in DrawItem, so a command with ID 0 would be measured and
  // drawn as one.
  if (item->m_id == 0) {
    mis->itemHeight = static_cast<UINT>(m_nSeparatorHeight);
    return;
  }
  // Measured in a DC that holds the font every new DC starts with, which the menu window's
  // drawing DC holds too.
  CWnd* main = AfxGetMainWnd();
  // Without a main window the handle stays null, and GetDC then returns the DC of the whole
  // screen.
  HWND measureWnd = main ? main->GetSafeHwnd() : nullptr;
  HDC dc = ::GetDC(measureWnd);
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, item->m_text.GetString(), item->m_text.GetLength(), &size);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(measureWnd, dc);
  // A text 50 pixels wide gives 34 + 50 + 12 = 96, and 111 for an item that opens a pop-up.
  mis->itemWidth = static_cast<UINT>(kTextLeft + size.cx + kTextRightRoom + (item->m_id == kPopupId ? kPopupArrowRoom : 0));
  // The count and IDs are those of this object's own menu, so the call must reach the object
  // attached to the menu that holds the item.
  const int count = GetMenuItemCount();
  const bool first = item->m_id == GetMenuItemID(0);
  const bool last = item->m_id == GetMenuItemID(count - 1);
  // The band that the highlight bar covers holds the text with room above and below it; the first
  // and last items add the frame's inset, a one-item menu both and 4 more.
  const int band = std::max(kHeightInner, static_cast<int>(tm.tmHeight) + kBandAroundText);
  const int grow = band - kHeightInner;
  // With a font 16 high the band is 24 and grow is 0, giving 24 for an inner item, 28 for the
  // first or last and 32 for a lone one. A font 20 high makes grow 4 and the heights 28, 32 and
  // 36.
  mis->itemHeight = static_cast<UINT>((count == 1 ? kHeightOnly : (first || last) ? kHeightEnd : kHeightInner) + grow);
}

// Composes the item in a bitmap, from the parent's content through frame, highlight and icons to
// the text, and copies it to the menu in one step. An empty rectangle is left alone.
void CMenuEx::DrawItem(LPDRAWITEMSTRUCT dis) {
  auto* item = reinterpret_cast<CMenuExItem*>(dis->itemData);
  if (!item) return;
  const CRect rc(dis->rcItem);
  const int w = rc.Width(), h = rc.Height();
  if (w <= 0 || h <= 0) return;
  CDC* target = CDC::FromHandle(dis->hDC);
  CDC surface;
  surface.CreateCompatibleDC(target);
  CBitmap bitmap;
  // Made from target, not from surface: a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with it would be monochrome too.
  bitmap.CreateCompatibleBitmap(target, w, h);
  HGDIOBJ oldBitmap = surface.SelectObject(static_cast<HGDIOBJ>(bitmap.GetSafeHandle()));
  HGDIOBJ oldFont = surface.SelectObject(::GetStockObject(SYSTEM_FONT));  // the font it was measured in
  // The item's rectangle serves unchanged as the source position, so the parent DC must hold its
  // content in the menu's own coordinates.
  if (m_pParentDC) surface.BitBlt(0, 0, w, h, m_pParentDC, rc.left, rc.top, SRCCOPY);

  const int count = GetMenuItemCount();
  const bool first = item->m_id == GetMenuItemID(0);
  const bool last = item->m_id == GetMenuItemID(count - 1);
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  // The highlight bar's rows; the text is centred in them.
  CRect band(0, first ? kHoverInset : 0, w, last ? h - kHoverInset : h);
  if (count == 1) band.bottom -= kHoverInset;
  {
    // The Graphics object lives only in this block, so GDI+ has let go of the DC before GDI writes
    // the text.
    Gdiplus::Graphics g(surface.GetSafeHdc());
    const int sideTop = first ? m_frame.Top() : 0;
    const int sideBottom = last ? h - m_frame.Bottom() : h;
    m_frame.DrawSides(g, RECT{0, sideTop, w, sideBottom}, true);
    if (first) m_frame.DrawTopRow(g, 0, 0, w);
    if (last) m_frame.DrawBottomRow(g, 0, h, w);
    if (item->m_id == 0) {
      skindraw::Stretch(g, m_pSeparator, kSeparatorLeft, h / 2, w - kSeparatorLeft, skindraw::Height(m_pSeparator));
    } else {
      const int top = band.top, bottom = band.bottom;
      if (selected) {
        skindraw::Stretch(g, m_pHover, 1, top, w - 2, bottom - top);
        skindraw::AtOwnSize(g, m_pSelectIcon, kIconLeft, top + kIconTop);
      }
      // The three icons share one spot, so the order decides what stays visible: the check mark
      // lies over the disabled icon, and that one over the selection icon.
      if (dis->itemState & ODS_GRAYED) skindraw::AtOwnSize(g, m_pDisabledIcon, kIconLeft, top + kIconTop);
      if (dis->itemState & ODS_CHECKED) skindraw::AtOwnSize(g, m_pCheckMark, kIconLeft, top + kIconTop);
    }
  }
  if (item->m_id != 0) {
    CRect text(kTextLeft, band.top, w, band.bottom);
    surface.SetBkMode(TRANSPARENT);
    if (dis->itemState & ODS_GRAYED) {
      GrayStringW(&surface, item->m_text, text);
    } else {
      surface.SetTextColor(selected ? m_selectedColor : m_normalColor);
      surface.DrawText(item->m_text, &text, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
    }
  }
  target->BitBlt(rc.left, rc.top, w, h, &surface, 0, 0, SRCCOPY);
  // Both old objects go back before the locals are destroyed: bitmap is destroyed before surface,
  // and GDI would not delete it while it is selected.
  surface.SelectObject(oldFont);
  surface.SelectObject(oldBitmap);
}

// Draws a white copy one pixel right and down, then the grey text over it. The caller must have
// set the TRANSPARENT background mode, or the second text's background would wipe out the white
// edge.
void CMenuEx::GrayStringW(CDC* dc, const CStringW& text, CRect rect) {
  constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  CRect shadow = rect;
  shadow.OffsetRect(1, 1);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->DrawText(text, &shadow, kFormat);
  dc->SetTextColor(kGrayText);
  dc->DrawText(text, &rect, kFormat);
}
