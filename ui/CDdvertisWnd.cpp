#include "ui/CDdvertisWnd.h"

#include "calendar/LunarCalendar.h"
#include "core/AstroContextHelpers.h"
#include "core/StringHelpers.h"
#include "core/commands/IAstroApiFacader.h"
#include "core/commands/YunShiParam.h"
#include "online/IServer.h"
#include "platform/win/WindowDc.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"
#include "ui/WebAddress.h"

namespace {

using namespace ui;
constexpr const wchar_t* kRegisteredName = L"CDdvertisWnd";
constexpr std::uint32_t CMD_GET_FLOW_LUCKY = 5025;
constexpr std::int32_t kLinkSource = 301;
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr const wchar_t* kClosePicture = L"/Parvel/关闭.png";

// 9 points at the screen's resolution (a positive height).
LOGFONTW StripFont(int weight) { return SongFont(PointsToPixels(9), weight); }

}  // namespace

int NominalAge(const DateInfo& date, const PeopleInfo& person) {
  const DateInfo today = SolarToLunar(DateInfo(date.year, date.month, date.day));
  const DateInfo birth = SolarToLunar(DateInfo(person.iYear, person.iMonth, person.iDay, person.iHour, 0, false));
  return today.year - birth.year + 1;
}

void LuckGuideThreadProc(HWND window, std::uint32_t request, const DateInfo& date, const PeopleInfo& person) {
  CDdvertisWnd::Answer answer;
  answer.request = request;
  answer.asked = ui::OwnerDay(date, person);
  IAstroContext* context = GetAppContext();
  if (!context) return;
  YunShiParam param;
  param.dateInfo = date;
  param.pepInfo = person;
  IAstroApiFacader* facade = nullptr;
  if (context->GetSessionApiMgr(&facade) && facade)
    answer.luckOk = facade->CallServer(CMD_GET_FLOW_LUCKY, &param, &answer.luck);
  IServer* server = nullptr;
  if (!context->GetServer(&server) || !server) return;
  SuggestLinkQuery query;
  query.iSour = kLinkSource;
  query.iOld = NominalAge(date, person);
  query.sSex = person.sSex;
  answer.linkOk = server->GetSuggestLink(query, &answer.link.stitle, &answer.link.surl) != 0;
  ::SendMessageW(window, ui::UM_DATA_READY, 0, reinterpret_cast<LPARAM>(&answer));
}

CDdvertisWnd::CDdvertisWnd(CWnd* parent) : CBaseParentWnd(ui::IDD_LUCK_GUIDE, parent) {}

CDdvertisWnd::~CDdvertisWnd() { UnregisterPanelHelper(m_pSkinInfo, kRegisteredName); }

void CDdvertisWnd::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

BOOL CDdvertisWnd::OnInitDialog() {
  ui::InitSkinnedWindow(*this);
  m_pParentWnd = GetParent();
  PrepareControls();
  return TRUE;
}

void CDdvertisWnd::PrepareControls() {
  const LOGFONTW text = StripFont(FW_NORMAL), bold = StripFont(FW_BOLD);
  m_title.SubclassDlgItem(IDC_LUCK_TITLE, this);
  m_title.SetTextFont(bold);
  m_title.SetTextColor(kTextColour);
  for (auto [label, id] : {std::pair{&m_number, IDC_LUCK_NUMBER}, std::pair{&m_colour, IDC_LUCK_COLOUR},
                           std::pair{&m_direction, IDC_LUCK_DIRECTION}, std::pair{&m_leisure, IDC_LEISURE_LABEL}}) {
    label->SubclassDlgItem(id, this);
    label->SetTextFont(text);
    label->SetTextColor(kTextColour);
  }
  m_linkButton.SubclassDlgItem(IDC_LEISURE_LINK, this);
  m_linkButton.SetBKPicNull();
  m_linkButton.SetUnderLine(true);
  m_linkButton.SetTextFont(text);
  m_linkButton.SetTextColor(kTextColour);
  m_linkButton.SetTextPosition(kTextLeft);
  m_closeButton.SubclassDlgItem(IDCANCEL, this);
  m_closeButton.SetPic(kClosePicture, kClosePicture, kClosePicture, kClosePicture);
  m_closeButton.SetAutoSize(1);
  m_closeButton.QuiteTransparent(true);
}

