/*
 * Moves one person's data between a PeopleInfo record and the controls of a child form.
 * OnInitDialog creates the two pickers, fetches the table needed for solar time, fills the combos,
 * loads the record and then styles the controls. CheckAndSave reads the pickers, passes the values
 * through the name, date and place rules and has BuildRecord write m_out. In "Edit" mode it stops
 * there and the host stores the result; otherwise SaveRecord stores it. m_in stays as it was
 * handed over, because it supplies the person's identity and the record to compare with.
 * SetPeopleInfo must come before Create, since the fields are filled during creation.
 */
#include "ui/CMZChildInfoDlg.h"

#include <cstdio>

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IDbAccessMgr.h"
#include "core/IPeopleList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "platform/win/MessageBox.h"
#include "ui/PersonFormRules.h"
#include "ui/RegisteredWindow.h"
#include "ui/UiFonts.h"
#include "util/TimeZone.h"
#include "util/VqHelp.h"

namespace pf = ui::personform;

namespace {

// OnInitDialog registers the window under this name and OnDestroy unregisters it, so both must go
// on using the same one.
constexpr const wchar_t* kRegisteredName = L"CMZChildInfoDlg";
constexpr const wchar_t* kFormPicture = L"Image/Normal/Dialog/子窗底版-5.png";
constexpr const wchar_t* kBullet = L"/Dialog/分栏图标.png";
constexpr const wchar_t* kBoxChecked = L"/Dialog/通用复选框-3.png";
constexpr const wchar_t* kBoxUnchecked = L"/Dialog/通用复选框-1.png";
constexpr const wchar_t* kBoxHover = L"/Dialog/通用复选框-2.png";
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonHover = L"/Parvel/按钮-2.png";
constexpr COLORREF kLabelColour = RGB(0x7F, 0x46, 0x11);
constexpr COLORREF kNameColour = RGB(0x8A, 0x54, 0x19);
constexpr COLORREF kNameLineColour = RGB(0xA3, 0x7F, 0x5F);
constexpr COLORREF kOkColour = RGB(0xFF, 0xE8, 0x9D);
constexpr COLORREF kPickerBack = RGB(0xF0, 0xE6, 0xCB);
// Range offered by the date picker. FillFromRecord raises an earlier record year to the lower
// bound, so 1750 is shown as 1800.
constexpr int kFirstYear = 1800, kLastYear = 2100;
// Wider than the picker's range; CheckAndSave hands these bounds to VqHelp before it reads and
// checks the date.
constexpr int kCheckFirstYear = 100, kCheckLastYear = 2199;
constexpr int kDefaultLongitude = 120;
// The pickers stand this far right of, and above, their labels.
constexpr int kPickerIndent = 70;
constexpr int kDatePickerRaise = 5;
constexpr int kPlacePickerRaise = 10;
constexpr int kPickerRightMargin = 10;

// Entry 0 of each list is the preset for a new person, so reordering the lists changes the
// defaults. A record's title and sex are matched against these texts when it is loaded.
constexpr const wchar_t* kHonorifics[] = {L"先生", L"小姐", L"女士", L"夫人", L"君", L"阁下"};
constexpr const wchar_t* kSexes[] = {L"男", L"女"};

constexpr const wchar_t* kNothingChanged = L"您没有修改任何内容";
constexpr const wchar_t* kChooseRegion = L"请选择出生地区";
constexpr const wchar_t* kSaveFailed = L"修改人员失败";
// Our wording: the Part's form stored such a moment as -1 fields.
constexpr const wchar_t* kCorrectedMomentInvalid = L"真太阳时校正后的出生时间无效，请检查出生时间和经度";

void Tell(const wchar_t* text, const wchar_t* caption = L"提示") {
  ExMessageBox(6, text, const_cast<wchar_t*>(caption), MB_OK, nullptr);
}

// U+3000 is the full-width space that Chinese input methods produce, so it is cut off like an
// ordinary blank. Text made up of blanks alone gives an empty string, and blanks inside the text
// stay.
std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r\n\x3000");
  if (first == std::wstring::npos) return {};
  const auto last = text.find_last_not_of(L" \t\r\n\x3000");
  return text.substr(first, last - first + 1);
}

