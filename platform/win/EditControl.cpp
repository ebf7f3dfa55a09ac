// The standard edit control: single- and multi-line text with a selection and caret, typing and
// key navigation, word wrap of multi-line edits made without ES_AUTOHSCROLL, ES_NUMBER / ES_READONLY / ES_PASSWORD, a length limit, the change
// notifications, cut, copy and paste through the clipboard by keys (also Shift+Delete,
// Ctrl+Insert, Shift+Insert) or by the context menu, the selection offered as the PRIMARY
// selection and the middle button pasting it, undo and redo (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z), and the
// input method's composition drawn at the caret, underlined, with its own cursor.
// Slots: 0 font, 1 selection anchor, 2 caret, 3 limit, 4 flags, 5 horizontal scroll, 6 password
// character, 7-10 format rectangle, 11 format rectangle set.
#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Clipboard.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/EditHistory.h"
#include "platform/win/Imm.h"
#include "platform/win/Menu.h"

namespace platform::win::detail {
namespace {

constexpr int kFont = 0, kAnchor = 1, kCaret = 2, kLimit = 3, kFlags = 4, kScroll = 5, kPassword = 6, kRect = 7,
              kRectSet = 11;
constexpr LONG_PTR kModified = 1, kFocused = 2, kTracking = 4;
constexpr LONG_PTR kDefaultLimit = 30000;

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
bool Multi(HWND h) { return (Style(h) & ES_MULTILINE) != 0; }
int Len(HWND h) { return GetWindowTextLengthW(h); }
LONG_PTR Limit(HWND h) { return Slot(h, kLimit) > 0 ? Slot(h, kLimit) : kDefaultLimit; }
void Flag(HWND h, LONG_PTR f, bool on) { SetSlot(h, kFlags, on ? (Slot(h, kFlags) | f) : (Slot(h, kFlags) & ~f)); }
bool Has(HWND h, LONG_PTR f) { return (Slot(h, kFlags) & f) != 0; }

std::pair<int, int> Sel(HWND h) {
  const int a = static_cast<int>(Slot(h, kAnchor)), c = static_cast<int>(Slot(h, kCaret));
  return {std::min(a, c), std::max(a, c)};
}

// The row of a text index: the last row starting at or before it, so the index where a wrapped
// row ends belongs to the next row, as the caret is shown there.
int LineOf(const std::vector<std::pair<int, int>>& lines, int index) {
  int row = 0;
  for (std::size_t i = 0; i < lines.size() && lines[i].first <= index; ++i) row = static_cast<int>(i);
  return row;
}

int LineHeight(HWND h) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectControlFont(h, dc, kFont);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  if (old) SelectObject(dc, old);
  ReleaseDC(h, dc);
  return std::max<int>(1, tm.tmHeight);
}

RECT FormatRect(HWND h) {
  if (Slot(h, kRectSet))
    return RECT{static_cast<LONG>(Slot(h, kRect)), static_cast<LONG>(Slot(h, kRect + 1)),
                static_cast<LONG>(Slot(h, kRect + 2)), static_cast<LONG>(Slot(h, kRect + 3))};
  RECT r;
  GetClientRect(h, &r);
  InflateRect(&r, -1, -1);
  return r;
}

std::wstring Shown(HWND h, const std::wstring& text) {
  const auto pw = static_cast<wchar_t>(Slot(h, kPassword));
  if ((Style(h) & ES_PASSWORD) || pw) return std::wstring(text.size(), pw ? pw : L'*');
  return text;
}

// The input method's composition in this edit: its text, cursor and picked-out part.
struct Composition {
  std::wstring text;
  int cursor = 0;
  int targetFrom = 0, targetTo = 0;
};

Composition CompositionOf(HWND h) {
  Composition c;
  HIMC himc = ImmGetContext(h);
  const LONG bytes = ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0);
  if (bytes > 0) {
    c.text.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
    ImmGetCompositionStringW(himc, GCS_COMPSTR, c.text.data(), static_cast<DWORD>(bytes));
    c.cursor = std::clamp(static_cast<int>(ImmGetCompositionStringW(himc, GCS_CURSORPOS, nullptr, 0)), 0,
                          static_cast<int>(c.text.size()));
    std::vector<BYTE> attributes(c.text.size());
    ImmGetCompositionStringW(himc, GCS_COMPATTR, attributes.data(), static_cast<DWORD>(attributes.size()));
    const auto target = [](BYTE a) { return a == ATTR_TARGET_CONVERTED; };
    const auto first = std::find_if(attributes.begin(), attributes.end(), target);
    c.targetFrom = c.targetTo = static_cast<int>(first - attributes.begin());
    while (c.targetTo < static_cast<int>(attributes.size()) && target(attributes[static_cast<std::size_t>(c.targetTo)])) ++c.targetTo;
  }
  ImmReleaseContext(h, himc);
  return c;
}