void CDdvertisWnd::StartWorker() { ui::StartOwnerDayWorker(m_hWnd, m_requests.Next(), &LuckGuideThreadProc); }

void CDdvertisWnd::FillTexts() {
  const bool luck = !m_luck.sLuckyColor.empty();
  if (luck) {
    ReplaceAllC(m_luck.sLuckyNumber, " ", "");
    ReplaceAllC(m_luck.sLuckyPosition, " ", "");
    m_number.SetWindowText((L"幸运数字：" + AnsiToWideStr(m_luck.sLuckyNumber)).c_str());
    m_colour.SetWindowText((L"幸运色：" + AnsiToWideStr(m_luck.sLuckyColor)).c_str());
    m_direction.SetWindowText((L"幸运方位：" + AnsiToWideStr(m_luck.sLuckyPosition)).c_str());
  }
  for (CWnd* label : {static_cast<CWnd*>(&m_number), static_cast<CWnd*>(&m_colour), static_cast<CWnd*>(&m_direction)})
    label->ShowWindow(luck ? SW_SHOW : SW_HIDE);
  // The leisure row follows its own answer, which holds for the day and owner it was asked for.
  if (m_link.stitle.empty()) {
    m_leisure.ShowWindow(SW_HIDE);
    m_linkButton.ShowWindow(SW_HIDE);
    return;
  }
  m_leisure.SetWindowText(L"休闲：");
  m_linkButton.SetWindowText(AnsiToWideStr(m_link.stitle).c_str());
  m_linkButton.SetToolTip(CStringW(AnsiToWideStr(m_link.surl).c_str()));
  m_leisure.ShowWindow(SW_SHOW);
  m_linkButton.ShowWindow(SW_SHOW);
}

void CDdvertisWnd::OpenLink() {
  // The address comes from the server: only a web address goes to the browser.
  ui::OpenWebAddress(nullptr, AnsiToWideStr(m_link.surl), SW_SHOWNORMAL);
}

BOOL CDdvertisWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_LEISURE_LINK:
      if (HIWORD(wParam) == BN_CLICKED) OpenLink();
      return TRUE;
    case IDCANCEL:
      // The close button also reports its focus changes: only a click collapses the strip.
      if (HIWORD(wParam) != BN_CLICKED) return TRUE;
      // The calendar window's panel-0 command collapses the strip and moves the panels below up.
      if (m_pParentWnd && m_pParentWnd->GetSafeHwnd()) m_pParentWnd->SendMessage(WM_COMMAND, ui::IDC_CAL_PANEL0, 0);
      return TRUE;
    default:
      return CBaseParentWnd::OnCommand(wParam, lParam);
  }
}

LRESULT CDdvertisWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::UM_DATE_CHANGED) {
    if (wParam == ui::kDateChangedAll || (wParam & ui::kDateChangedDay)) StartWorker();
    return 0;
  }
  if (msg == ui::UM_DATA_READY) {
    if (wParam != 0) return wParam;
    if (const auto* answer = reinterpret_cast<const Answer*>(lParam)) {
      // Only the newest request's answer counts; an older one finishing late would show another day.
      if (!m_requests.IsLatest(answer->request)) return 0;
      if (answer->luckOk) {
        m_luck = answer->luck;
        m_luckFor = answer->asked;
      } else if (!(m_luckFor == answer->asked)) {
        m_luck = FlowLuckyInfo();
      }
      if (answer->linkOk) {
        m_link = answer->link;
        m_linkFor = answer->asked;
      } else if (!(m_linkFor == answer->asked)) {
        m_link = SuggestLinkAnswer();
      }
    }
    FillTexts();
    Invalidate();
    return 0;
  }
  return CBaseParentWnd::WindowProc(msg, wParam, lParam);
}
