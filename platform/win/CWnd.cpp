/*
 * Ties Win32 windows to C++ objects and turns their messages into virtual calls. CreateEx and
 * AfxHookWindowCreate leave a pending object in t_creating; the creation hook attaches it and
 * installs AfxWndProc, while SubclassWindow does the same for an existing window. A message then
 * runs through AfxWndProc, WindowProc and OnWndMsg to a handler, whose base version calls Default
 * to reach the previous procedure or DefWindowProcW. Two maps under g_mapMutex find the object of
 * a window: one for attached objects, one for wrappers made by FromHandle. WM_NCDESTROY ends the
 * link through Detach and PostNcDestroy.
 */
#include "platform/win/CWnd.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/CMenu.h"
#include "platform/win/Desktop.h"

IMPLEMENT_DYNCREATE(CWnd, CObject)

const CWnd CWnd::wndTop(CWnd::Placeholder{}, HWND_TOP);
const CWnd CWnd::wndBottom(CWnd::Placeholder{}, HWND_BOTTOM);
const CWnd CWnd::wndTopMost(CWnd::Placeholder{}, HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(CWnd::Placeholder{}, HWND_NOTOPMOST);

namespace {

// Guards both maps below. It is not recursive, so it must not be held while calling
// FromHandlePermanent, FromHandle, Attach or Detach, which lock it themselves.
std::mutex g_mapMutex;
std::unordered_map<HWND, CWnd*>& Permanent() {
  // Allocated once and not freed, so a CWnd destroyed during program exit can still look itself
  // up.
  static auto* map = new std::unordered_map<HWND, CWnd*>();
  return *map;
}
std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary() {
  static auto* map = new std::unordered_map<HWND, std::unique_ptr<CWnd>>();
  return *map;
}

// The object waiting for its window. Being per thread, it cannot be claimed by a window that
// another thread creates at the same moment.
thread_local CWnd* t_creating = nullptr;
// A stack, because a handler can send another message to a window of this thread. The top entry is
// the innermost message, the one Default passes on.
thread_local std::vector<MSG> t_current;

void Subclass(CWnd* wnd, HWND h) {
  wnd->m_pfnSuper = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
  // If the window already uses AfxWndProc, recording it as the previous procedure would make
  // DefWindowProc call back into itself without end. Null selects DefWindowProcW instead.
  if (wnd->m_pfnSuper == AfxWndProc) wnd->m_pfnSuper = nullptr;
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
}

// Installs the hooks through which the window layer tells us about creation and destruction.
void InstallHooks() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto& d = platform::win::detail::Desktop::Get();
    std::lock_guard guard(d.lock);
    d.onCreating = [](HWND h) {
      CWnd* wnd = t_creating;
      if (!wnd) return;
      // Cleared before the calls below, so that a window created inside PreSubclassWindow is not
      // given to this same object. Attach comes before Subclass so that AfxWndProc finds the
      // object from its first message.
      t_creating = nullptr;
      wnd->Attach(h);
      Subclass(wnd, h);
      wnd->PreSubclassWindow();
    };
    d.onDestroyed = [](HWND h) {
      // Declared outside the locked block so that the wrapper is destroyed after the mutex has
      // been released. Its handle is cleared first, which leaves its destructor nothing to do.
      std::unique_ptr<CWnd> temp;
      {
        std::lock_guard lock(g_mapMutex);
        auto it = Temporary().find(h);
        if (it != Temporary().end()) {
          temp = std::move(it->second);
          Temporary().erase(it);
        }
      }
      if (temp) temp->m_hWnd = nullptr;
    };
  });
}

}  // namespace

// The pointer leads into a vector that grows with nested messages, so use it before sending
// another message, or copy the MSG.
const MSG* AfxGetCurrentMessage() { return t_current.empty() ? nullptr : &t_current.back(); }