// What the edit shows: its text with the composition put in at the caret (not yet part of the
// text), and where the selection, the composition and the caret stand in it.
struct View {
  std::wstring text;
  int from = 0, to = 0;          // the selection
  int caret = 0;
  int compFrom = 0, compTo = 0;  // the composition (empty when there is none)
  int targetFrom = 0, targetTo = 0;
};

View ViewOf(HWND h) {
  View v;
  v.text = Shown(h, TextOf(h));
  const auto [from, to] = Sel(h);
  const int caret = std::clamp(static_cast<int>(Slot(h, kCaret)), 0, static_cast<int>(v.text.size()));
  const Composition c = CompositionOf(h);
  const int n = static_cast<int>(c.text.size());
  // A selection before the caret stays before the composition, one after it stays after it.
  v.from = from < caret ? from : from + n;
  v.to = to <= caret ? to : to + n;
  v.compFrom = caret;
  v.compTo = caret + n;
  v.caret = caret + c.cursor;
  v.targetFrom = caret + c.targetFrom;
  v.targetTo = caret + c.targetTo;
  if (n > 0) v.text.insert(static_cast<std::size_t>(caret), Shown(h, c.text));
  return v;
}

// Width of text in the control's font.
int Measure(HWND h, const std::wstring& text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectControlFont(h, dc, kFont);
  SIZE s{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
  if (old) SelectObject(dc, old);
  ReleaseDC(h, dc);
  return s.cx;
}

// A row may end after a space or tab, and before or after a CJK character (those texts have no
// spaces between words).
bool BreakBetween(wchar_t before, wchar_t after) {
  return before == L' ' || before == L'\t' || before >= 0x2E80 || after >= 0x2E80;
}

// Rows of one line [start, start + len) no wider than width: each row ends at its last break
// opportunity (spaces that follow stay on it, as they take no room at a row's end), or mid-word
// when a single word is wider than the row.
void WrapLine(HWND h, const std::wstring& text, int start, int len, int width, std::vector<std::pair<int, int>>& out) {
  int pos = start;
  const int end = start + len;
  auto fits = [&](int n) {
    return Measure(h, text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(n))) <= width;
  };
  do {
    if (end - pos == 0 || fits(end - pos)) {
      out.emplace_back(pos, end - pos);
      return;
    }
    int lo = 1, hi = end - pos;  // the first character is taken even when it alone is too wide
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (fits(mid) ? lo : hi) = mid;
    }
    int cut = lo;
    int spaces = pos + cut;
    while (spaces < end && text[static_cast<std::size_t>(spaces)] == L' ') ++spaces;
    if (spaces > pos + cut) {
      cut = spaces - pos;
    } else {
      int b = cut;
      while (b > 0 && !BreakBetween(text[static_cast<std::size_t>(pos + b - 1)], text[static_cast<std::size_t>(pos + b)])) --b;
      if (b > 0) cut = b;
    }
    out.emplace_back(pos, cut);
    pos += cut;
  } while (pos < end);
}

bool Wraps(HWND h) { return Multi(h) && !(Style(h) & ES_AUTOHSCROLL); }