std::string Gbk(const std::wstring& text) { return platform::WideToGbk(text); }
std::wstring Wide(const std::string& gbk) { return platform::GbkToWide(gbk); }

// A GUID counts as null when FormatGuid has no text for it.
bool IsNullGuid(const GUID& guid) { return FormatGuid(guid).empty(); }

}  // namespace

CMZChildInfoDlg::CMZChildInfoDlg(const std::string& mode, CWnd* parent)
    : CJiuGongBaseDlg(IDD_PERSON_FORM, parent), m_mode(mode) {
  m_bEatReturn = FALSE;  // Return moves the focus (PreTranslateMessage)
}

CMZChildInfoDlg::~CMZChildInfoDlg() = default;

// Stores the values without touching the controls. After creation a call would not refresh the
// fields, yet it would change the identity and the mode that CheckAndSave works with.
void CMZChildInfoDlg::SetPeopleInfo(const PeopleInfo& person, const std::string& mode) {
  m_in = person;
  m_mode = mode;
}

// --- creation --------------------------------------------------------------------------------

BOOL CMZChildInfoDlg::OnInitDialog() {
  CJiuGongBaseDlg::OnInitDialog();
  LoadSkin();
  CreatePickers();
  IAstroContext* context = GetAppContext();
  IDbAccessMgr* databases = nullptr;
  if (!context || !context->GetDbAccessMgr(&databases) || !databases || databases->GetDbAccess(1, &m_pSolarDb) != 1 ||
      !m_pSolarDb) {
    // Drops whatever a failed call may have left in the pointer. CheckAndSave takes a non-null
    // m_pSolarDb as proof that the fields were filled in.
    m_pSolarDb = nullptr;
    return FALSE;  // no true-solar-time table: the form stays empty
  }
  // The lists must be filled before the record is loaded, because FillFromRecord picks its entries
  // by their text.
  FillCombos();
  if (m_mode == kModeEdit || m_mode == kModeEditSaveNew) FillFromRecord();
  StyleControls();
  RedrawSkin();
  RegisterWndHelper(m_hWnd, kRegisteredName);
  return TRUE;
}

void CMZChildInfoDlg::LoadSkin() {
  CJiuGongBaseDlg::LoadSkin();
  SetCenterImage(kFormPicture);
}

// The pickers are placed from the label positions measured at run time, so they follow the scaling
// of the dialog. A birth label at (30, 66) puts the date picker at (100, 61): 70 to the right and
// 5 up.
void CMZChildInfoDlg::CreatePickers() {
  CRect client;
  GetClientRect(&client);
  CRect label;
  GetDlgItem(IDC_PERSON_BIRTH_LABEL)->GetWindowRect(&label);
  ScreenToClient(&label);
  const int left = label.left + kPickerIndent, right = client.right - kPickerRightMargin;
  m_datePicker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                      CRect(left, label.top - kDatePickerRaise, right, label.top - kDatePickerRaise + CalendarCtrl::kHeight),
                      this, IDC_PERSON_DATE);
  m_datePicker.SetDateRange(kFirstYear, kLastYear);
  m_datePicker.IsShowHourAndMiteCtrl(TRUE);
  m_datePicker.IsGongliOrNongliChange(TRUE);
  m_datePicker.SetBackColor(kPickerBack);

  // The label rectangle is measured again for the vertical position, while left and right are kept
  // from the birth label so that both pickers line up.
  GetDlgItem(IDC_PERSON_PLACE_LABEL)->GetWindowRect(&label);
  ScreenToClient(&label);
  m_placePicker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(left, label.top - kPlacePickerRaise, right, label.top - kPlacePickerRaise + CityProCtrl::kHeight),
                       this, IDC_PERSON_PLACE);
  m_placePicker.IsShowJingDu(1);
  // Without a context or a provider the picker is still created, just with no place data attached.
  IDataProvide* places = nullptr;
  if (IAstroContext* context = GetAppContext()) context->GetCityDataProvide(&places);
  if (places) m_placePicker.SetDataProvide(places);
  m_placePicker.SetBackColor(kPickerBack);
  // The starting place is 120 degrees east. It is what a form without a record shows until the
  // user chooses something else.
  CityInfo start;
  start.longitudeDirection = L"E";
  start.timeZone = CityProCtrl::kTimeZone;
  start.longitudeDegrees = kDefaultLongitude;
  m_placePicker.SetCityProCtrInfo(start);
}