// Window procedure of the attached windows. It finds the object by handle, records the message for
// Default and calls the virtual WindowProc. A window whose object has been detached still works,
// with plain default processing.
LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  t_current.push_back(MSG{hwnd, msg, wParam, lParam, 0, {0, 0}, 0});
  const LRESULT r = wnd->WindowProc(msg, wParam, lParam);
  t_current.pop_back();
  // The object is looked up again because a handler may have detached or deleted it during
  // WindowProc. The test compares the pointer without following it, and r is already a local when
  // PostNcDestroy runs.
  if (msg == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
    // The window is gone: the object lets go of it and may delete itself.
    wnd->Detach();
    wnd->m_pfnSuper = nullptr;
    wnd->PostNcDestroy();
  }
  return r;
}

CWnd::~CWnd() {
  // Only an object registered for its handle destroys the window, so a temporary wrapper leaves it
  // alone. m_temporary is tested before the lookup because Attach erases wrappers while holding
  // the mutex that FromHandlePermanent takes.
  if (m_hWnd && !m_temporary && FromHandlePermanent(m_hWnd) == this) {
    HWND h = m_hWnd;
    // This sends the closing messages while the object is being destroyed. Derived parts are
    // already gone by then, so only CWnd's own handlers see them.
    if (::IsWindow(h)) ::DestroyWindow(h);
    // AfxWndProc normally detached the object during WM_NCDESTROY; this covers a handle that is
    // still set, for instance when the window had ceased to exist earlier.
    if (m_hWnd) Detach();
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  std::lock_guard lock(g_mapMutex);
  auto it = Permanent().find(hwnd);
  return it == Permanent().end() ? nullptr : it->second;
}

// Returns the attached object if there is one, else a wrapper shared by later calls for the same
// handle. The wrapper dies when the window is destroyed or when an object is attached to it, so
// callers should not keep the pointer. Null or dead handles give null.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  // The hooks must be in place before a wrapper exists, since the destruction hook is what removes
  // it from the map.
  InstallHooks();
  std::lock_guard lock(g_mapMutex);
  auto it = Permanent().find(hwnd);
  if (it != Permanent().end()) return it->second;
  auto& slot = Temporary()[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
    slot->m_temporary = true;
  }
  return slot.get();
}

// Registers this object for hwnd without touching the window procedure; Subclass does that part.
// It fails for a null handle or when the object already has a window. An earlier entry for the
// same handle is replaced.
BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  InstallHooks();
  std::lock_guard lock(g_mapMutex);
  Permanent()[hwnd] = this;
  // From here on FromHandle returns the attached object, so the wrapper is dropped. Pointers to it
  // that were obtained before become invalid.
  Temporary().erase(hwnd);
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    std::lock_guard lock(g_mapMutex);
    auto it = Permanent().find(h);
    // The entry may by now belong to another object that was attached to the same handle; in that
    // case it stays.
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!::IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  // Here PreSubclassWindow runs before AfxWndProc is installed, so messages it sends still go to
  // the old procedure. In the creation hook the order is the other way round.
  PreSubclassWindow();
  Subclass(this, hwnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  // A missing control gives a null handle, which SubclassWindow rejects through its IsWindow test.
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

// Puts the saved procedure back and returns the handle with the window still alive. With nothing
// saved the procedure stays as it is, and AfxWndProc falls back to DefWindowProcW once the object
// is detached.
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  if (m_pfnSuper) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

LPCWSTR CWnd::AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // One class per combination, named after it as the framework does.
  static std::mutex mutex;
  // The strings are never freed, so a returned class name stays valid for the rest of the run and
  // can be stored or passed on freely.
  static auto* names = new std::unordered_map<std::wstring, std::unique_ptr<std::wstring>>();
  wchar_t buf[96];
  // Equal arguments give an equal name and so share one class. Style 8 with a cursor handle of
  // 0x10003 and no brush or icon gives "Afx:8:10003:0:0".
  swprintf(buf, 96, L"Afx:%x:%lx:%lx:%lx", classStyle, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(cursor)),
           static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(background)),
           static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(icon)));
  std::lock_guard lock(mutex);
  auto& slot = (*names)[buf];
  if (!slot) {
    slot = std::make_unique<std::wstring>(buf);
    WNDCLASSW wc{};
    wc.style = classStyle;
    // The class starts with plain default handling; the creation hook later saves this procedure
    // in m_pfnSuper and installs AfxWndProc over it.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = slot->c_str();
    RegisterClassW(&wc);
  }
  return slot->c_str();
}