// Rows of a multi-line text: start index and length. Lines end at "\r\n"; an edit that wraps
// also breaks them to the format rectangle's width.
std::vector<std::pair<int, int>> Lines(HWND h, const std::wstring& text) {
  std::vector<std::pair<int, int>> out;
  const RECT r = FormatRect(h);
  const int width = Wraps(h) ? static_cast<int>(r.right - r.left) : 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    const std::size_t stop = end == std::wstring::npos ? text.size() : end;
    const int first = static_cast<int>(start), count = static_cast<int>(stop - start);
    if (width > 0)
      WrapLine(h, text, first, count, width, out);
    else
      out.emplace_back(first, count);
    if (end == std::wstring::npos) return out;
    start = end + 2;
  }
}

void KeepCaretVisible(HWND h) {
  const View view = ViewOf(h);
  if (Multi(h)) {
    // The scroll slot holds the first shown line.
    const auto lines = Lines(h, view.text);
    const int line = LineOf(lines, view.caret);
    const RECT r = FormatRect(h);
    const int shown = std::max(1, static_cast<int>((r.bottom - r.top) / LineHeight(h)));
    LONG_PTR top = Slot(h, kScroll);
    if (line < top) top = line;
    if (line >= top + shown) top = line - shown + 1;
    if (top != Slot(h, kScroll)) {
      SetSlot(h, kScroll, top);
      NotifyParent(h, EN_VSCROLL);
    }
    return;
  }
  const int x = Measure(h, view.text.substr(0, static_cast<std::size_t>(view.caret)));
  const RECT r = FormatRect(h);
  const int width = r.right - r.left;
  LONG_PTR scroll = Slot(h, kScroll);
  if (x - scroll > width - 2) scroll = x - width + 2;
  if (x < scroll) scroll = x;
  scroll = std::max<LONG_PTR>(scroll, 0);
  if (scroll != Slot(h, kScroll)) {
    SetSlot(h, kScroll, scroll);
    // Windows that draw the edit's background themselves repaint it when the text slides.
    NotifyParent(h, EN_HSCROLL);
  }
}

// A selection made by the pointer or the keys is offered to other programs as the PRIMARY
// selection, as every X program does; a password never is.
void OfferSelection(HWND h) {
  const auto [from, to] = Sel(h);
  if (from == to || (Style(h) & ES_PASSWORD) || Slot(h, kPassword)) return;
  SetPrimarySelectionText(TextOf(h).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

void SetSel(HWND h, int anchor, int caret) {
  const int len = Len(h);
  const int oldAnchor = static_cast<int>(Slot(h, kAnchor)), oldCaret = static_cast<int>(Slot(h, kCaret));
  SetSlot(h, kAnchor, std::clamp(anchor, 0, len));
  SetSlot(h, kCaret, std::clamp(caret, 0, len));
  if (Slot(h, kAnchor) == oldAnchor && Slot(h, kCaret) == oldCaret) return;
  CloseEditRun(h);
  KeepCaretVisible(h);
  InvalidateRect(h, nullptr, TRUE);
  OfferSelection(h);
}

void Changed(HWND h) {
  Flag(h, kModified, true);
  KeepCaretVisible(h);
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_UPDATE);
  NotifyParent(h, EN_CHANGE);
}

using Kind = EditChange::Kind;

// Puts insert in place of count characters at at, with the caret after it, and notifies.
void Splice(HWND h, int at, int count, const std::wstring& insert) {
  std::wstring text = TextOf(h);
  text.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(count), insert);
  DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const int caret = at + static_cast<int>(insert.size());
  SetSlot(h, kAnchor, caret);
  SetSlot(h, kCaret, caret);
  Changed(h);
}

// Replaces the selection, as far as the limit lets it, and keeps the change for undo (kind says
// which run of typing or deleting it may join; an undo brings back the selection from before,
// the caret when the selection was widened to the character a key deletes).
void ReplaceSel(HWND h, std::wstring insert, Kind kind = Kind::kOther, int caretBefore = -1) {
  const std::wstring text = TextOf(h);
  const auto [from, to] = Sel(h);
  const std::size_t room = static_cast<std::size_t>(
      std::max<LONG_PTR>(0, Limit(h) - static_cast<LONG_PTR>(text.size()) + (to - from)));
  if (insert.size() > room) {
    insert.resize(room);
    NotifyParent(h, EN_MAXTEXT);
  }
  if (insert.empty() && from == to) return;
  const int anchor = caretBefore >= 0 ? caretBefore : static_cast<int>(Slot(h, kAnchor));
  const int caret = caretBefore >= 0 ? caretBefore : static_cast<int>(Slot(h, kCaret));
  RecordEditChange(h, EditChange{kind, from,
                                 text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
                                 insert, anchor, caret});
  Splice(h, from, to - from, insert);
}

