/*
 * Shows a window of picture keys that type into the secure edit owning it. Create registers the
 * window class, and OnCreate builds keys, pictures and background while the window is being made.
 * An entry's index in m_keys fixes its place and its control id, while the entry carries the
 * button and its two characters. Each showing rotates the character rows, and OnCommand turns a
 * clicked id back into a character through CharOf. Hiding keeps the object; destroying the window
 * deletes it.
 */
#include "controls/CSoftKeyBoard.h"

#include <cstdint>
#include <cwchar>

#include "controls/CEngComSecureEdit.h"
#include "controls/EngComPictures.h"
#include "controls/SkinDraw.h"
#include "controls/SoftKeyTables.h"
#include "platform/win/Resources.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr const wchar_t* kClassName = L"SoftKeyBoardExClass";
constexpr const wchar_t* kFolder = L"/Controls/SecureEdit/";
constexpr const wchar_t* kBackground = L"/Image/Normal/Controls/SecureEdit/底板.png";
constexpr int kCorner = 5;
constexpr int kKeySize = 30;
// Leaves a gap of 2 pixels between neighbouring keys.
constexpr int kKeyPitch = 32;

// Key indexes (id - 16) of the rows that rotate, and the single keys.
constexpr int kShift = 0, kRow1First = 1, kRow1Last = 11, kBackspace = 12, kCapsLock = 13;
constexpr int kRow2First = 14, kRow2Last = 23, kConfirm = 24;
constexpr int kRow3First = 25, kRow3Last = 37, kRow4First = 38, kRow4Last = 50;

// The place of the key at an index, before it is sized to its picture.
CRect PlaceOf(int index) {
  // Key 3 is the third of its row, so k is 2 and it spans x 125 to 155. The tests below run in
  // ascending index order, each relying on the earlier ones having taken the lower indexes.
  auto row = [](int x0, int y, int k) { return CRect(x0 + kKeyPitch * k, y, x0 + kKeyPitch * k + kKeySize, y + kKeySize); };
  if (index == kShift) return CRect(10, 7, 59, 37);
  if (index <= kRow1Last) return row(61, 7, index - kRow1First);
  if (index == kBackspace) return CRect(413, 7, 463, 37);
  if (index == kCapsLock) return CRect(14, 39, 87, 69);
  if (index <= kRow2Last) return row(89, 39, index - kRow2First);
  if (index == kConfirm) return CRect(409, 39, 459, 69);
  if (index <= kRow3Last) return row(33, 71, index - kRow3First);
  return row(33, 103, index - kRow4First);
}

bool RegisterKeyboardClass() {
  WNDCLASSW wc{};
  // Registering a name twice fails, so a class left by an earlier keyboard counts as success.
  if (GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc)) return true;
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Win32 expects a system colour index plus one in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kClassName;
  return RegisterClassW(&wc) != 0;
}

CStringW Folder(const wchar_t* name) { return CStringW(kFolder) + name; }

// The picture name of a symbol key's character: the character itself or its fixed name.
CStringW SymbolName(wchar_t ch, bool* fixed) {
  // The flag tells the caller whether the name came from the table, since those keys are given no
  // picture for the disabled state.
  for (const auto& entry : softkeys::kPictureNames)
    if (entry.ch == ch) {
      *fixed = true;
      return entry.name;
    }
  *fixed = false;
  return CStringW(ch);
}

void SetFourPictures(CEngComButton& key, const CStringW& normal, const CStringW& hover, const CStringW& pressed,
                     const CStringW& disabled) {
  key.SetPic(normal, hover, pressed, disabled);
  key.SetAutoSize(1);
  key.QuiteTransparent(true);
}

}  // namespace

CSoftKeyBoard::CSoftKeyBoard() : m_random(std::random_device{}()) {}

CSoftKeyBoard::~CSoftKeyBoard() {
  // Clears the holder's pointer to this object, so that it does not dangle after the keyboard has
  // deleted itself.
  if (m_ppHolder) *m_ppHolder = nullptr;
  for (SoftKey& key : m_keys) {
    delete key.button;
    key.button = nullptr;
  }
  if (m_pBackgroundDC) {
    // A bitmap cannot be deleted while selected into a DC, so the original goes back before the DC
    // and, after it, the bitmap member are destroyed.
    m_pBackgroundDC->SelectObject(m_oldBitmap);
    delete m_pBackgroundDC;
  }
  skindraw::Replace(m_pBackground, nullptr);
}

BOOL CSoftKeyBoard::Create(DWORD style, CWnd* owner) {
  if (!RegisterKeyboardClass()) return FALSE;
  // Set before CreateEx, during which OnCreate already runs. The keyboard opens one pixel below
  // the owner's window rectangle.
  m_pOwner = owner;
  CRect place(0, 0, 0, 0);
  if (owner) owner->GetWindowRect(&place);
  // No parent or owner window: the keyboard lives as long as its button, whatever goes first.
  return CreateEx(WS_EX_TOOLWINDOW, kClassName, L"", style, place.left, place.bottom + 1, kWidth, kHeight, nullptr,
                  nullptr);
}

