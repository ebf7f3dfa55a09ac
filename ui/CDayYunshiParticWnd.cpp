#include "ui/CDayYunshiParticWnd.h"

#include "controls/CVectWnd.h"
#include "core/AstroContextHelpers.h"
#include "core/StringHelpers.h"
#include "core/commands/IAstroApiFacader.h"
#include "core/commands/YunShiParam.h"
#include "platform/win/WindowDc.h"
#include "ui/UiMessages.h"
#include "util/VqHelp.h"

namespace {

constexpr std::uint32_t CMD_GET_PALACE_JXVALUE = 5018;
constexpr std::uint32_t CMD_GET_DAY_YUNSHI_TITLE = 5022;
constexpr int kTextHeight = 12;
constexpr int kLineGap = 6;
constexpr int kRightMargin = 15;
constexpr DWORD kTextArgb = 0xC9FFFFFF;  // white at alpha 201

// The server facade's answers for one request; false when either command fails (or there is no
// facade), and then nothing of the answer is used.
bool AskServer(const DateInfo& date, const PeopleInfo& person, CDayYunshiParticWnd::Answer& answer) {
  IAstroContext* context = GetAppContext();
  IAstroApiFacader* facade = nullptr;
  if (!context || !context->GetSessionApiMgr(&facade) || !facade) return false;
  YunShiParam param;
  param.dateInfo = date;
  param.pepInfo = person;
  if (!facade->CallServer(CMD_GET_DAY_YUNSHI_TITLE, &param, &answer.title)) return false;
  return facade->CallServer(CMD_GET_PALACE_JXVALUE, &param, &answer.palace);
}

}  // namespace

void DayFortuneThreadProc(HWND window, std::uint32_t request, const DateInfo& date, const PeopleInfo& person) {
  CDayYunshiParticWnd::Answer answer;
  answer.request = request;
  answer.asked = ui::OwnerDay(date, person);
  answer.ok = AskServer(date, person, answer);
  ::SendMessageW(window, ui::UM_DATA_READY, 0, reinterpret_cast<LPARAM>(&answer));
}

CDayYunshiParticWnd::CDayYunshiParticWnd(CWnd* parent) : CBaseParentWnd(ui::IDD_DAY_FORTUNE, parent) {}

void CDayYunshiParticWnd::RefreshAndFetch() {
  if (auto* viewport = dynamic_cast<CVectWnd*>(GetParent())) viewport->SetPostScroll(0);
  // The request is tagged before the layout so the loading text is what is measured.
  const std::uint32_t request = m_requests.Next();
  m_bLoaded = FALSE;
  LayoutText();
  Invalidate();
  ui::StartOwnerDayWorker(m_hWnd, request, &DayFortuneThreadProc);
}

std::wstring CDayYunshiParticWnd::Text() const {
  if (!m_bLoaded) return kLoadingText;
  if (!m_record.vecYunShiExp.empty() && !m_record.vecYunShiExp.front().sExplain.empty())
    return AnsiToWideStr(m_record.vecYunShiExp.front().sExplain);
  return kFailedText;
}

void CDayYunshiParticWnd::MakeTextFont(CFont& font) {
  LOGFONTW lf{};
  if (CFont* windowFont = GetFont(); windowFont && windowFont->GetSafeHandle()) {
    windowFont->GetLogFont(&lf);
  } else {
    m_normalFont.GetLogFont(&lf);
  }
  lf.lfHeight = kTextHeight;
  font.CreateFontIndirect(&lf);
}

void CDayYunshiParticWnd::LayoutText() {
  if (!m_hWnd || !GetMemoryDC()) return;
  CFont font;
  MakeTextFont(font);
  CFont* old = m_memDC.SelectObject(&font);
  m_memDC.SetTextColor(RGB(255, 255, 255));
  CRect client;
  GetClientRect(&client);
  CRect measure = client;
  measure.right -= kRightMargin;
  const int h = VqHelp::DrawMultiLineText(&m_memDC, measure, CStringW(Text().c_str()), kLineGap,
                                          DT_WORDBREAK | DT_EDITCONTROL, nullptr, 0);
  m_memDC.SelectObject(old);
  // Only the panel repaints: the viewport's own repaint would cover it (the viewport does not clip
  // its children), and the viewport always fills its room with the content.
  MoveWindow(0, 0, client.Width(), h, FALSE);
  Invalidate();
  if (auto* viewport = dynamic_cast<CVectWnd*>(GetParent())) viewport->ReshSaveSize(CRect(0, 0, client.Width(), h));
}