void CMZChildInfoDlg::FillCombos() {
  m_honorificCombo.SubclassDlgItem(IDC_PERSON_HONORIFIC, this);
  m_sexCombo.SubclassDlgItem(IDC_PERSON_SEX, this);
  for (const wchar_t* text : kHonorifics) m_honorificCombo.AddString(text);
  for (const wchar_t* text : kSexes) m_sexCombo.AddString(text);
  // SetCurSel sends no CBN_SELCHANGE, so OnCommand does not hear of these presets and m_honorific
  // and m_sex have to be set by hand to match.
  m_honorificCombo.SetCurSel(0);
  m_sexCombo.SetCurSel(0);
  m_honorific = kHonorifics[0];
  m_sex = kSexes[0];
}

void CMZChildInfoDlg::StyleControls() {
  // A negative height asks GDI for that character height rather than a cell height; 9 points are
  // first converted to pixels.
  const LOGFONTW font = ui::SongFont(-ui::PointsToPixels(9), FW_NORMAL);
  // The loop runs over this array and indexes m_labels with the same counter, so a seventh id
  // would also need a larger m_labels.
  const UINT labels[] = {IDC_PERSON_SEX_LABEL,     IDC_PERSON_GIVEN_NAME_LABEL, IDC_PERSON_HONORIFIC_LABEL,
                         IDC_PERSON_SURNAME_LABEL, IDC_PERSON_BIRTH_LABEL,      IDC_PERSON_PLACE_LABEL};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    m_labels[i].SubclassDlgItem(labels[i], this);
    m_labels[i].SetTextColor(kLabelColour);
    m_labels[i].SetTextFont(font);
  }
  for (auto [edit, id] : {std::pair{&m_surname, IDC_PERSON_SURNAME}, std::pair{&m_givenName, IDC_PERSON_GIVEN_NAME}}) {
    edit->SubclassDlgItem(id, this);
    edit->QuiteTransparent(true);
    edit->SetTextFont(font);
    edit->SetTextColor(kNameColour);
    edit->SetLineColor(kNameLineColour);
  }
  m_solarTime.SubclassDlgItem(IDC_PERSON_SOLAR_TIME, this);
  m_solarTime.SetPic(CStringW(kBoxChecked), CStringW(kBoxUnchecked), CStringW(kBoxHover), CStringW(kBoxUnchecked));
  m_solarTime.QuiteTransparent(true);
  m_solarTime.SetTextFont(font);
  m_solarTime.SetTextColor(kLabelColour);
  m_solarTime.SetAutoSize();
  m_ok.SubclassDlgItem(IDC_PERSON_OK, this);
  m_ok.SetPic(CStringW(kButtonNormal), CStringW(kButtonHover), CStringW(kButtonHover), CStringW(kButtonHover));
  m_ok.SetTextFont(ui::SongFont(-ui::PointsToPixels(10), FW_BOLD));
  m_ok.SetTextColor(kOkColour);
  // The host brings its own OK button, so the form's button stays hidden. OnCommand still routes
  // its click to CheckAndSave.
  m_ok.ShowWindow(SW_HIDE);
  const UINT bullets[] = {IDC_PERSON_BULLET_NAME, IDC_PERSON_BULLET_BIRTH, IDC_PERSON_BULLET_PLACE};
  for (std::size_t i = 0; i < std::size(bullets); ++i) {
    m_bullets[i].SubclassDlgItem(bullets[i], this);
    // The bullets are buttons used as pictures. All four states share one image, so disabling them
    // below, which keeps clicks and focus away, need not change their look.
    m_bullets[i].SetPic(CStringW(kBullet), CStringW(kBullet), CStringW(kBullet), CStringW(kBullet));
    m_bullets[i].QuiteTransparent(true);
    m_bullets[i].EnableWindow(FALSE);
    m_bullets[i].SetAutoSize(1);
  }
  for (CExComboBox* combo : {&m_honorificCombo, &m_sexCombo}) combo->SetParentDc(GetMemoryDC());
}

