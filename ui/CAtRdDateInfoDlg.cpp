#include "ui/CAtRdDateInfoDlg.h"

#include <iterator>

#include "controls/CalendarCtrl.h"
#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/StringHelpers.h"
#include "platform/win/MessageBox.h"
#include "ui/CAtRdDateInfoDlgTemplate.h"
#include "ui/ReminderInput.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr UINT kLabelIds[] = {ui::IDC_RMD_NAME_LABEL,     ui::IDC_RMD_TITLE_LABEL,    ui::IDC_RMD_SEX_LABEL,
                              ui::IDC_RMD_DATE_LABEL,     ui::IDC_RMD_RELATION_LABEL, ui::IDC_RMD_CATEGORY_LABEL,
                              ui::IDC_RMD_TIMING_LABEL,   ui::IDC_RMD_DAYS_LABEL,     ui::IDC_RMD_DETAIL_LABEL};
constexpr UINT kPickerIds[] = {ui::IDC_RMD_PICKER_BIRTHDAY, ui::IDC_RMD_PICKER_ANNIVERSARY, ui::IDC_RMD_PICKER_MEMO};
constexpr const wchar_t* kRelations[] = {L"家人", L"朋友", L"同学", L"同事", L"其他"};
constexpr const wchar_t* kCategories[] = {L"家庭", L"事业", L"学业", L"爱情", L"其他"};
constexpr const wchar_t* kTimings[] = {L"提前一周", L"当天提醒", L"自定义天数"};
constexpr const wchar_t* kSexes[] = {L"男", L"女"};
constexpr const wchar_t* kDateLabels[] = {L"生  日：", L"纪念日：", L"备  忘："};
constexpr int kCustomDays = 2;

// What each page shows (everything of the list that is not named is hidden).
constexpr UINT kPageControls[] = {ui::IDC_RMD_NAME_LABEL,     ui::IDC_RMD_SEX_LABEL,      ui::IDC_RMD_RELATION_LABEL,
                                  ui::IDC_RMD_NAME,           ui::IDC_RMD_SEX,            ui::IDC_RMD_RELATION,
                                  ui::IDC_RMD_TITLE_LABEL,    ui::IDC_RMD_TITLE,          ui::IDC_RMD_CATEGORY_LABEL,
                                  ui::IDC_RMD_CATEGORY,       ui::IDC_RMD_DETAIL_LABEL,   ui::IDC_RMD_DETAIL};
constexpr bool kShownOn[3][std::size(kPageControls)] = {
    {true, true, true, true, true, true, false, false, false, false, false, false},
    {false, false, false, false, false, false, true, true, true, true, false, false},
    {false, false, false, false, false, false, false, false, true, true, true, true},
};

constexpr const wchar_t* kTabNormal = L"/Dialog/分页按钮-子-1.png";
constexpr const wchar_t* kTabPressed = L"/Dialog/分页按钮-子-2.png";
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonOther = L"/Parvel/按钮-2.png";
constexpr COLORREF kLabelColour = 0x082D71;
constexpr COLORREF kButtonText = 0x2A55;
constexpr COLORREF kEditBack = 0xC9E5F0;
constexpr COLORREF kEditText = 0x2A2723;
constexpr COLORREF kPickerBack = 0xCBE6F0;
constexpr COLORREF kRuleColour = 0x80B4EE;
constexpr POINT kTabPlaces[] = {{20, 37}, {117, 37}, {214, 37}};
constexpr int kTabWidth = 92, kTabHeight = 35;
constexpr POINT kPickerPlace{150, 165};
constexpr int kPickerWidth = 300;
constexpr int kFirstYear = 1900, kLastYear = 2100;

void Fill(CExComboBox& combo, const wchar_t* const* entries, std::size_t count, CDC* background) {
  for (std::size_t i = 0; i < count; ++i) combo.AddString(entries[i]);
  combo.SetCurSel(0);
  combo.SetItmHight(CExComboBox::kItemHeight);
  combo.SetParentDc(background);
}

// Selects the entry equal to text, else the first.
void SelectOrFirst(CExComboBox& combo, const std::wstring& text) {
  int chosen = 0;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CStringW entry;
    combo.GetLBText(i, entry);
    if (text == entry.GetString()) {
      chosen = i;
      break;
    }
  }
  combo.SetCurSel(chosen);
}

std::wstring ComboText(CExComboBox& combo) {
  const int index = combo.GetCurSel();
  if (index < 0) return L"";
  CStringW text;
  combo.GetLBText(index, text);
  return text.GetString();
}

std::wstring WindowText(CWnd& w) {
  CStringW text;
  w.GetWindowText(text);
  return text.GetString();
}

}  // namespace

CAtRdDateInfoDlg::CAtRdDateInfoDlg(CWnd* parent) : CBaseDialog(ui::IDD_REMINDER_DIALOG, parent) {}

CAtRdDateInfoDlg::~CAtRdDateInfoDlg() {
  for (CalendarCtrl*& picker : m_pickers) {
    delete picker;
    picker = nullptr;
  }
}

