/*
 * Takes over both placing and painting of the tip. On TTN_SHOW, PlaceForText measures the window
 * text, then sizes, moves and rounds the window; OnPaint later draws picture and text into a
 * memory surface and copies it over in one step. Both use TipText, the same font and the same
 * margins, so a change to one must be matched in the other or the text will no longer fit.
 */
#include "controls/CSkinToolTip.h"

#include <algorithm>

#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"
#include "util/VqHelp.h"

IMPLEMENT_DYNAMIC(CSkinToolTip, CToolTipCtrl)

namespace {

constexpr const wchar_t* kDefaultPicture = L"Image/Normal/Controls/SkinToopTip/bkg.png";
constexpr int kTextPad = 4;           // added to the text's width and height
constexpr int kRightEdgeGap = 20;     // kept free at the screen's right edge
constexpr int kCornerRounding = 4;

// The font the tip was given, selected into dc; returns what to select back (null for none).
HGDIOBJ SelectTipFont(CWnd& tip, CDC& dc) {
  CFont* font = tip.GetFont();
  return font && font->GetSafeHandle() ? dc.SelectObject(static_cast<HGDIOBJ>(font->GetSafeHandle())) : nullptr;
}

}  // namespace

CSkinToolTip::CSkinToolTip() { LoadPicture(kDefaultPicture); }

CSkinToolTip::~CSkinToolTip() { skindraw::Replace(m_pBkImage, nullptr); }

void CSkinToolTip::LoadPicture(CStringW path) {
  // The path is a copy, so making it absolute leaves the caller's string as it was.
  VqHelp::TransExeAbPath(path, 1);
  Gdiplus::Image* picture = Gdiplus::Image::FromFile(path.GetString());
  // FromFile can return an object even when loading failed, so the status decides whether the
  // picture is kept.
  if (picture && picture->GetLastStatus() != Gdiplus::Ok) {
    delete picture;
    picture = nullptr;
  }
  skindraw::Replace(m_pBkImage, picture);
}

void CSkinToolTip::SetPic(CStringW& path) {
  skindraw::Replace(m_pBkImage, nullptr);
  LoadPicture(path);
  if (GetSafeHwnd() && IsWindowVisible()) Invalidate();
}

int CSkinToolTip::OnCreate(LPCREATESTRUCT cs) {
  const int r = CToolTipCtrl::OnCreate(cs);
  if (r == -1) return r;
  RECT margin{kMargin, kMargin, kMargin, kMargin};
  SetMargin(&margin);
  ModifyStyle(WS_BORDER, 0);
  return r;
}

BOOL CSkinToolTip::OnEraseBkgnd(CDC*) { return TRUE; }

CStringW CSkinToolTip::TipText() const {
  CStringW text;
  GetWindowText(text);
  // Lines are split at the line feed alone; a carriage return left in would be measured as part of
  // the line.
  text.Remove(L'\r');
  return text;
}

void CSkinToolTip::PlaceForText() {
  CPoint pointer;
  ::GetCursorPos(&pointer);
  const CStringW text = TipText();

  CClientDC dc(this);
  HGDIOBJ oldFont = SelectTipFont(*this, dc);
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  int widest = 0, lines = 0;
  // For "ab\ncd" the first pass measures 0 to 2, the second starts at 3, finds no break and
  // measures to 5, giving two lines. Empty text still counts as one line.
  for (int start = 0;; ++lines) {
    int end = text.Find(L'\n', start);
    const bool last = end < 0;
    if (last) end = text.GetLength();
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text.Mid(start, end - start)).cx));
    if (last) {
      ++lines;
      break;
    }
    start = end + 1;
  }
  if (oldFont) dc.SelectObject(oldFont);

  RECT margin{};
  GetMargin(&margin);
  CRect place(pointer.x, pointer.y + ::GetSystemMetrics(SM_CYCURSOR), 0, 0);
  // A widest line of 100 with margins of 10 gives a width of 124.
  place.right = place.left + widest + kTextPad + margin.left + margin.right;
  place.bottom = place.top + tm.tmHeight * lines + kTextPad + margin.top + margin.bottom;
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  // On a screen 1920 wide, a right edge at 1950 moves the tip left by 50, to end at 1900.
  if (place.right > screenWidth - kRightEdgeGap) place.OffsetRect(screenWidth - kRightEdgeGap - place.right, 0);
  // Below the screen's bottom the text would be cut off: the tip goes above the pointer instead.
  if (place.bottom > screenHeight) place.OffsetRect(0, pointer.y - place.bottom);

  // No redraw here, since setting the region below repaints the window in its final shape.
  SetWindowPos(&wndTop, place.left, place.top, place.Width(), place.Height(), SWP_NOACTIVATE | SWP_NOREDRAW);
  // A region leaves out its right and bottom edges, hence the added 1. The system owns the region
  // after this call, so it must not be deleted here.
  SetWindowRgn(::CreateRoundRectRgn(0, 0, place.Width() + 1, place.Height() + 1, kCornerRounding, kCornerRounding), TRUE);
}

BOOL CSkinToolTip::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (msg == WM_NOTIFY && hdr && static_cast<int>(hdr->code) == TTN_SHOW) {
    // Answering TRUE to TTN_SHOW tells the control that the tip has been placed, so it keeps this
    // position.
    PlaceForText();
    *result = TRUE;
    return TRUE;
  }
  if (msg == WM_NOTIFY && hdr && static_cast<int>(hdr->code) == TTN_POP) {
    *result = 0;
    return TRUE;
  }
  return CToolTipCtrl::OnChildNotify(msg, wParam, lParam, result);
}

void CSkinToolTip::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  CBitmap bitmap;
  HGDIOBJ previous = nullptr;
  skindraw::MakeMemorySurface(memory, bitmap, previous, client.Width(), client.Height(), &dc);
  if (!memory.GetSafeHdc()) return;

  if (m_pBkImage) {
    Gdiplus::Graphics g(memory.GetSafeHdc());
    skindraw::Stretch(g, m_pBkImage, 0, 0, client.Width(), client.Height());
  } else {
    memory.FillSolidRect(&client, kPlainFill);
  }

  RECT margin{};
  GetMargin(&margin);
  CRect textRect(client.left + margin.left, client.top + margin.top, client.right - margin.right,
                 client.bottom - margin.bottom);
  const CStringW text = TipText();
  HGDIOBJ oldFont = SelectTipFont(*this, memory);
  memory.SetBkMode(TRANSPARENT);
  // Vertical centring works only for single-line text, so text with a line break starts at the top
  // margin.
  UINT format = text.Find(L'\n') < 0 ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  if (GetStyle() & TTS_NOPREFIX) format |= DT_NOPREFIX;
  memory.DrawText(text, &textRect, format);
  // The tip's font belongs to someone else and must be out of the memory context before that is
  // dropped.
  if (oldFont) memory.SelectObject(oldFont);

  dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  skindraw::DropMemorySurface(memory, bitmap, previous);
}