// Undoes the last change (the selection as it was before it comes back), or redoes the last one
// undone; false when there is none, or the edit is read-only.
bool Undo(HWND h) {
  if (Style(h) & ES_READONLY) return false;
  const auto change = TakeEditUndo(h);
  if (!change) return false;
  Splice(h, change->at, static_cast<int>(change->inserted.size()), change->removed);
  const int len = Len(h);
  SetSlot(h, kAnchor, std::clamp(change->anchorBefore, 0, len));
  SetSlot(h, kCaret, std::clamp(change->caretBefore, 0, len));
  KeepCaretVisible(h);
  return true;
}

bool Redo(HWND h) {
  if (Style(h) & ES_READONLY) return false;
  const auto change = TakeEditRedo(h);
  if (!change) return false;
  Splice(h, change->at, static_cast<int>(change->removed.size()), change->inserted);
  return true;
}

// Text pasted into the edit: a single-line edit takes its first line, a number edit its digits.
void PasteText(HWND h, std::wstring text) {
  if (Style(h) & ES_READONLY) return;
  if (!Multi(h)) {
    const std::size_t nl = text.find_first_of(L"\r\n");
    if (nl != std::wstring::npos) text.resize(nl);
  }
  if (Style(h) & ES_NUMBER) text.erase(std::remove_if(text.begin(), text.end(), [](wchar_t c) { return c < L'0' || c > L'9'; }), text.end());
  ReplaceSel(h, text);
}

// Drops the input method's composition in this edit (the text it committed stays).
void CancelComposition(HWND h) {
  HIMC himc = ImmGetContext(h);
  ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
  ImmReleaseContext(h, himc);
}

int HitIndex(HWND h, int x, int y = 0) {
  if (Multi(h)) {
    const std::wstring text = TextOf(h);
    const auto lines = Lines(h, text);
    const RECT r = FormatRect(h);
    const int line = std::clamp(static_cast<int>(Slot(h, kScroll)) + (y - r.top) / LineHeight(h), 0,
                                static_cast<int>(lines.size()) - 1);
    const auto [start, len] = lines[static_cast<std::size_t>(line)];
    const std::wstring piece = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
    int prev = 0;
    for (int i = 1; i <= len; ++i) {
      const int w = Measure(h, piece.substr(0, static_cast<std::size_t>(i)));
      if (x - r.left < (prev + w) / 2) return start + i - 1;
      prev = w;
    }
    return start + len;
  }
  const std::wstring shown = Shown(h, TextOf(h));
  const int target = x - FormatRect(h).left + static_cast<int>(Slot(h, kScroll));
  int prev = 0;
  for (std::size_t i = 1; i <= shown.size(); ++i) {
    const int w = Measure(h, shown.substr(0, i));
    if (target < (prev + w) / 2) return static_cast<int>(i - 1);
    prev = w;
  }
  return static_cast<int>(shown.size());
}