BOOL CAtRdDateInfoDlg::OnInitDialog() {
  SetTitle(L"自动提醒信息窗口");
  CBaseDialog::OnInitDialog();
  if (m_pMinimize) m_pMinimize->EnableWindow(FALSE);
  if (m_pHelp) m_pHelp->EnableWindow(FALSE);
  CreatePickers();
  StyleControls();
  m_dayCount.EnableWindow(FALSE);
  if (m_bEditMode) FillEditPage();
  ShowPage(m_nPage);
  RECT client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  return TRUE;
}

void CAtRdDateInfoDlg::CreatePickers() {
  for (int page = 0; page < 3; ++page) {
    auto* picker = new CalendarCtrl;
    m_pickers[page] = picker;
    picker->Create(WS_CHILD, CRect(kPickerPlace.x, kPickerPlace.y, kPickerPlace.x + kPickerWidth, kPickerPlace.y + 22),
                   this, kPickerIds[page]);
    picker->SetParentDc(GetMemoryDC());
    picker->SetDateRange(kFirstYear, kLastYear);
    picker->IsShowHourCtrl(FALSE);
    picker->IsGongliOrNongliChange(TRUE);
    picker->SetBackColor(kPickerBack);
  }
}

void CAtRdDateInfoDlg::StyleControls() {
  CDC* surface = GetMemoryDC();
  LOGFONTW labelFont = ui::SongFont(-ui::PointsToPixels(10), FW_NORMAL);
  for (std::size_t i = 0; i < std::size(kLabelIds); ++i) {
    m_labels[i].SubclassDlgItem(kLabelIds[i], this);
    m_labels[i].SetTextFont(labelFont);
    m_labels[i].SetTextColor(kLabelColour);
  }
  CEngComButton* tabs[] = {&m_birthdayTab, &m_anniversaryTab, &m_memoTab};
  const UINT tabIds[] = {ui::IDC_RMD_TAB_BIRTHDAY, ui::IDC_RMD_TAB_ANNIVERSARY, ui::IDC_RMD_TAB_MEMO};
  for (int i = 0; i < 3; ++i) {
    CEngComButton& tab = *tabs[i];
    tab.SubclassDlgItem(tabIds[i], this);
    tab.SetPic(kTabNormal, kTabNormal, kTabPressed, kTabPressed);
    tab.QuiteTransparent(true);
    tab.SetTransparent(surface);
    tab.SetTextFont(labelFont);
    tab.SetTextColor(kLabelColour);
    tab.MoveWindow(kTabPlaces[i].x, kTabPlaces[i].y, kTabWidth, kTabHeight);
  }
  for (CEngComButton* b : {&m_ok, &m_cancel}) {
    b->SubclassDlgItem(b == &m_ok ? IDOK : IDCANCEL, this);
    b->SetPic(kButtonNormal, kButtonOther, kButtonOther, kButtonOther);
    b->SetTextFont(ui::SongFont(-14, FW_NORMAL));
    b->SetTextColor(kButtonText);
    b->QuiteTransparent(true);
    b->SetTransparent(surface);
    b->SetAutoSize(1);
  }
  for (CImageSkinEdit* e : {&m_name, &m_titleEdit}) {
    e->SubclassDlgItem(e == &m_name ? ui::IDC_RMD_NAME : ui::IDC_RMD_TITLE, this);
    e->SetBKColor(kEditBack);
    e->SetTextColor(kEditText);
    e->SetBkDC(surface);
    e->EnableHoverBorder(FALSE);
  }
  m_dayCount.SubclassDlgItem(ui::IDC_RMD_DAY_COUNT, this);
  LOGFONTW bold = ui::SongFont(-12, FW_BOLD);
  bold.lfPitchAndFamily = FF_SWISS;
  m_dayCountFont.CreateFontIndirect(&bold);
  m_dayCount.SetFont(&m_dayCountFont);
  m_detail.SubclassDlgItem(ui::IDC_RMD_DETAIL, this);

  m_relation.SubclassDlgItem(ui::IDC_RMD_RELATION, this);
  m_category.SubclassDlgItem(ui::IDC_RMD_CATEGORY, this);
  m_timing.SubclassDlgItem(ui::IDC_RMD_TIMING, this);
  m_sex.SubclassDlgItem(ui::IDC_RMD_SEX, this);
  Fill(m_relation, kRelations, std::size(kRelations), surface);
  Fill(m_category, kCategories, std::size(kCategories), surface);
  Fill(m_timing, kTimings, std::size(kTimings), surface);
  Fill(m_sex, kSexes, std::size(kSexes), surface);
}