bool CMZChildInfoDlg::FillFromRecord() {
  const std::string& name = m_in.sPersonName;
  // The name is stored as surname, dash, given name and is split at the first dash: "A-B-C" gives
  // "A" and "B-C". Without a dash the whole name becomes the surname and the given name stays
  // empty.
  const std::size_t dash = name.find('-');
  SetDlgItemText(IDC_PERSON_SURNAME, Wide(name.substr(0, dash)).c_str());
  SetDlgItemText(IDC_PERSON_GIVEN_NAME, dash == std::string::npos ? L"" : Wide(name.substr(dash + 1)).c_str());
  // A text that is not in the list leaves both the combo and the member at the preset, so the two
  // stay in step.
  if (m_honorificCombo.SelectString(0, Wide(m_in.sPersonTitle).c_str()) >= 0) m_honorific = Wide(m_in.sPersonTitle);
  if (m_sexCombo.SelectString(0, Wide(m_in.sSex).c_str()) >= 0) m_sex = Wide(m_in.sSex);

  DateInfo picked(m_in.iYear < kFirstYear ? kFirstYear : m_in.iYear, m_in.iMonth, m_in.iDay, m_in.iHour, m_in.iMinute);
  // After a correction the record's date fields hold the shifted moment, so the typed one is shown
  // instead. Otherwise each save would shift again: 12:00 with an offset of -600 seconds is stored
  // as 11:50, and starting from that would give 11:40.
  if (!m_in.sSaveUserInput.empty()) {
    const auto typed = pf::ReadSavedInput(m_in.sSaveUserInput);
    if (!typed) return false;
    picked = DateInfo((*typed)[0], (*typed)[1], (*typed)[2], (*typed)[3], (*typed)[4]);
  }
  m_datePicker.SetGongliDate(picked);

  const pf::PlaceText place = pf::ReadPlaceText(m_in.sBirthplace);
  m_placePicker.SetRadio(place.byLongitude ? 1 : 0);
  CityInfo info;
  info.province = Wide(place.province);
  // A city is passed on only together with its province; one without a province is dropped.
  if (!place.province.empty()) info.city = Wide(place.city);
  info.longitudeDirection = Wide(m_in.sTimeZone);
  info.latitudeDirection = Wide(m_in.sWdZone);
  info.timeZone = m_in.iTimeZone;
  info.longitudeDegrees = m_in.iLongitude;
  info.longitudeMinutes = m_in.iLongitude_ex;
  info.latitudeDegrees = m_in.iLatitude;
  info.latitudeMinutes = m_in.iLatitude_ex;
  m_placePicker.SetCityProCtrInfo(info);
  m_timeOffset = m_in.iDifRealTime;
  m_solarTime.SetCheck(place.corrected ? 1 : 0);
  m_lunarHourName = m_in.sLlHour;
  return true;
}

// --- drawing and messages ----------------------------------------------------------------------

void CMZChildInfoDlg::DrawBackground() {
  CJiuGongBaseDlg::DrawBackground();
  // The background can be drawn before CreatePickers has run, hence the test for a window. The
  // message carries no real size; it tells the pickers that the surface beneath them was drawn
  // anew.
  for (CWnd* picker : {static_cast<CWnd*>(&m_datePicker), static_cast<CWnd*>(&m_placePicker)})
    if (picker->GetSafeHwnd()) picker->SendMessage(WM_SIZE, 0, 0);
}

void CMZChildInfoDlg::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CJiuGongBaseDlg::OnSize(type, cx, cy);
}

void CMZChildInfoDlg::OnDestroy() {
  // With the pointer cleared, a CheckAndSave call after destruction returns false instead of
  // reading controls that are gone. Unregistering comes before the base call, while m_hWnd is
  // still valid.
  m_pSolarDb = nullptr;
  ui::UnregisterOwnWnd(m_hWnd, kRegisteredName);
  CJiuGongBaseDlg::OnDestroy();
}

