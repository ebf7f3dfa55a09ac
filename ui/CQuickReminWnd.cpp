/*
 * Runs the quick-note panel by keeping three things in step: the note store, the vector of loaded
 * notes and the list rows. Refresh fills the vector from the store and the list from the vector,
 * while adding, changing and deleting go to the store first and touch the other two only when it
 * succeeds. Requests from the list and the pop-up arrive in WindowProc with a note id, which is
 * looked up under the note lock. Message boxes are opened with that lock released, because it is
 * not recursive and a box can let further messages in.
 */
#include "ui/CQuickReminWnd.h"

#include <cstdint>
#include <cstdio>

#include "core/AstroContextHelpers.h"
#include "core/IAtRdApiManage.h"
#include "core/StringHelpers.h"
#include "online/IServer.h"
#include "platform/win/WinKeys.h"
#include "ui/CQuickReminWndTemplate.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/LocalTime.h"
#include "ui/QuickNoteText.h"
#include "ui/SidePanelLook.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kInputPicture = L"/Image/Normal/Parvel/输入框.png";
constexpr const wchar_t* kAddPicture = L"/Parvel/增.png";
constexpr const wchar_t* kTip = L"新增速记";
constexpr const wchar_t* kFailed = L"╮(╯▽╰)╭ 奇怪, 出错了~";
constexpr const wchar_t* kChangeFailed = L"╮(╯▽╰)╭ 奇怪, 出错了, 请重试";
constexpr const wchar_t* kAskDelete = L"确定要删除这条速记吗？";
constexpr const wchar_t* kTitle = L"速记";
constexpr COLORREF kInputText = 0x0B1846;
constexpr COLORREF kPopupTitle = 0x0B1846;
constexpr int kInputCaps = 8;
constexpr int kFontHeight = -13;
constexpr int kAddFontHeight = -12;
constexpr int kPopupGap = 3;

// The id itself is stored as the pointer's value and must never be dereferenced. FindByDataPtr
// finds a row again because the same id gives the same value.
void* RowData(std::int32_t id) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }

std::int32_t IdOf(LPARAM lParam) { return static_cast<std::int32_t>(lParam); }

// Moves a template control into another window, its template position now taken in that window.
void ReparentKeepingPosition(CWnd& control, CWnd& into, CWnd& from) {
  RECT r;
  control.GetWindowRect(&r);
  from.ScreenToClient(&r);
  control.SetParent(&into);
  control.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The calendar window's panel 3.
constexpr ui::SidePanelSpec kSpec{L"CQuickReminWnd", ui::IDC_NOTE_ADD, 3, 0, L"关闭速记栏", L"展开速记栏", true};

}  // namespace

CQuickReminWnd::CQuickReminWnd(CWnd* parent) : SidePanelWnd(ui::IDD_QUICK_NOTES, parent, kSpec, kAll) {}

CQuickReminWnd::~CQuickReminWnd() {
  if (m_popup.m_hWnd) m_popup.DestroyWindow();
  if (m_hWnd) DestroyWindow();
  // The picture goes after the windows: m_input was handed this same pointer as its background
  // image.
  skindraw::Replace(m_pInputBackground, nullptr);
}

BOOL CQuickReminWnd::OnInitDialog() {
  // DeleteObject before each creation lets this run again for a window created anew, since a CFont
  // can hold only one font. The fonts come before the skin because DrawForeground uses m_boldFont.
  const LOGFONTW normal = ui::SongFont(kFontHeight, FW_NORMAL), bold = ui::SongFont(kFontHeight, FW_BOLD);
  m_normalFont.DeleteObject();
  m_normalFont.CreateFontIndirect(&normal);
  m_boldFont.DeleteObject();
  m_boldFont.CreateFontIndirect(&bold);
  ui::InitSkinnedWindow(*this);
  m_pParent = GetParent();
  m_pCalendarWnd = ui::CalendarWindow();
  // If a link of this chain is missing, m_pNotes stays null and the panel still opens; the methods
  // that use the store test it first.
  if (IAstroContext* context = GetAppContext(); context && context->GetAtRdApiManage(&m_pToolApi) == 1 && m_pToolApi)
    m_pNotes = m_pToolApi->GetStenography();
  SetUpControls();
  DrawForeground(FALSE);
  return TRUE;
}