void CAtRdDateInfoDlg::FillEditPage() {
  const int page = m_input.m_iSubjectType - 6;
  if (page < kBirthday || page > kMemo) return;
  m_nPage = page;
  const std::wstring title = AnsiToWideStr(m_input.m_sTitle);
  const std::wstring relation = AnsiToWideStr(m_input.m_sRelation);
  if (page == kBirthday) {
    m_name.SetWindowText(title.c_str());
    SelectOrFirst(m_relation, relation);
    SelectOrFirst(m_sex, AnsiToWideStr(m_input.m_sSex));
  } else {
    (page == kAnniversary ? static_cast<CWnd&>(m_titleEdit) : static_cast<CWnd&>(m_detail)).SetWindowText(title.c_str());
    SelectOrFirst(m_category, relation);
  }
  CEngComButton* tabs[] = {&m_birthdayTab, &m_anniversaryTab, &m_memoTab};
  for (int i = 0; i < 3; ++i) tabs[i]->ShowWindow(i == page ? SW_SHOW : SW_HIDE);
  if (page != kBirthday) tabs[page]->MoveWindow(kTabPlaces[0].x, kTabPlaces[0].y, kTabWidth, kTabHeight);
  DateInfo date;
  m_pickers[page]->GetGongliDate(date);
  date.year = m_input.m_dateRm[0] <= kFirstYear ? kFirstYear : m_input.m_dateRm[0];
  date.month = m_input.m_dateRm[1];
  date.day = m_input.m_dateRm[2];
  m_pickers[page]->SetGongliDate(date);
  m_dates[page] = date;
}

void CAtRdDateInfoDlg::ShowPage(int page) {
  m_nPage = page;
  CEngComButton* tabs[] = {&m_birthdayTab, &m_anniversaryTab, &m_memoTab};
  for (int i = 0; i < 3; ++i) {
    // In edit mode the other tabs are hidden; the shown one stays enabled.
    tabs[i]->EnableWindow(m_bEditMode || i != page);
    m_pickers[i]->ShowWindow(i == page ? SW_SHOW : SW_HIDE);
  }
  for (std::size_t i = 0; i < std::size(kPageControls); ++i)
    if (CWnd* w = GetDlgItem(static_cast<int>(kPageControls[i]))) w->ShowWindow(kShownOn[page][i] ? SW_SHOW : SW_HIDE);
  m_labels[3].SetWindowText(kDateLabels[page]);
  Invalidate(TRUE);
}

void CAtRdDateInfoDlg::DrawBackground() {
  CBaseDialog::DrawBackground();
  for (CalendarCtrl* picker : m_pickers)
    if (picker && picker->m_hWnd) picker->SendMessage(WM_SIZE, 0, 0);
  CDC* dc = GetMemoryDC();
  if (!dc || !m_name.m_hWnd) return;
  RECT r;
  m_name.GetWindowRect(&r);
  ScreenToClient(&r);
  CPen pen(PS_SOLID, 1, kRuleColour);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(r.left, r.bottom + 2);
  dc->LineTo(r.right, r.bottom + 2);
  dc->SelectObject(old);
}

void CAtRdDateInfoDlg::OnOK() {
  if (IAstroContext* context = GetAppContext()) context->NotifyMainWnd(static_cast<int>(ui::kUsageReminderOk));
  ui::ReminderInput in;
  in.page = m_nPage;
  in.code = m_bEditMode ? m_input.m_iAutoCode : 0;
  CWnd& textControl = m_nPage == kBirthday ? static_cast<CWnd&>(m_name)
                      : m_nPage == kAnniversary ? static_cast<CWnd&>(m_titleEdit)
                                                : static_cast<CWnd&>(m_detail);
  in.text = WindowText(textControl);
  in.relation = ComboText(CategoryOrRelation(m_nPage));
  if (m_nPage == kBirthday) in.sex = ComboText(m_sex);
  m_pickers[m_nPage]->GetGongliDate(in.date);
  in.timing = m_timing.GetCurSel();
  in.dayCountEnabled = m_dayCount.IsWindowEnabled() != FALSE;
  in.dayCount = WindowText(m_dayCount);
  ui::ReminderField bad = ui::ReminderField::kNone;
  const std::wstring refusal = ui::BuildReminder(in, m_result, &bad);
  if (!refusal.empty()) {
    ExMessageBox(6, refusal.c_str(), const_cast<wchar_t*>(L"提示"), MB_OK, this);
    if (bad == ui::ReminderField::kText && m_nPage == kBirthday) m_name.SetFocus();
    return;
  }
  CBaseDialog::OnOK();
}

BOOL CAtRdDateInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == ui::IDC_RMD_TIMING && code == CBN_SELCHANGE) {
    // The list hears of its own change first, so its field shows the new choice.
    LRESULT reflected = 0;
    if (lParam) ReflectLastMsg(reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, &reflected);
    m_dayCount.EnableWindow(m_timing.GetCurSel() == kCustomDays);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case ui::IDC_RMD_TAB_BIRTHDAY:
        ShowPage(kBirthday);
        return TRUE;
      case ui::IDC_RMD_TAB_ANNIVERSARY:
        ShowPage(kAnniversary);
        return TRUE;
      case ui::IDC_RMD_TAB_MEMO:
        ShowPage(kMemo);
        return TRUE;
      default:
        break;
    }
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