// Commands the form acts on return TRUE whatever the base class answered; for the rest the base
// class's answer is passed on.
BOOL CMZChildInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The form is a child: OK and Cancel belong to its host.
  if (id == IDOK || id == IDCANCEL) return TRUE;
  // First the framework, which lets the control see its own notice (the check box flips).
  const BOOL handled = CJiuGongBaseDlg::OnCommand(wParam, lParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_PERSON_HONORIFIC && code == CBN_SELCHANGE) {
    OnHonorificChanged();
  } else if (id == IDC_PERSON_SEX && code == CBN_SELCHANGE) {
    m_sex = ComboText(m_sexCombo);
  } else if (id == IDC_PERSON_SOLAR_TIME && code == BN_CLICKED) {
    OnSolarTimeClicked();
  } else if (id == IDC_PERSON_OK && code == BN_CLICKED) {
    CheckAndSave();
  } else {
    return handled;
  }
  return TRUE;
}

// Return walks from surname to given name, honorific and sex. Escape, and Return in any other
// control, is swallowed, so the dialog manager does not treat it as Cancel or as the default
// button.
BOOL CMZChildInfoDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || (msg->wParam != VK_ESCAPE && msg->wParam != VK_RETURN))
    return CJiuGongBaseDlg::PreTranslateMessage(msg);
  if (msg->wParam == VK_ESCAPE) return TRUE;
  const HWND focus = ::GetFocus();
  // The focus may sit in a child window inside a control, so a descendant counts as the control
  // itself.
  auto is = [&](UINT id) {
    const HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    return item && (focus == item || ::IsChild(item, focus));
  };
  if (is(IDC_PERSON_SURNAME)) {
    GetDlgItem(IDC_PERSON_GIVEN_NAME)->SetFocus();
  } else if (is(IDC_PERSON_GIVEN_NAME)) {
    // Leaving the given name checks both names at once. A fault here clears both fields and starts
    // over at the surname, whereas CheckAndSave keeps the text and moves to the faulty field.
    const pf::NameCheck check = pf::CheckNames(EditText(IDC_PERSON_SURNAME), EditText(IDC_PERSON_GIVEN_NAME));
    if (check.message.empty()) {
      m_honorificCombo.SetFocus();
    } else {
      Tell(check.message.c_str());
      SetDlgItemText(IDC_PERSON_SURNAME, L"");
      SetDlgItemText(IDC_PERSON_GIVEN_NAME, L"");
      GetDlgItem(IDC_PERSON_SURNAME)->SetFocus();
    }
  } else if (is(IDC_PERSON_HONORIFIC)) {
    m_sexCombo.SetFocus();
  } else if (is(IDC_PERSON_OK)) {
    CheckAndSave();
  }
  return TRUE;
}

// Choosing an honorific overwrites the sex. The user can still change the sex afterwards, which
// leaves the honorific alone.
void CMZChildInfoDlg::OnHonorificChanged() {
  m_honorific = ComboText(m_honorificCombo);
  m_sex = pf::SexOfHonorific(m_honorific);
  m_sexCombo.SelectString(0, m_sex.c_str());
}

void CMZChildInfoDlg::OnSolarTimeClicked() {
  // The base class has already flipped the box, so GetCheck gives the new state. The test concerns
  // ticking in region mode (radio 0), where the correction needs a chosen province; in longitude
  // mode there is no region to ask for.
  if (!m_solarTime.GetCheck() || m_placePicker.GetRadio() != 0) return;
  CityInfo place;
  m_placePicker.GetCityProCtrInfo(place);
  if (!place.province.empty()) return;
  Tell(kChooseRegion);
  m_solarTime.SetCheck(0);
}

// --- checking and saving -----------------------------------------------------------------------

std::string CMZChildInfoDlg::EditText(UINT id) const {
  CStringW text;
  GetDlgItemText(static_cast<int>(id), text);
  // Checking and saving both read the names through here, so the text that was checked is also the
  // text that is stored.
  return Gbk(Trimmed(text.GetString()));
}

std::wstring CMZChildInfoDlg::ComboText(CExComboBox& combo) const {
  const int index = combo.GetCurSel();
  if (index < 0) return {};
  CStringW text;
  combo.GetLBText(index, text);
  return text.GetString();
}