// Underlines the composition's characters [from, to) of a row drawn at (x0, top): a thin line
// under what is being typed, a thick one under the part the input method picked out.
void UnderlineComposition(HWND h, HDC dc, const std::wstring& row, int rowStart, int x0, int bottom, const View& v) {
  const int len = static_cast<int>(row.size());
  auto line = [&](int from, int to, int thickness) {
    const int a = std::clamp(from - rowStart, 0, len), b = std::clamp(to - rowStart, 0, len);
    if (a >= b) return;
    const int xa = x0 + Measure(h, row.substr(0, static_cast<std::size_t>(a)));
    const int xb = x0 + Measure(h, row.substr(0, static_cast<std::size_t>(b)));
    HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    RECT r{xa, bottom - thickness, xb, bottom};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  };
  line(v.compFrom, v.compTo, 1);
  if (v.targetFrom < v.targetTo) line(v.targetFrom, v.targetTo, 2);
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT client;
  GetClientRect(h, &client);
  const bool grey = (Style(h) & ES_READONLY) || !IsWindowEnabled(h);
  HBRUSH brush = ControlBrush(h, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (brush) FillRect(dc, &client, brush);
  HGDIOBJ old = SelectControlFont(h, dc, kFont);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  const RECT fr = FormatRect(h);
  IntersectClipRect(dc, fr.left, fr.top, fr.right, fr.bottom);
  const View view = ViewOf(h);
  const std::wstring& shown = view.text;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const bool focused = Has(h, kFocused);
  const int from = view.from, to = view.to;
  // Rows keep the text colour the parent chose in WM_CTLCOLOREDIT.
  const COLORREF textColour = GetTextColor(dc);
  // One row (the whole text of a single-line edit, scrolled) drawn at (x0, y): the text, the
  // selection over it, the composition's underline and the caret.
  auto drawRow = [&](const std::wstring& piece, int start, int x0, int y, bool caretHere) {
    const int len = static_cast<int>(piece.size());
    SetTextColor(dc, textColour);
    TextOutW(dc, x0, y, piece.c_str(), len);
    const int a = std::clamp(from - start, 0, len), b = std::clamp(to - start, 0, len);
    if (a < b && (focused || (Style(h) & ES_NOHIDESEL))) {
      const int xa = Measure(h, piece.substr(0, static_cast<std::size_t>(a)));
      const int xb = Measure(h, piece.substr(0, static_cast<std::size_t>(b)));
      RECT sel{x0 + xa, y, x0 + xb, y + tm.tmHeight};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      const std::wstring part = piece.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
      TextOutW(dc, x0 + xa, y, part.c_str(), static_cast<int>(part.size()));
      SetTextColor(dc, textColour);
    }
    if (view.compFrom < view.compTo) UnderlineComposition(h, dc, piece, start, x0, y + tm.tmHeight, view);
    if (focused && caretHere) {
      const int xc = x0 + Measure(h, piece.substr(0, static_cast<std::size_t>(std::clamp(view.caret - start, 0, len))));
      SetCaretPos(xc, y);
      RECT cr{xc, y, xc + 1, y + tm.tmHeight};
      if (CaretShownIn(h)) FillRect(dc, &cr, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  };
  if (Multi(h)) {
    // One row per line from the first shown one.
    const auto lines = Lines(h, shown);
    const int caretRow = LineOf(lines, view.caret);
    int y = fr.top;
    for (std::size_t i = static_cast<std::size_t>(Slot(h, kScroll)); i < lines.size() && y < fr.bottom; ++i) {
      const auto [start, len] = lines[i];
      drawRow(shown.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len)), start, fr.left, y,
              caretRow == static_cast<int>(i));
      y += tm.tmHeight;
    }
  } else {
    drawRow(shown, 0, fr.left - static_cast<int>(Slot(h, kScroll)), fr.top, true);
  }
  if (old) SelectObject(dc, old);
  EndPaint(h, &ps);
}

void Key(HWND h, UINT vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int caret = static_cast<int>(Slot(h, kCaret)), anchor = static_cast<int>(Slot(h, kAnchor));
  int next = caret;
  switch (vk) {
    case VK_LEFT: next = caret - 1; break;
    case VK_RIGHT: next = caret + 1; break;
    case VK_HOME:
    case VK_END:
      if (Multi(h)) {
        const auto lines = Lines(h, TextOf(h));
        const std::size_t row = static_cast<std::size_t>(LineOf(lines, caret));
        auto [start, len] = lines[row];
        // A wrapped row's end is the next row's start; End stops before the row's closing spaces.
        if (vk == VK_END && row + 1 < lines.size() && lines[row + 1].first == start + len) {
          const std::wstring text = TextOf(h);
          while (len > 1 && text[static_cast<std::size_t>(start + len - 1)] == L' ') --len;
        }
        next = vk == VK_HOME ? start : start + len;
      } else {
        next = vk == VK_HOME ? 0 : Len(h);
      }
      break;
    case VK_UP:
    case VK_DOWN: {
      if (!Multi(h)) return;
      const auto lines = Lines(h, TextOf(h));
      const int line = LineOf(lines, caret);
      const int target = line + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= static_cast<int>(lines.size())) return;
      const int col = caret - lines[static_cast<std::size_t>(line)].first;
      next = lines[static_cast<std::size_t>(target)].first + std::min(col, lines[static_cast<std::size_t>(target)].second);
      break;
    }
    case VK_DELETE:
      // Shift+Delete cuts the selection, as on every desktop.
      if (shift && anchor != caret) {
        SendMessageW(h, WM_CUT, 0, 0);
        return;
      }
      if (Style(h) & ES_READONLY) return;
      if (anchor != caret) {
        ReplaceSel(h, L"");
      } else if (caret < Len(h)) {
        SetSlot(h, kAnchor, caret + 1);  // the character after the caret, the run still open
        ReplaceSel(h, L"", Kind::kDelete, caret);
      }
      return;
    case VK_INSERT:
      if (GetKeyState(VK_CONTROL) < 0) {
        SendMessageW(h, WM_COPY, 0, 0);
      } else if (shift) {
        SendMessageW(h, WM_PASTE, 0, 0);
      }
      return;
    default: return;
  }
  if (!shift && anchor != caret && (vk == VK_LEFT || vk == VK_RIGHT)) {
    const auto [from, to] = Sel(h);
    next = vk == VK_LEFT ? from : to;
  }
  SetSel(h, shift ? anchor : next, next);
}

