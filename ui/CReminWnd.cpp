#include "ui/CReminWnd.h"

#include <algorithm>
#include <memory>

#include "core/AstroContextHelpers.h"
#include "core/IAtRdApiManage.h"
#include "core/IAtRdTimeInfo.h"
#include "core/IProcessSendMegMgr.h"
#include "core/StringHelpers.h"
#include "core/commands/CommandCodes.h"
#include "online/IPlayer.h"
#include "ui/CAtRdDateInfoDlg.h"
#include "ui/CReminWndTemplate.h"
#include "ui/CalendarCover.h"
#include "ui/ReminderRows.h"
#include "ui/SidePanelLook.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kHostDialogName = L"CParvelCalendarDlg";
constexpr const wchar_t* kTitle = L"提醒";
constexpr const wchar_t* kNotLoggedIn = L"请登录再使用该功能！";
constexpr const wchar_t* kAskDelete = L"确定要删除这条提醒吗？";
constexpr const char* kCalendarView = "CAlmanaWndView";
// The status line's band is erased to the right edge; its text wraps within 10..200 on two lines.
constexpr int kStatusLeft = 10, kStatusTop = 50, kStatusRight = 200, kStatusBottom = 80;
constexpr int kFontHeight = -13;
constexpr int kStatusFontHeight = 12;
constexpr int kListBottomIn = 2;
constexpr int kQueryCodes[] = {0, 105, 106, 107};  // by filter

void* RowData(std::int32_t code) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(code)); }

// The calendar window's panel 2.
constexpr ui::SidePanelSpec kSpec{L"CReminWnd", ui::IDC_REMINDER_ADD, 2, kListBottomIn, L"关闭提醒栏", L"展开提醒栏", false};

}  // namespace

CReminWnd::CReminWnd(CWnd* parent) : SidePanelWnd(ui::IDD_REMINDERS, parent, kSpec, kRecent) {}

CReminWnd::~CReminWnd() {
  m_exchanges.Close();
  if (m_hWnd) DestroyWindow();
}

BOOL CReminWnd::OnInitDialog() {
  const LOGFONTW font = ui::SongFont(kFontHeight, FW_NORMAL);
  m_normalFont.DeleteObject();
  m_normalFont.CreateFontIndirect(&font);
  ui::InitSkinnedWindow(*this);
  m_pParent = GetParent();
  m_pCalendarWnd = ui::CalendarWindow();
  m_exchanges.SetNotifyWindow(m_hWnd);
  SetUpControls();
  DrawForeground(FALSE);
  IAstroContext* context = GetAppContext();
  if (!context || context->GetAtRdApiManage(&m_pToolApi) != 1 || !m_pToolApi) {
    m_pToolApi = nullptr;
    ui::TellUser(m_pCalendarWnd, L"╮(╯▽╰)╭ He's Dead, Jim!", L"错误");
    return FALSE;
  }
  return TRUE;
}

void CReminWnd::SetUpControls() {
  SetUpArrowAndFilters({L"显示生日纪念日近30天提醒、未过期全部备注", L"显示近7天全部提醒", L"显示过期提醒"});
  m_add.SubclassDlgItem(ui::IDC_REMINDER_ADD, this);
  ui::StylePanelButton(m_add, GetMemoryDC(), L"添加提醒");
  CreateList(0x0B1846, 0x1C3284);
}

IPlayer* CReminWnd::Player() {
  IPlayer* player = nullptr;
  IAstroContext* context = GetAppContext();
  return context && context->GetPlayer(&player) == 1 ? player : nullptr;
}

bool CReminWnd::IsAccountLogin(IPlayer* player) {
  return player && player->GetLoginState() != 0 && player->GetLoginType() == 0;
}

const wchar_t* CReminWnd::StatusText(IPlayer* player) {
  if (!player || player->GetLoginState() == 0) return L"网络获取数据失败！！！！！！！";
  if (player->GetLoginType() != 0) return L"尚未登录，无法使用该功能，请登录！！！！！！！";
  return L"";
}