// Last chance for a derived class to change the creation data; returning FALSE cancels the
// creation. An override that leaves the class name null should call this version, which fills in a
// class with double clicks and an arrow cursor.
BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU idOrMenu, void* param) {
  InstallHooks();
  // The structure lists its fields in the reverse order of the CreateWindowExW arguments, so cy
  // comes before cx and y before x.
  CREATESTRUCTW cs{param, nullptr, idOrMenu, parent, cy, cx, y, x, static_cast<LONG>(style), windowName, className,
                   exStyle};
  if (!PreCreateWindow(cs)) {
    // An object that deletes itself in PostNcDestroy is released here too, although it never had a
    // window. No member may be used after this call.
    PostNcDestroy();
    return FALSE;
  }
  // Set as late as possible, after PreCreateWindow, so that a window created there is not attached
  // to this object.
  t_creating = this;
  HWND h = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                           cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  // The hook has normally cleared this already. If creation failed before the hook ran, a leftover
  // pointer would be attached to the next window made on this thread.
  t_creating = nullptr;
  return h != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, void* param) {
  // Turns the edges into a size: a rectangle of 10, 20, 110, 70 becomes position 10, 20 with width
  // 100 and height 50. For a child window the menu argument carries the control id.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* param) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// This and the lookups that follow return through FromHandle, so the result may be a temporary
// wrapper, or null when there is no such window.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
CWnd* CWnd::GetOwner() const {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  // A child window has no owner, so its parent is returned in that case.
  return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}
// Despite its name, this index sets the owner of a top-level window rather than its parent; a null
// owner removes the link.
void CWnd::SetOwner(CWnd* owner) { SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner ? owner->m_hWnd : nullptr)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

namespace {
// Clears the remove bits, then sets the add bits, so a bit named in both ends up set. Style 0x5
// with remove 0x1 and add 0x2 becomes 0x6. Returns FALSE when the style would not change, and then
// does not touch the window.
BOOL Modify(HWND h, int index, DWORD remove, DWORD add, UINT flags) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, index));
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  SetWindowLongW(h, index, static_cast<LONG>(changed));
  // Passing SWP_FRAMECHANGED here makes the window recompute its frame for the new style. The
  // added flags keep size, position, z-order and activation as they were, so the zeros are
  // ignored.
  if (flags) ::SetWindowPos(h, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return Modify(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) { return Modify(m_hWnd, GWL_EXSTYLE, remove, add, flags); }

int CWnd::GetClassName(CStringW& out) const {
  wchar_t buf[256];
  const int n = ::GetClassNameW(m_hWnd, buf, 256);
  out = CStringW(buf, n);
  return n;
}

void CWnd::GetWindowText(CStringW& out) const {
  const int len = GetWindowTextLength();
  std::wstring buf(static_cast<std::size_t>(len) + 1, L'\0');
  // The length asked for earlier can be larger than the text really copied, so the string is cut
  // to the count returned here.
  const int n = ::GetWindowTextW(m_hWnd, buf.data(), len + 1);
  out = CStringW(buf.data(), n);
}

void CWnd::GetWindowText(CStringA& out) const {
  CStringW wide;
  GetWindowText(wide);
  out = CStringA(wide);
}

int CWnd::GetDlgItemText(int id, CStringW& out) const {
  CWnd* item = GetDlgItem(id);
  if (!item) {
    // Clears the caller's string so that text from an earlier call is not taken for this item's.
    out.Empty();
    return 0;
  }
  item->GetWindowText(out);
  return out.GetLength();
}

// A RECT has the layout of two POINTs, hence the count of 2. The null window stands for the
// screen.
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2); }

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // The special places come as &wndTop, &wndTopMost, ... (whose handles are the special values),
  // or as those values cast to a pointer.
  HWND after;
  // Tested as a number before anything is dereferenced: -2 is HWND_NOTOPMOST, -1 HWND_TOPMOST, 0
  // HWND_TOP and 1 HWND_BOTTOM. A null insertAfter therefore means the top.
  const auto raw = reinterpret_cast<std::intptr_t>(insertAfter);
  if (raw >= -2 && raw <= 1)
    after = reinterpret_cast<HWND>(raw);
  else
    after = insertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::GetScrollLimit(int bar) const {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(m_hWnd, bar, &si)) return 0;
  // With a page size the last reachable position is below the maximum: range 0 to 99 with page 10
  // gives 90. A page larger than the range gives nMin. Without a page the maximum itself can be
  // reached.
  return si.nPage ? std::max(si.nMin, si.nMax - static_cast<int>(si.nPage) + 1) : si.nMax;
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Hands back a DC obtained from GetDC or GetWindowDC, and must be called on the same window. A DC
// from BeginPaint is ended by EndPaint instead.
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT ps) { return CDC::FromHandle(::BeginPaint(m_hWnd, ps)); }

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A subclassed control keeps its built-in behaviour because its original procedure gets whatever
  // the object does not handle.
  if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
  return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