void Char(HWND h, wchar_t ch) {
  const DWORD style = Style(h);
  switch (ch) {
    case 1: SetSel(h, 0, Len(h)); return;  // Ctrl+A
    case 3: SendMessageW(h, WM_COPY, 0, 0); return;
    case 22: SendMessageW(h, WM_PASTE, 0, 0); return;
    case 24: SendMessageW(h, WM_CUT, 0, 0); return;
    case 25: Redo(h); return;                                      // Ctrl+Y
    case 26: GetKeyState(VK_SHIFT) < 0 ? Redo(h) : Undo(h); return;  // Ctrl+Z, Ctrl+Shift+Z
    default: break;
  }
  if (style & ES_READONLY) return;
  if (ch == 8) {
    const auto [from, to] = Sel(h);
    if (from != to) {
      ReplaceSel(h, L"");
    } else if (from > 0) {
      SetSlot(h, kAnchor, from - 1);  // the character before the caret, the run still open
      ReplaceSel(h, L"", Kind::kBackspace, from);
    }
    return;
  }
  if (ch == L'\r') {
    if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) ReplaceSel(h, L"\r\n");
    return;
  }
  if (ch < 32) return;
  if ((style & ES_NUMBER) && (ch < L'0' || ch > L'9')) return;
  ReplaceSel(h, std::wstring(1, ch), Kind::kTyping);
}

// The context menu (right button, or the menu key with a screen point of -1, -1): its commands
// are the messages that do the work, so a read-only edit still copies and selects.
void ContextMenu(HWND h, LPARAM lParam) {
  if (GetFocus() != h) SetFocus(h);
  POINT at{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
           static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
  if (at.x == -1 && at.y == -1) {
    RECT r;
    GetWindowRect(h, &r);
    at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  const auto [from, to] = Sel(h);
  const bool selected = from < to, editable = !(Style(h) & ES_READONLY), secret = (Style(h) & ES_PASSWORD) != 0;
  const bool clip = !ClipboardText().empty();
  auto state = [](bool on) { return on ? MF_STRING : MF_STRING | MF_GRAYED; };
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, state(editable && EditCanUndo(h)), WM_UNDO, L"撤销");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, state(selected && editable && !secret), WM_CUT, L"剪切");
  AppendMenuW(menu, state(selected && !secret), WM_COPY, L"复制");
  AppendMenuW(menu, state(clip && editable), WM_PASTE, L"粘贴");
  AppendMenuW(menu, state(selected && editable), WM_CLEAR, L"删除");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, state(Len(h) > 0 && !(from == 0 && to == Len(h))), EM_SETSEL, L"全选");
  const UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, h, nullptr));
  DestroyMenu(menu);
  if (command == EM_SETSEL)
    SetSel(h, 0, Len(h));
  else if (command)
    SendMessageW(h, command, 0, 0);
}