bool CMZChildInfoDlg::CheckAndSave() {
  if (!m_pSolarDb) return false;  // the form never initialised its fields
  VqHelp::SetYearRang(kCheckFirstYear, kCheckLastYear);
  DateInfo picked, pickedLunar;
  m_datePicker.GetGongliDate(picked);
  m_datePicker.GetNongliDate(pickedLunar);

  const pf::NameCheck names = pf::CheckNames(EditText(IDC_PERSON_SURNAME), EditText(IDC_PERSON_GIVEN_NAME));
  if (!names.message.empty()) {
    Tell(names.message.c_str());
    GetDlgItem(names.field == pf::NameField::kSurname ? IDC_PERSON_SURNAME : IDC_PERSON_GIVEN_NAME)->SetFocus();
    return false;
  }
  // A negative hour means none was chosen. It goes to the check as an empty text, so that it
  // differs from hour 0, which becomes "0".
  const std::wstring hourText = picked.hour < 0 ? L"" : std::to_wstring(picked.hour);
  const std::wstring date =
      pf::CheckBirthDate(picked.year, picked.month, hourText, pickedLunar.year, pickedLunar.month, pickedLunar.day);
  if (!date.empty()) {
    Tell(date.c_str());
    return false;
  }
  // A missing minute counts as the full hour: 8 with minute -1 becomes 8:00. This must precede
  // BuildRecord, which uses the minute for the correction and for the record.
  if (picked.minute < 0) picked.minute = 0;
  CityInfo place;
  // The -1 lets CheckPlace tell a longitude the picker did not fill in from a real 0 degrees.
  place.longitudeDegrees = place.longitudeMinutes = -1;
  m_placePicker.GetCityProCtrInfo(place);
  const bool byLongitude = m_placePicker.GetRadio() == 1;
  const std::wstring where = pf::CheckPlace(byLongitude, place);
  if (!where.empty()) {
    Tell(where.c_str());
    return false;
  }
  // m_out is replaced here, before the comparison and the save. GetSavedPerson is therefore
  // meaningful only after CheckAndSave has returned true.
  if (!BuildRecord(picked, pickedLunar, place, byLongitude)) return false;
  if (m_mode == kModeEdit) {
    // The people database never stores the edition flag, so a record read back has it clear while
    // the form sets it: that difference is not a change of the user's.
    PeopleInfo asStored = m_out;
    asStored.bIsZeRurid = m_in.bIsZeRurid;
    if (asStored == m_in) {
      Tell(kNothingChanged);
      return false;
    }
    return true;  // the host stores the record and then makes it the owner
  }
  return SaveRecord();
}

// Of the place, only the longitude's direction, degrees and minutes enter the calculation. The
// caller must have made sure that m_pSolarDb is set and that the minute is not negative.
int CMZChildInfoDlg::ComputeTimeOffset(const DateInfo& picked, const CityInfo& place) {
  UserBirthInfo birth;
  birth.year = picked.year, birth.month = picked.month, birth.day = picked.day;
  birth.hour = picked.hour, birth.minute = picked.minute, birth.second = 0;
  birth.longitudeDirection = Gbk(place.longitudeDirection);
  birth.longitudeDegrees = place.longitudeDegrees;
  birth.longitudeMinutes = place.longitudeMinutes;
  TimeZone zone;
  zone.SetDbAccess(m_pSolarDb);
  return pf::TrueSolarOffset(zone.GetUserRealTimeInfo(birth));
}