int CSoftKeyBoard::OnCreate(LPCREATESTRUCT cs) {
  const int r = CWnd::OnCreate(cs);
  if (r == -1) return r;
  // Keeps the background painting from drawing over the keys.
  ModifyStyle(0, WS_CLIPCHILDREN);
  CreateKeys();
  CRect client;
  GetClientRect(&client);
  m_close.Create(L"", WS_CHILD | WS_VISIBLE, CRect(client.right - 12, 2, client.right - 2, 10), this, kCloseId);
  SetFourPictures(m_close, Folder(L"关闭-1.png"), Folder(L"关闭-2.png"), Folder(L"关闭-3.png"), CStringW());
  SetKeyPictures();
  ComposeBackground();
  CRgn shape;
  // The right and bottom edges of the region are exclusive, hence the added 1.
  shape.CreateRoundRectRgn(0, 0, client.Width() + 1, client.Height() + 1, kCorner, kCorner);
  // The system owns the region after this call, so Detach stops the CRgn from deleting it too.
  SetWindowRgn(static_cast<HRGN>(shape.Detach()), FALSE);
  return r;
}

void CSoftKeyBoard::CreateKeys() {
  // Rows start at a random key; the system's random source seeds the generator.
  const int start1 = static_cast<int>(m_random() % 11);
  const int start2 = static_cast<int>(m_random() % 10);
  const int startLetter = static_cast<int>(m_random() % softkeys::kLetterCount);
  LOGFONTW font{};
  font.lfHeight = 14;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  std::wcscpy(font.lfFaceName, L"宋体");
  for (int i = 0; i < kKeyCount; ++i) {
    SoftKey& key = m_keys[i];
    if (i == kShift) {
      key.normal = key.shifted = softkeys::kRow1[0].normal;
    } else if (i <= kRow1Last) {
      // Entry 0 of the table belongs to Shift, so the eleven characters sit at 1 to 11. With a
      // start of 9, key 4 takes (9 + 3) % 11 + 1 = entry 2. The wrap uses each entry exactly once.
      const auto& chars = softkeys::kRow1[(start1 + i - kRow1First) % 11 + 1];
      key.normal = chars.normal;
      key.shifted = chars.shifted;
    } else if (i == kBackspace) {
      key.normal = key.shifted = 8;
    } else if (i == kCapsLock) {
      key.normal = key.shifted = softkeys::kRow2[0].normal;
    } else if (i <= kRow2Last) {
      const auto& chars = softkeys::kRow2[(start2 + i - kRow2First) % 10 + 1];
      key.normal = chars.normal;
      key.shifted = chars.shifted;
    } else if (i == kConfirm) {
      // The codes 1 and 8 are not typed; OnCommand acts on them as confirm and backspace.
      key.normal = key.shifted = 1;
    } else {
      const wchar_t letter = softkeys::kLetters[(startLetter + i - kRow3First) % softkeys::kLetterCount];
      key.normal = letter;
      key.shifted = std::towupper(letter);
    }
    key.button = new CEngComButton;
    key.button->Create(L"", WS_CHILD | WS_VISIBLE, PlaceOf(i), this, static_cast<UINT>(kFirstKeyId + i));
    key.button->SetTextFont(font);
  }
}

void CSoftKeyBoard::SetKeyPictures() {
  // Shift and Caps Lock cancel each other out for letters. CharOf applies the same rule, and the
  // two must agree or a key would type something other than it shows.
  const bool upper = m_bShift != m_bCapsLock;
  for (int i = 0; i < kKeyCount; ++i) {
    SoftKey& key = m_keys[i];
    if (!key.button || !key.button->GetSafeHwnd()) continue;
    CStringW name;
    if (i == kShift || i == kCapsLock) {
      const bool on = i == kShift ? m_bShift : m_bCapsLock;
      name = Folder(i == kShift ? L"shift" : L"capslock") + (on ? L"-3.png" : L"-1.png");
      // Normal, hover and pressed share one picture, so an active key looks held down until it is
      // switched off.
      SetFourPictures(*key.button, name, name, name, CStringW());
    } else if (i == kBackspace || i == kConfirm) {
      const CStringW base = Folder(i == kBackspace ? L"backspace" : L"确定");
      SetFourPictures(*key.button, base + L"-1.png", base + L"-2.png", base + L"-3.png", CStringW());
    } else if (i >= kRow3First) {
      const wchar_t ch = static_cast<wchar_t>(upper ? key.shifted : key.normal);
      // Windows file names ignore case, so the suffix separates the two: a hovered small a loads
      // a-1-2.png, a capital one A-2-2.png.
      const CStringW base = Folder(L"") + CStringW(ch) + (upper ? L"-2" : L"-1");
      SetFourPictures(*key.button, base + L"-1.png", base + L"-2.png", base + L"-3.png", base + L"-3.png");
    } else {
      bool fixed = false;
      const CStringW base = Folder(L"") + SymbolName(static_cast<wchar_t>(m_bShift ? key.shifted : key.normal), &fixed);
      SetFourPictures(*key.button, base + L"-1.png", base + L"-2.png", base + L"-3.png",
                      fixed ? CStringW() : base + L"-3.png");
    }
  }
}