int ShownRows(HWND h) {
  const RECT r = FormatRect(h);
  return std::max(1, static_cast<int>((r.bottom - r.top) / LineHeight(h)));
}

// A multi-line edit made with WS_VSCROLL keeps its bar showing; its range mirrors the rows.
void SyncVerticalBar(HWND h) {
  if (!Multi(h) || !(Style(h) & WS_VSCROLL)) return;
  const int rows = static_cast<int>(Lines(h, TextOf(h)).size());
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, rows - 1, static_cast<UINT>(ShownRows(h)),
                static_cast<int>(Slot(h, kScroll)), 0};
  SCROLLINFO old{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(h, SB_VERT, &old);
  if (old.nMax != si.nMax || old.nPage != si.nPage || old.nPos != si.nPos) SetScrollInfo(h, SB_VERT, &si, TRUE);
}

// WM_VSCROLL codes and the wheel move the first shown row of a multi-line edit.
void ScrollRows(HWND h, UINT msg, WPARAM wParam) {
  const int rows = static_cast<int>(Lines(h, TextOf(h)).size()), shown = ShownRows(h);
  const int top = static_cast<int>(Slot(h, kScroll));
  const int next = msg == WM_VSCROLL ? ListTopAfterScroll(wParam, top, rows, shown)
                                     : std::clamp(top - static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * 3, 0,
                                                  ListTopLimit(rows, shown));
  if (next == top) return;
  SetSlot(h, kScroll, next);
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_VSCROLL);
}

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace

LRESULT CALLBACK_Edit(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = EditProc(h, msg, wParam, lParam);
  switch (msg) {  // the messages that change the text, the room or the first shown row
    case WM_SETTEXT: case WM_CHAR: case WM_KEYDOWN: case WM_VSCROLL: case WM_MOUSEWHEEL: case WM_SIZE:
    case WM_SETFONT: case WM_CUT: case WM_PASTE: case WM_CLEAR: case WM_LBUTTONDOWN: case WM_MOUSEMOVE:
    case WM_MBUTTONDOWN: case WM_UNDO: case WM_IME_COMPOSITION: case WM_IME_ENDCOMPOSITION:
    case EM_SETSEL: case EM_REPLACESEL: case EM_SCROLLCARET: case EM_SETRECT: case EM_SETRECTNP: case EM_UNDO:
      SyncVerticalBar(h);
      break;
    default: break;
  }
  return result;
}