bool CMZChildInfoDlg::BuildRecord(const DateInfo& picked, const DateInfo& pickedLunar, const CityInfo& place,
                                  bool byLongitude) {
  // Works on a copy, so that m_out stays as it was when the corrected moment turns out invalid.
  PeopleInfo out = m_out;
  const bool corrected = m_solarTime.GetCheck() != 0;
  out.sPersonName = EditText(IDC_PERSON_SURNAME) + "-" + EditText(IDC_PERSON_GIVEN_NAME);
  out.sPersonTitle = Gbk(m_honorific);
  out.sSex = Gbk(m_sex);
  // The text also carries the two choices, correction and longitude mode, which ReadPlaceText
  // hands back when the record is next loaded.
  out.sBirthplace = pf::FormatPlaceText({corrected, byLongitude, Gbk(place.province), Gbk(place.city)});
  out.sTimeZone = corrected && !byLongitude ? "E" : Gbk(place.longitudeDirection);
  out.sWdZone = Gbk(place.latitudeDirection);
  out.iTimeZone = place.timeZone;
  out.iLongitude = place.longitudeDegrees;
  out.iLongitude_ex = place.longitudeMinutes;
  out.iLatitude = place.latitudeDegrees;
  out.iLatitude_ex = place.latitudeMinutes;
  out.sHeadImg = "000-1.png";
  out.bIsZeRurid = true;
  DateInfo moment = picked;
  DateInfo lunar = pickedLunar;
  if (corrected) {
    m_timeOffset = ComputeTimeOffset(picked, place);
    // The shift can cross midnight: 0:05 with an offset of -600 seconds becomes 23:55 of the day
    // before. That is why the lunar date is worked out again from the shifted moment instead of
    // taken from the picker.
    const auto shifted = pf::ShiftMoment(picked, m_timeOffset);
    DateInfo shiftedLunar;
    // A moment that is no date (or has no lunar date) is never stored as -1 fields.
    if (!shifted || !TrySolarToLunar(*shifted, shiftedLunar)) {
      Tell(kCorrectedMomentInvalid);
      return false;
    }
    moment = *shifted;
    lunar = shiftedLunar;
    char typed[80];
    // Keeps the moment as typed, for example "1990-5-3-8-0", for FillFromRecord to show again.
    // Five ints of at most 11 characters, four dashes and the terminator need 60 bytes, so 80 are
    // enough.
    std::snprintf(typed, sizeof typed, "%d-%d-%d-%d-%d", picked.year, picked.month, picked.day, picked.hour,
                  picked.minute);
    out.sSaveUserInput = typed;
  }
  out.iDifRealTime = m_timeOffset;
  out.iYear = moment.year, out.iMonth = moment.month, out.iDay = moment.day;
  out.iHour = moment.hour, out.iMinute = moment.minute;
  out.iLlYear = lunar.year, out.iLlMonth = lunar.month, out.iLlDay = lunar.day;
  out.bLeap = lunar.isRunYue;
  // The hour name follows the moment that is stored, thus the corrected hour when a correction
  // applies.
  out.sLlHour = GetHourZhiName(moment.hour);
  // An edited person keeps id, group, GUID and host flag. In the other modes SaveRecord takes id
  // and group from the stored person, if there is one.
  if (m_mode == kModeEdit) {
    out.ipeopleId = m_in.ipeopleId;
    out.iGroupId = m_in.iGroupId;
    out.dGuid = m_in.dGuid;
    out.bIsHost = m_in.bIsHost;
  } else {
    // The person handed over keeps its identity: the list may already hold it.
    out.dGuid = m_in.dGuid;
  }
  m_out = out;
  return true;
}

bool CMZChildInfoDlg::SaveRecord() {
  IAstroContext* context = GetAppContext();
  IPeopleList* people = nullptr;
  if (!context || !context->GetPeopleList(&people) || !people) {
    Tell(kSaveFailed, L"错误");
    return false;
  }
  PeopleInfo record = m_out;
  record.bIsHost = true;
  PeopleInfo stored;
  bool saved;
  // A person already in the list is updated under the id and group the list holds. A GUID the list
  // does not know is kept and the person added with it; a new GUID is made just for a null one.
  if (!IsNullGuid(record.dGuid) && people->GetPersonByGuid(record.dGuid, stored) == 1) {
    record.ipeopleId = stored.ipeopleId;
    record.iGroupId = stored.iGroupId;
    saved = people->UpdatePersonById(record.ipeopleId, record) == 1;
  } else {
    if (IsNullGuid(record.dGuid)) CoCreateGuid(&record.dGuid);
    saved = people->AddPerson(record) == 1;
  }
  if (!saved) {
    Tell(kSaveFailed, L"错误");
    return false;
  }
  // Gives GetSavedPerson the GUID, id and host flag that were settled here.
  m_out = record;
  // The owner changes only once the person is stored.
  context->SetOptPerson(record);
  return true;
}