// Repeats the message with its original parameters, not with values a handler has changed in its
// own arguments. Changes made through a pointer, such as a RECT in lParam, are seen. Outside a
// message it returns 0.
LRESULT CWnd::Default() {
  const MSG* m = AfxGetCurrentMessage();
  return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(msg, wParam, lParam, &result)) result = DefWindowProc(msg, wParam, lParam);
  return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the attached object of each window from the target upwards, until one
// returns TRUE. The stop window is still asked before the walk ends; a null stop lets it run until
// there is no parent. A thread message has no window and returns FALSE at once.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
    CWnd* wnd = FromHandlePermanent(h);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (h == stop) break;
  }
  return FALSE;
}

// Gives a notification that was sent to the parent back to the control it concerns. Only an
// attached object can take it; a control without one leaves the message to the parent.
BOOL CWnd::ReflectLastMsg(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CWnd* wnd = FromHandlePermanent(child);
  return wnd ? wnd->OnChildNotify(msg, wParam, lParam, result) : FALSE;
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(msg, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  // lParam holds the control's handle; it is zero for menu and accelerator commands, which have no
  // control to reflect to.
  if (lParam && ReflectLastMsg(reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, &r)) return TRUE;
  return FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  return hdr && ReflectLastMsg(hdr->hwndFrom, WM_NOTIFY, wParam, lParam, result);
}

void CWnd::EndModalLoop(int result) {
  // Stored before the flag is cleared, as RunModalLoop returns this value once the loop has ended.
  m_nModalResult = result;
  if (m_nFlags & kContinueModal) {
    m_nFlags &= ~kContinueModal;
    // GetMessageW blocks while the queue is empty, so an empty message is posted to wake the loop
    // and let it test the flag.
    PostMessage(WM_NULL);
  }
}

BOOL AfxPreTranslateMessage(MSG* msg);  // CWinApp.cpp

void AfxHookWindowCreate(CWnd* wnd) {
  InstallHooks();
  // The hook clears this when a window takes the object. If the creation may have failed, call
  // AfxUnhookWindowCreate, or the next window on this thread will take it.
  t_creating = wnd;
}
void AfxUnhookWindowCreate() { t_creating = nullptr; }

// Runs a nested message loop until EndModalLoop clears the flag or the window disappears. Members
// are read after each dispatch, so the object must outlive the loop.
int CWnd::RunModalLoop() {
  m_nFlags |= kContinueModal;
  MSG msg;
  while (ContinueModal()) {
    // Zero means WM_QUIT, which has now been taken from the queue. It is posted again so that the
    // outer loop ends as well, and -1 tells the caller that the modal loop was cut short.
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return -1;
    }
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    // A window destroyed without EndModalLoop would leave the flag set and the loop waiting for
    // good.
    if (!::IsWindow(m_hWnd)) break;
  }
  return m_nModalResult;
}