void CQuickReminWnd::SetUpControls() {
  SetUpArrowAndFilters({L"显示全部速记", L"显示当日速记", L"显示本周速记"});
  CDC* surface = GetMemoryDC();

  m_input.SubclassDlgItem(ui::IDC_NOTE_INPUT, this);
  m_add.SubclassDlgItem(ui::IDC_NOTE_ADD, this);
  // Both controls must be subclassed by now: SubclassDlgItem looks only among the dialog's own
  // children, and the button stops being one here. Its template x of 51 units then counts from the
  // edit's left, so it lies at about 37 + 51 = 88 to 99 in the panel, just inside the edit's end
  // at 100.
  ReparentKeepingPosition(m_add, m_input, *this);
  m_add.SetPic(kAddPicture, kAddPicture, kAddPicture, kAddPicture);
  m_add.QuiteTransparent(true);
  m_add.SetTextFont(ui::SongFont(kAddFontHeight, FW_NORMAL));
  m_add.SetTextColor(RGB(255, 255, 255));
  m_add.SetAutoSize(1);
  m_add.SetToolTip(kTip);
  skindraw::Replace(m_pInputBackground, ui::LoadPicture(kInputPicture));
  m_input.SetTextColor(kInputText);
  m_input.SetTextMargin(5, 4, 20, -1);
  m_input.SetBkDC(surface);
  m_input.SetBackgroundImage(m_pInputBackground, kInputCaps, kInputCaps);
  m_input.SetTipMsg(kTip);
  m_input.LinkCommand(this);

  CreateList(RGB(255, 255, 255), 0x1C3284);

  m_popup.m_titleColour = kPopupTitle;
  // The pop-up only borrows the font. m_boldFont belongs to the base class, so it is destroyed
  // after the m_popup member.
  m_popup.m_pTitleFont = &m_boldFont;
}

void CQuickReminWnd::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  RECT client;
  GetClientRect(&client);
  ui::DrawPanelHeading(*dc, &m_boldFont, kTitle, client.right);
}

BOOL CQuickReminWnd::PreTranslateMessage(MSG* msg) {
  // Only Return typed in the input is taken. TRUE ends the message here, so it reaches neither the
  // edit nor the dialog's default-button handling.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_input.m_hWnd && msg->hwnd == m_input.m_hWnd) {
    m_add.SetFocus();
    OnAdd();
    return TRUE;
  }
  return SidePanelWnd::PreTranslateMessage(msg);
}

DateInfo CQuickReminWnd::ReferenceDate() const {
  IServer* server = nullptr;
  DateInfo date;
  if (IAstroContext* context = GetAppContext();
      context && context->GetServer(&server) == 1 && server && server->GetServerDate(&date) != 0)
    return date;
  return ui::LocalDateTime();
}

void CQuickReminWnd::Refresh() {
  std::lock_guard guard(m_noteLock);
  if (!m_pNotes) return;
  // Without a store the old rows stay; with one, the vector is emptied first, so a GetNotes that
  // throws cannot leave earlier notes mixed in.
  m_notes.clear();
  try {
    m_pNotes->GetNotes(ReferenceDate(), m_filter, m_notes);
  } catch (...) {
    // A failing store shows what it gave before it failed.
  }
  m_list.DeleteAllItem();
  for (const StenographyNote& note : m_notes) {
    const int row = m_list.AddString(AnsiToWideStr(note.content).c_str(), FALSE);
    m_list.SetDataPtr(row, RowData(note.id));
  }
  m_list.SetInitBar();
}

// Call with m_noteLock held. The pointer goes into m_notes, so it is good only until the next
// insertion, erasure or reload.
StenographyNote* CQuickReminWnd::FindNote(std::int32_t id) {
  for (StenographyNote& note : m_notes)
    if (note.id == id) return &note;
  return nullptr;
}