void CSoftKeyBoard::ComposeBackground() {
  skindraw::Replace(m_pBackground,
                    Gdiplus::Image::FromFile((EngComPictures::RunPath() + kBackground).GetString()));
  CRect client;
  GetClientRect(&client);
  CWindowDC window(this);
  m_pBackgroundDC = new CDC;
  m_pBackgroundDC->CreateCompatibleDC(&window);
  // Made from the window's DC, because a fresh memory DC holds a monochrome bitmap and would yield
  // another one.
  m_backgroundBitmap.CreateCompatibleBitmap(&window, client.Width(), client.Height());
  m_oldBitmap = m_pBackgroundDC->SelectObject(static_cast<HGDIOBJ>(m_backgroundBitmap.GetSafeHandle()));
  Gdiplus::Graphics g(m_pBackgroundDC->GetSafeHdc());
  skindraw::Stretch(g, m_pBackground, 0, 0, skindraw::Width(m_pBackground) - 1, skindraw::Height(m_pBackground) - 1);
}

void CSoftKeyBoard::DrawBackground(CDC* dc) {
  if (!m_pBackgroundDC) return;
  CRect client;
  GetClientRect(&client);
  dc->BitBlt(0, 0, client.Width(), client.Height(), m_pBackgroundDC, 0, 0, SRCCOPY);
}

BOOL CSoftKeyBoard::OnEraseBkgnd(CDC* dc) {
  DrawBackground(dc);
  return TRUE;
}

void CSoftKeyBoard::PlaceKey(int index) {
  CEngComButton* button = m_keys[index].button;
  if (!button || !button->GetSafeHwnd()) return;
  // The id follows the index, so that Key and CharOf find the right entry after a rotation.
  button->SetDlgCtrlID(kFirstKeyId + index);
  const CRect place = PlaceOf(index);
  // Only the position is taken; the size stays as the button has it.
  button->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSoftKeyBoard::RotateRow(int first, int last) {
  // Entries move whole, button and characters together: a, b, c becomes b, c, a. The order around
  // the row stays the same.
  const SoftKey leftmost = m_keys[first];
  for (int i = first; i < last; ++i) m_keys[i] = m_keys[i + 1];
  m_keys[last] = leftmost;
  for (int i = first; i <= last; ++i) PlaceKey(i);
}

void CSoftKeyBoard::OnShowWindow(BOOL show, UINT status) {
  CWnd::OnShowWindow(show, status);
  // Hiding leaves the rows alone, so each showing moves them by exactly one key. Shift and Caps
  // Lock keep their state in between.
  if (!show) return;
  RotateRow(kRow1First, kRow1Last);
  RotateRow(kRow2First, kRow2Last);
  RotateRow(kRow3First, kRow3Last);
  RotateRow(kRow4First, kRow4Last);
  Invalidate();
}

int CSoftKeyBoard::CharOf(int id) const {
  const SoftKey& key = Key(id);
  // Keys before confirm follow Shift alone; letters also heed Caps Lock. Confirm has the same code
  // in both cases.
  const bool shifted = id < kFirstKeyId + kConfirm ? m_bShift : m_bShift != m_bCapsLock;
  return shifted ? key.shifted : key.normal;
}

BOOL CSoftKeyBoard::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Only clicks are key presses: the keys also report their focus changes.
  if (HIWORD(wParam) != BN_CLICKED) return CWnd::OnCommand(wParam, lParam);
  if (id == static_cast<int>(kCloseId)) {
    ShowWindow(SW_HIDE);
    return TRUE;
  }
  if (id < kFirstKeyId || id >= kFirstKeyId + kKeyCount) return CWnd::OnCommand(wParam, lParam);
  // The owner must be null or still alive here. With an owner that is not a secure edit, a key
  // click is swallowed without effect.
  auto* edit = dynamic_cast<CEngComSecureEdit*>(m_pOwner);
  if (!edit) return TRUE;
  const int ch = CharOf(id);
  switch (ch) {
    case 1:
      ShowWindow(SW_HIDE);
      break;
    case 8:
      edit->DeleteOneChar();
      break;
    case 16:
      // Shift works as a toggle and stays on after a character has been typed.
      m_bShift = !m_bShift;
      SetKeyPictures();
      break;
    case 20:
      m_bCapsLock = !m_bCapsLock;
      SetKeyPictures();
      break;
    default: {
      const wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
      edit->InsertOneChar(text);
    }
  }
  return TRUE;
}

// Runs as the window's last step, so the keyboard must be allocated with new and nothing may use
// it afterwards.
void CSoftKeyBoard::PostNcDestroy() { delete this; }