void CReminWnd::DrawStatusLine() {
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  RECT band;
  GetClientRect(&band);
  // A collapsed panel is its header alone: the line waits until the panel grows again.
  if (band.bottom <= kStatusTop) return;
  m_bStatusLinePending = false;
  band = RECT{kStatusLeft, kStatusTop, band.right, kStatusBottom};
  EraseRect(band);
  const wchar_t* text = StatusText(Player());
  if (!*text) return;
  LOGFONTW lf{};
  m_normalFont.GetLogFont(&lf);
  lf.lfHeight = kStatusFontHeight;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
  // The not-signed-in text is wider than its rectangle: it wraps onto the band's second line
  // instead of running out of the panel.
  RECT r{kStatusLeft, kStatusTop, std::min(static_cast<int>(band.right), kStatusRight), kStatusBottom};
  dc->DrawText(text, &r, DT_WORDBREAK);
  dc->SetTextColor(oldColour);
  dc->SelectObject(old);
  InvalidateRect(&band, TRUE);
}

void CReminWnd::AskForStatusLine() {
  m_bStatusLinePending = true;
  RECT client;
  GetClientRect(&client);
  if (client.bottom <= kStatusTop) return;
  RECT band{kStatusLeft, kStatusTop, client.right, kStatusBottom};
  InvalidateRect(&band, FALSE);
}

void CReminWnd::OnPaint() {
  if (m_bStatusLinePending) DrawStatusLine();
  SidePanelWnd::OnPaint();
}

void CReminWnd::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  dc->SetBkMode(TRANSPARENT);
  dc->SetStretchBltMode(COLORONCOLOR);
  AskForStatusLine();
  RECT client;
  GetClientRect(&client);
  ui::DrawPanelHeading(*dc, &m_boldFont, kTitle, client.right);
}

IAtRdTimeInfo* CReminWnd::TimeInfo() const { return m_pToolApi ? m_pToolApi->GetTimeInfo() : nullptr; }

void CReminWnd::Refresh() {
  // A failed account login (offline) still shows the list; its load then finds nothing.
  IPlayer* player = Player();
  if (!player || player->GetLoginType() != 0) {
    m_list.ShowWindow(SW_HIDE);
    return;
  }
  m_list.ShowWindow(SW_SHOW);
  IAtRdTimeInfo* reminders = TimeInfo();
  const int code = kQueryCodes[m_filter];
  if (!reminders) return;
  m_exchanges.Run([this, reminders, code]() -> ui::ExchangeQueue::Finish {
    auto loaded = std::make_shared<std::vector<AtRdDateInfo>>();
    // A failed download leaves what arrived before the failure.
    reminders->GetReminders(*loaded, code);
    return [this, loaded] {
      m_records = std::move(*loaded);
      RebuildRows();
    };
  });
}

void CReminWnd::RebuildRows() {
  m_list.DeleteAllItem();
  for (const AtRdDateInfo& record : m_records) {
    const auto text = ui::ReminderRowText(record);
    if (!text) continue;
    const int row = m_list.AddString(text->c_str(), FALSE);
    m_list.SetDataPtr(row, RowData(record.m_iAutoCode));
    m_list.SetTextClor(row, ui::ReminderRowColour(record.m_iToToDay));
  }
  m_list.SetInitBar();
}

void CReminWnd::EndChange(bool succeeded, const wchar_t* failureText, std::int32_t deletedCode) {
  if (!succeeded) {
    ui::TellUser(m_pCalendarWnd, failureText, L"错误");
    return;
  }
  if (deletedCode < 0) {
    Refresh();
  } else {
    // The row is found by its code, wherever loads and questions have put it meanwhile.
    const int row = m_list.FindByDataPtr(RowData(deletedCode));
    if (row >= 0) m_list.DeleteItem(row);
  }
  SendRefreshNotice();
}

INT_PTR CReminWnd::RunReminderDialog(CWnd* parent, bool edit, int page, const AtRdDateInfo& input,
                                     AtRdDateInfo& result) {
  CAtRdDateInfoDlg dialog(parent);
  dialog.m_bEditMode = edit;
  dialog.m_nPage = page;
  if (edit) dialog.m_input = input;
  const INT_PTR answer = dialog.DoModal();
  if (answer == IDOK) result = dialog.m_result;
  return answer;
}