// Default handlers: the default processing of the current message.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
// The parameters are unnamed because Default works from the recorded message. An override that
// calls the base version with other values does not change what the default processing sees.
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnDeadChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
// Owner-drawn menu items go to the menu's own object.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
  if (dis && dis->CtlType == ODT_MENU) {
    // For a menu item hwndItem carries the menu handle, not a window. Only an attached CMenu is
    // asked, since a temporary wrapper has no drawing code of its own.
    if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(dis->hwndItem))) {
      menu->DrawItem(dis);
      return;
    }
  }
  Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) {
  if (mis && mis->CtlType == ODT_MENU) {
    // Unlike the drawing message, this one does not carry the menu handle, so the menu is found
    // from the item id. If no attached menu is found, the default processing answers.
    if (CMenu* menu = CMenu::FromHandlePermanent(platform::win::MenuOfTrackedItem(mis->itemID))) {
      menu->MeasureItem(mis);
      return;
    }
  }
  Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSetFont(CFont*, BOOL) { Default(); }
HFONT CWnd::OnGetFont() { return reinterpret_cast<HFONT>(Default()); }
BOOL CWnd::OnSetText(LPCWSTR) { return static_cast<BOOL>(Default()); }
HICON CWnd::OnSetIcon(BOOL, HICON) { return reinterpret_cast<HICON>(Default()); }
void CWnd::OnPrint(CDC*, UINT) { Default(); }
void CWnd::OnPrintClient(CDC*, UINT) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnUnInitMenuPopup(CMenu*, UINT) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }

namespace {
// The casts to SHORT keep the sign, which is needed for points left of or above the origin:
// 0x0014FFF6 gives x -10 and y 20.
CPoint PointOf(LPARAM lp) {
  return CPoint(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))),
                static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp))));
}
UINT KeyRepeat(LPARAM lp) { return static_cast<UINT>(lp & 0xFFFF); }
// The upper half of lParam, with the scan code in its low byte: 0x001E0001 gives flags 0x1E, while
// KeyRepeat gives 1.
UINT KeyFlags(LPARAM lp) { return static_cast<UINT>((lp >> 16) & 0xFFFF); }
}  // namespace