namespace {

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT fr = 0;
  if (HandleFont(h, msg, wParam, lParam, kFont, &fr)) {
    if (msg == WM_SETFONT) KeepCaretVisible(h);
    return fr;
  }
  switch (msg) {
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multi(h) && (Style(h) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcW(h, msg, wParam, lParam);
      SetSlot(h, kAnchor, 0);
      SetSlot(h, kCaret, 0);
      SetSlot(h, kScroll, 0);
      Flag(h, kModified, false);
      ForgetEditHistory(h);
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, EN_UPDATE);
      NotifyParent(h, EN_CHANGE);
      return r;
    }
    case WM_CHAR: Char(h, static_cast<wchar_t>(wParam)); return 0;
    case WM_KEYDOWN: Key(h, static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
      // A click in the field ends the word being composed there.
      CancelComposition(h);
      SetFocus(h);
      const int i = HitIndex(h, static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                             static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      SetSel(h, GetKeyState(VK_SHIFT) < 0 ? static_cast<int>(Slot(h, kAnchor)) : i, i);
      SetCapture(h);
      Flag(h, kTracking, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (Has(h, kTracking))
        SetSel(h, static_cast<int>(Slot(h, kAnchor)),
               HitIndex(h, static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                        static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))));
      return 0;
    case WM_LBUTTONUP:
      if (Has(h, kTracking)) {
        Flag(h, kTracking, false);
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: SetSel(h, 0, Len(h)); return 0;
    case WM_MBUTTONDOWN: {
      // The middle button pastes the PRIMARY selection where it is pressed.
      CancelComposition(h);
      SetFocus(h);
      if (Style(h) & ES_READONLY) return 0;
      const std::wstring text = PrimarySelectionText();
      const int i = HitIndex(h, static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                             static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      SetSlot(h, kAnchor, i);
      SetSlot(h, kCaret, i);
      CloseEditRun(h);
      PasteText(h, text);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_CAPTURECHANGED: Flag(h, kTracking, false); return 0;
    case WM_SETFOCUS:
      CreateCaret(h, nullptr, 1, LineHeight(h));
      ShowCaret(h);
      Flag(h, kFocused, true);
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // The word being composed goes into no other field; what was committed stays.
      CancelComposition(h);
      CloseEditRun(h);
      DestroyCaret();
      Flag(h, kFocused, false);
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case EM_GETSEL: {
      const auto [from, to] = Sel(h);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
      return MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to));
    }
    case EM_SETSEL: {
      const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
      const int end = static_cast<int>(lParam);
      if (start < 0) {
        const int c = static_cast<int>(Slot(h, kCaret));
        SetSel(h, c, c);
      } else {
        SetSel(h, start, end < 0 ? Len(h) : end);
      }
      return 0;
    }
    case EM_REPLACESEL: ReplaceSel(h, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""); return 0;
    case EM_CANUNDO: return EditCanUndo(h) && !(Style(h) & ES_READONLY);
    case EM_UNDO:
    case WM_UNDO: return Undo(h);
    case EM_EMPTYUNDOBUFFER: ForgetEditHistory(h); return 0;
    case WM_IME_STARTCOMPOSITION:
      // A field that takes no typing takes no composition either.
      if (Style(h) & ES_READONLY) CancelComposition(h);
      return 0;
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
      KeepCaretVisible(h);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_LIMITTEXT: SetSlot(h, kLimit, wParam ? static_cast<LONG_PTR>(wParam) : 0x7FFFFFFE); return 0;
    case EM_GETLIMITTEXT: return Limit(h);
    case EM_SETREADONLY:
      SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(wParam ? (Style(h) | ES_READONLY) : (Style(h) & ~ES_READONLY)));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case EM_GETMODIFY: return Has(h, kModified);
    case EM_SETMODIFY: Flag(h, kModified, wParam != 0); return 0;
    case EM_GETLINECOUNT: return Multi(h) ? static_cast<LRESULT>(Lines(h, TextOf(h)).size()) : 1;
    case EM_SCROLLCARET: KeepCaretVisible(h); InvalidateRect(h, nullptr, TRUE); return TRUE;
    case EM_SETPASSWORDCHAR: SetSlot(h, kPassword, static_cast<LONG_PTR>(wParam)); InvalidateRect(h, nullptr, TRUE); return 0;
    case EM_GETRECT: {
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(h);
      return 0;
    }
    case EM_SETRECT:
    case EM_SETRECTNP: {
      if (!lParam) {
        SetSlot(h, kRectSet, 0);
      } else {
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        SetSlot(h, kRect, r.left);
        SetSlot(h, kRect + 1, r.top);
        SetSlot(h, kRect + 2, r.right);
        SetSlot(h, kRect + 3, r.bottom);
        SetSlot(h, kRectSet, 1);
      }
      if (msg == EM_SETRECT) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_COPY:
    case WM_CUT: {
      const auto [from, to] = Sel(h);
      if (from == to || (Style(h) & ES_PASSWORD)) return 0;
      SetClipboardText(TextOf(h).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
      if (msg == WM_CUT && !(Style(h) & ES_READONLY)) ReplaceSel(h, L"");
      return 0;
    }
    case WM_PASTE:
      if (!(Style(h) & ES_READONLY)) PasteText(h, ClipboardText());
      return 0;
    case WM_CLEAR:
      if (!(Style(h) & ES_READONLY)) ReplaceSel(h, L"");
      return 0;
    case WM_CONTEXTMENU: ContextMenu(h, lParam); return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      if (!Multi(h)) return DefWindowProcW(h, msg, wParam, lParam);
      ScrollRows(h, msg, wParam);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_NCDESTROY:
      ForgetEditHistory(h);
      return DefWindowProcW(h, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace
}  // namespace platform::win::detail