void CReminWnd::OnAdd() {
  if (!IsAccountLogin(Player())) {
    ui::TellUser(m_pCalendarWnd, kNotLoggedIn, L"提示");
    return;
  }
  if (m_pToolApi) {
    ui::ShowCalendarCover(FALSE);
    AtRdDateInfo record;
    if (RunReminderDialog(CWnd::FromHandle(FindWndHelper(kHostDialogName)), false, 0, AtRdDateInfo{}, record) == IDOK) {
      m_exchanges.Run([this, reminders = TimeInfo(), record]() -> ui::ExchangeQueue::Finish {
        const bool added = reminders && reminders->AddReminder(record) != 0;
        return [this, added] { EndChange(added, L"插入数据失败"); };
      });
    }
  }
  ui::ShowCalendarCover(TRUE);
}

void CReminWnd::ModifyReminder(std::int32_t code) {
  if (!m_pToolApi || code < 0) return;
  AtRdDateInfo record;
  bool found = false;
  for (const AtRdDateInfo& r : m_records)
    if (r.m_iAutoCode == code) {
      record = r;
      found = true;
      break;
    }
  if (!found) return;
  AtRdDateInfo changed;
  if (RunReminderDialog(this, true, record.m_iSubjectType - 6, record, changed) != IDOK) return;
  m_exchanges.Run([this, reminders = TimeInfo(), changed]() -> ui::ExchangeQueue::Finish {
    const bool updated = reminders && reminders->UpdateReminder(changed);
    return [this, updated] { EndChange(updated, L"操作失败"); };
  });
}

void CReminWnd::DeleteReminder(std::int32_t code) {
  if (!m_pToolApi || code < 0) return;
  if (!ui::AskUser(m_pCalendarWnd, kAskDelete, L"提示")) return;
  m_exchanges.Run([this, reminders = TimeInfo(), code]() -> ui::ExchangeQueue::Finish {
    const bool deleted = reminders && reminders->DeleteReminder(code);
    return [this, deleted, code] { EndChange(deleted, L"╮(╯▽╰)╭ 奇怪, 删不掉~", code); };
  });
}

void CReminWnd::SendRefreshNotice() {
  IProcessSendMegMgr* messenger = nullptr;
  IAstroContext* context = GetAppContext();
  if (context && context->GetProcessSendMegMgr(&messenger) == 1 && messenger)
    messenger->Send(CMD_REFRESH_CALENDAR_VIEW, WideToAnsiStr(ui::kRefreshCalendarText), kCalendarView);
}

void CReminWnd::ShowContent(BOOL expanded) {
  m_list.ShowWindow(expanded ? SW_SHOW : SW_HIDE);
  SidePanelWnd::ShowContent(expanded);
  Invalidate(TRUE);
}

LRESULT CReminWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ui::UM_ITEM_CHOSEN:
      return 0;
    case ui::UM_ITEM_DELETE:
      DeleteReminder(static_cast<std::int32_t>(lParam));
      return 0;
    case ui::UM_ITEM_MODIFY:
      ModifyReminder(static_cast<std::int32_t>(lParam));
      return 0;
    case ui::UM_EXCHANGE_DONE:
      m_exchanges.RunFinished();
      return 0;
    case ui::UM_DATE_CHANGED:
      if (wParam == ui::kDateChangedAll) {
        m_collapse.ShowWindow(SW_SHOW);
        ShowExpandedControls(m_bExpanded);
        AskForStatusLine();
        Refresh();
      } else if (wParam & ui::kDateChangedDay) {
        if (m_pToolApi) m_pToolApi->ReservedOperation();
        Refresh();
      }
      return 0;
    default:
      return SidePanelWnd::WindowProc(msg, wParam, lParam);
  }
}

void CReminWnd::OnDestroy() {
  m_exchanges.Close();
  SidePanelWnd::OnDestroy();
}