// Unpacks a message and calls its handler. TRUE means that it is finished and *result is the
// answer; FALSE makes WindowProc run DefWindowProc. Cases whose base handler only calls Default
// still return TRUE, as the default processing has then been done and must not run twice.
BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT& r = *result;
  r = 0;
  if (IsCtlColorMessage(msg)) {
    HWND ctl = reinterpret_cast<HWND>(lParam);
    // The control may choose its own colours first. The comparison stops a window that receives
    // its own colour message from reflecting it to itself.
    if (ctl != m_hWnd && ReflectLastMsg(ctl, msg, wParam, lParam, &r)) return TRUE;
    // The last argument counts from the message box type: WM_CTLCOLOREDIT gives 1 and
    // WM_CTLCOLORSTATIC gives 6.
    r = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(ctl),
                                             msg - WM_CTLCOLORMSGBOX));
    return TRUE;
  }
  switch (msg) {
    case WM_CREATE: r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCDESTROY: OnNcDestroy(); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return TRUE;
    // A position can be negative, so both halves are read as signed, unlike the width and height
    // of WM_SIZE.
    case WM_MOVE: OnMove(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))), static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))); return TRUE;
    // The handler changes the rectangle in place, and TRUE reports the message as processed
    // whatever Default returned.
    case WM_SIZING: OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); r = TRUE; return TRUE;
    case WM_MOVING: OnMoving(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); r = TRUE; return TRUE;
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); return TRUE;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0);
      return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return TRUE;
    case WM_NCPAINT: OnNcPaint(); return TRUE;
    case WM_NCCALCSIZE: OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return TRUE;
    case WM_NCHITTEST: r = OnNcHitTest(PointOf(lParam)); return TRUE;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_NCLBUTTONUP: OnNcLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_NCMOUSEMOVE: OnNcMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MBUTTONDOWN: OnMButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MBUTTONUP: OnMButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MBUTTONDBLCLK: OnMButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MOUSEWHEEL:
      // The wheel distance is signed: an upper half of 0xFF88 is -120, one notch towards the user.
      r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
      return TRUE;
    case WM_MOUSEHOVER: OnMouseHover(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam))); return TRUE;
    case WM_SETCURSOR:
      r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                      HIWORD(static_cast<std::uintptr_t>(lParam)));
      return TRUE;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_DEADCHAR: OnDeadChar(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_SYSKEYDOWN: OnSysKeyDown(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_SYSKEYUP: OnSysKeyUp(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_SYSCHAR: OnSysChar(static_cast<UINT>(wParam), KeyRepeat(lParam), KeyFlags(lParam)); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;
    case WM_GETDLGCODE: r = OnGetDlgCode(); return TRUE;
    // When the menu is asked for from the keyboard, lParam is -1 and the point arrives as (-1,
    // -1).
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam)); return TRUE;
    case WM_NCCREATE: r = OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;
    case WM_NCRBUTTONDOWN: OnNcRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return TRUE;
    case WM_SETFONT:
      OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)));
      return TRUE;
    case WM_GETFONT: r = reinterpret_cast<LRESULT>(OnGetFont()); return TRUE;
    case WM_SETTEXT: r = OnSetText(reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case WM_SETICON: r = reinterpret_cast<LRESULT>(OnSetIcon(static_cast<BOOL>(wParam), reinterpret_cast<HICON>(lParam))); return TRUE;
    case WM_PRINT: OnPrint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam)); return TRUE;
    case WM_PRINTCLIENT: OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam)); return TRUE;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                      HIWORD(static_cast<std::uintptr_t>(lParam)));
      return TRUE;
    case WM_UNINITMENUPOPUP:
      OnUnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), static_cast<UINT>(lParam));
      return TRUE;
    case WM_QUERYENDSESSION: r = OnQueryEndSession(); return TRUE;
    case WM_ENDSESSION: OnEndSession(static_cast<BOOL>(wParam)); return TRUE;
    case WM_COPYDATA:
      r = OnCopyData(FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (OnCommand(wParam, lParam)) return TRUE;
      // An unclaimed command goes on to DefWindowProc, so a subclassed window's original procedure
      // still receives it.
      return FALSE;
    case WM_NOTIFY: {
      LRESULT nr = 0;
      if (OnNotify(wParam, lParam, &nr)) {
        r = nr;
        return TRUE;
      }
      return FALSE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // Null for the window's own scroll bars, which send no handle; these skip the reflection,
      // and the handler gets a null sb.
      HWND bar = reinterpret_cast<HWND>(lParam);
      if (bar && ReflectLastMsg(bar, msg, wParam, lParam, &r)) return TRUE;
      auto* sb = reinterpret_cast<CScrollBar*>(FromHandle(bar));
      // The position in the upper half of wParam has just 16 bits, so a handler with a longer
      // range has to ask GetScrollInfo.
      if (msg == WM_HSCROLL)
        OnHScroll(LOWORD(wParam), HIWORD(wParam), sb);
      else
        OnVScroll(LOWORD(wParam), HIWORD(wParam), sb);
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
      // Menu items skip the reflection because hwndItem is then a menu handle. For a control, its
      // own object is asked first and the parent's OnDrawItem is the fallback.
      if (dis && dis->CtlType != ODT_MENU && ReflectLastMsg(dis->hwndItem, msg, wParam, lParam, &r)) {
        r = TRUE;
        return TRUE;
      }
      OnDrawItem(static_cast<int>(wParam), dis);
      r = TRUE;
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
      if (mis && mis->CtlType != ODT_MENU) {
        // This message names the control by id alone, so its window is looked up among the
        // children before it can be reflected.
        HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
        if (item && ReflectLastMsg(item, msg, wParam, lParam, &r)) {
          r = TRUE;
          return TRUE;
        }
      }
      OnMeasureItem(static_cast<int>(wParam), mis);
      r = TRUE;
      return TRUE;
    }
    // Messages without a case here, registered or private ones included, go to DefWindowProc
    // unless an override takes them.
    default: return FALSE;
  }
}