void CDayYunshiParticWnd::DrawBackground() {
  CBaseParentWnd::DrawBackground();
  if (!m_memDC.GetSafeHdc()) return;
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetTextColor(RGB(255, 255, 255));
}

void CDayYunshiParticWnd::DrawForeground(BOOL withBackground) {
  CBaseParentWnd::DrawForeground(withBackground);
  if (!m_memDC.GetSafeHdc()) return;
  CFont font;
  MakeTextFont(font);
  CFont* old = m_memDC.SelectObject(&font);
  CRect client;
  GetClientRect(&client);
  Gdiplus::Font face(L"宋体", static_cast<Gdiplus::REAL>(kTextHeight), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  VqHelp::DrawMultiLineText(&m_memDC, client, CStringW(Text().c_str()), kLineGap,
                            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL, &face, kTextArgb);
  m_memDC.SelectObject(old);
}

CDayYunshiParticWnd::Drawn CDayYunshiParticWnd::WhatToShow() const {
  Drawn shown{Text(), CRect(0, 0, 0, 0)};
  GetWindowRect(&shown.place);
  if (CWnd* back = m_pParent ? m_pParent : GetParent()) back->ScreenToClient(&shown.place);
  return shown;
}

void CDayYunshiParticWnd::RedrawSkin() {
  CBaseParentWnd::RedrawSkin();
  if (m_memDC.GetSafeHdc()) m_drawn = WhatToShow();
}

void CDayYunshiParticWnd::DrawIfChanged() {
  if (!m_drawn || *m_drawn != WhatToShow()) RedrawSkin();
}

void CDayYunshiParticWnd::DrawContent() { DrawIfChanged(); }

void CDayYunshiParticWnd::OnSize(UINT type, int cx, int cy) {
  m_drawn.reset();
  // The text is laid out on the surface's DC, so that exists from the first size on.
  if (!GetMemoryDC()) {
    CRect client;
    GetClientRect(&client);
    CClientDC windowDc(this);
    CreateMemoryDC(client.Width(), client.Height(), &windowDc);
  }
  CDialog::OnSize(type, cx, cy);
}

void CDayYunshiParticWnd::OnPaint() {
  DrawIfChanged();
  CBaseParentWnd::OnPaint();
}

BOOL CDayYunshiParticWnd::PreTranslateMessage(MSG* msg) {
  if (CWnd* parent = GetParent(); parent && parent->PreTranslateMessage(msg)) return TRUE;
  return CBaseParentWnd::PreTranslateMessage(msg);
}

void CDayYunshiParticWnd::OnLButtonDown(UINT flags, CPoint pt) {
  SetFocus();
  CBaseParentWnd::OnLButtonDown(flags, pt);
}

LRESULT CDayYunshiParticWnd::OnAnswer(const Answer& answer) {
  // Only the newest request's answer counts; an older one finishing late would show another day.
  if (!m_requests.IsLatest(answer.request)) return 0;
  if (answer.ok) {
    m_record.palaceValue = answer.palace;
    m_record.vecYunShiExp.assign(1, answer.title);
    m_recordFor = answer.asked;
  } else if (!(m_recordFor == answer.asked)) {
    // A failed request keeps the last answer only when that answered the same day of the same
    // owner: another day's fortune is not this one's.
    m_record.palaceValue = PALACE_JXVALUE_FORMOBILE();
    m_record.vecYunShiExp.clear();
  }
  m_bLoaded = TRUE;
  if (m_pOwner && m_pOwner->GetSafeHwnd()) {
    m_pOwner->SendMessage(ui::UM_PANEL_REFRESH, ui::kPanelRefreshDayFortune, 0);
  } else {
    LayoutText();
    Invalidate();
  }
  return 1;
}

LRESULT CDayYunshiParticWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::UM_VECT_SIZED) return 1;
  if (msg == ui::UM_DATA_READY) {
    const auto* answer = reinterpret_cast<const Answer*>(lParam);
    return wParam == 0 && answer ? OnAnswer(*answer) : 0;
  }
  return CBaseParentWnd::WindowProc(msg, wParam, lParam);
}