void CQuickReminWnd::ShowExpandedControls(bool show) {
  SidePanelWnd::ShowExpandedControls(show);
  m_input.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CQuickReminWnd::OnFilterChosen() {
  if (m_popup.m_hWnd) m_popup.DestroyWindow();
}

void CQuickReminWnd::OnAdd() {
  if (!m_pNotes) return;
  CStringW text;
  m_input.GetWindowText(text);
  if (const wchar_t* refusal = ui::QuickNoteRefusal(std::wstring(text.GetString()), kTip)) {
    ui::TellUser(m_pCalendarWnd, refusal, L"提示");
    m_input.SetFocus();
    return;
  }
  StenographyNote note;
  // This is the date Refresh filters by, so the new note is appended without a reload.
  note.date = ReferenceDate();
  note.content = WideToAnsiStr(text.GetString());
  {
    // The inner block ends the lock before the failure box opens. A negative id means the store
    // refused the note, and then neither vector nor list has changed.
    std::lock_guard guard(m_noteLock);
    note.id = m_pNotes->AddNote(note);
    if (note.id >= 0) {
      m_notes.push_back(note);
      const int row = m_list.AddString(text, TRUE);
      m_list.SetDataPtr(row, RowData(note.id));
      m_input.SetTipMsg(kTip);
      return;
    }
  }
  ui::TellUser(m_pCalendarWnd, kFailed, L"错误");
}

LRESULT CQuickReminWnd::DeleteNote(std::int32_t id) {
  if (!m_pNotes || id <= 0) return 0;
  // The question runs a message loop of its own: the note is looked up by its id afterwards.
  if (!ui::AskUser(m_pCalendarWnd, kAskDelete, L"提示")) return 0;
  {
    std::lock_guard guard(m_noteLock);
    StenographyNote doomed;
    doomed.id = id;
    if (m_pNotes->DeleteNote(doomed)) {
      if (m_popup.m_hWnd && m_popup.NoteId() == id) m_popup.DestroyWindow();
      // The pointer's distance from data() is the index to erase: 2 for the third note. The note
      // may be gone already if a reload ran while the question was open, hence the test here and
      // the one on the row.
      if (StenographyNote* note = FindNote(id)) m_notes.erase(m_notes.begin() + (note - m_notes.data()));
      const int row = m_list.FindByDataPtr(RowData(id));
      if (row >= 0) m_list.DeleteItem(row);
      return 0;
    }
  }
  ui::TellUser(m_pCalendarWnd, kFailed, L"错误");
  return 0;
}

// Returns 1 when nothing is left to save (no valid id, unchanged text, or a successful update) and
// 0 when the text was refused or could not be stored.
LRESULT CQuickReminWnd::ChangeNote(std::int32_t id) {
  if (id <= 0) return 1;
  if (!m_pNotes) return 0;
  const CStringW text = m_popup.ReadText();
  if (const wchar_t* refusal = ui::QuickNoteRefusal(std::wstring(text.GetString()), kTip)) {
    ui::TellUser(m_pCalendarWnd, refusal, L"提示");
    return 0;
  }
  const std::string content = WideToAnsiStr(text.GetString());
  {
    std::lock_guard guard(m_noteLock);
    StenographyNote* shown = FindNote(id);
    if (shown && shown->content == content) return 1;
    StenographyNote changed = shown ? *shown : StenographyNote{};
    changed.id = id;
    changed.content = content;
    if (m_pNotes->UpdateNote(changed)) {
      if (shown) shown->content = content;
      const int row = m_list.FindByDataPtr(RowData(id));
      if (row >= 0) m_list.SetItemString(row, text, TRUE);
      return 1;
    }
  }
  ui::TellUser(m_pCalendarWnd, kChangeFailed, L"错误");
  return 0;
}

void CQuickReminWnd::ShowInPopup(const StenographyNote& note) {
  wchar_t title[64];
  std::swprintf(title, 64, L"速记详情 %04d-%02d-%02d", note.date.year, note.date.month, note.date.day);
  m_popup.SetTitle(title);
  m_popup.SetText(AnsiToWideStr(note.content).c_str());
  m_popup.SetNoteId(note.id);
}

void CQuickReminWnd::OpenNote(std::int32_t id) {
  StenographyNote note;
  {
    std::lock_guard guard(m_noteLock);
    const StenographyNote* found = FindNote(id);
    if (!found) return;
    // A copy, because creating the pop-up happens outside the lock and a reload meanwhile would
    // leave a pointer dangling.
    note = *found;
  }
  if (!m_popup.m_hWnd) {
    m_popup.SetOwner(this);
    if (!m_popup.Create(ui::IDD_NOTE_POPUP, nullptr)) return;
    RECT panel, popup;
    GetWindowRect(&panel);
    m_popup.GetWindowRect(&popup);
    const int width = popup.right - popup.left;
    // The first choice is left of the panel; the gap is chosen so that a flip lands just right of
    // it. With the panel at 50, 278 wide, and a pop-up 200 wide, x is -153; left of a monitor
    // starting at 0 it becomes -153 + 200 + 284 = 331, which is 50 + 278 + 3.
    m_popup.PlaceNear(POINT{panel.left - width - kPopupGap, panel.top}, (panel.right - panel.left) + 2 * kPopupGap);
    m_popup.ShowWindow(SW_SHOW);
    m_popup.SetFocus();
  }
  ShowInPopup(note);
}

LRESULT CQuickReminWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ui::UM_ITEM_CHOSEN:
      // Choosing a row only updates a pop-up that is already open; opening one takes
      // UM_ITEM_MODIFY.
      if (m_popup.m_hWnd) {
        std::lock_guard guard(m_noteLock);
        if (const StenographyNote* note = FindNote(IdOf(lParam))) ShowInPopup(*note);
      }
      return 0;
    case ui::UM_ITEM_DELETE:
    case ui::UM_NOTE_DELETE:
      return DeleteNote(IdOf(lParam));
    case ui::UM_ITEM_MODIFY:
      OpenNote(IdOf(lParam));
      return 0;
    case ui::UM_NOTE_MODIFY:
      return ChangeNote(IdOf(lParam));
    case ui::UM_DATE_CHANGED:
      if (wParam == ui::kDateChangedAll) {
        if (m_pNotes) {
          m_pNotes->ResetDb();
          Refresh();
        }
        m_collapse.ShowWindow(SW_SHOW);
        ShowExpandedControls(m_bExpanded);
      } else if ((wParam & ui::kDateChangedDay) && m_filter != kAll) {
        Refresh();
      }
      return 0;
    default:
      return SidePanelWnd::WindowProc(msg, wParam, lParam);
  }
}

void CQuickReminWnd::OnDestroy() {
  // The pop-up is created with a null parent, not as a child of the panel, so it is closed
  // explicitly, before the base class's own clean-up.
  if (m_popup.m_hWnd) m_popup.DestroyWindow();
  SidePanelWnd::OnDestroy();
}
