#include "controls/CityProCtrl.h"

#include <cwchar>
#include <cwctype>

#include "platform/win/CDialog.h"

namespace {

constexpr const wchar_t* kEast = L"东经";
constexpr const wchar_t* kWest = L"西经";
constexpr DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE | CBS_DROPDOWNLIST;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | ES_AUTOVSCROLL | ES_MULTILINE;
// Each combo's drop-down list reaches this far below its row.
constexpr int kDropHeight = 200;
// The parts of the width the labels and combos of the region row take (of 1.5 units each).
constexpr double kLabelShare = 0.3, kComboShare = 0.7, kPairUnits = 1.5;
// The longitude row: the button 0.8 units wide, each edit 0.7 units with its label 0.3 after it.
constexpr double kButtonShare = 0.8, kEditShare = 0.7;
constexpr int kButtonTop = 2, kButtonBottom = 22, kEditTop = 9, kEditBottom = 22;
constexpr int kMaxDegrees = 179, kMaxMinutes = 59;
constexpr COLORREF kButtonTextColor = RGB(220, 220, 220);
constexpr COLORREF kEditBackColor = RGB(240, 230, 203);
constexpr COLORREF kEditTextColor = RGB(138, 84, 25);
constexpr COLORREF kEditLineColor = RGB(163, 127, 95);
constexpr const wchar_t* kLabels[4] = {L"省份", L"市/县", L"度", L"分"};

CStringW Trimmed(CWnd& edit) {
  CStringW text;
  edit.GetWindowText(text);
  text.Trim();
  return text;
}

bool AllDigits(const CStringW& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < L'0' || text[i] > L'9') return false;
  return true;
}

LOGFONTW SongFont9() {
  LOGFONTW lf{};
  lf.lfHeight = -12;  // 9 points at 96 pixels per inch
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  wcscpy(lf.lfFaceName, L"宋体");
  return lf;
}

}  // namespace

struct CityProCtrl::Layout {
  CRect regionRadio, provinceLabel, province, cityLabel, city;
  CRect longitudeRadio, button, degree, degreeLabel, minute, minuteLabel;
};

CityProCtrl::CityProCtrl() { InitData(); }

CityProCtrl::~CityProCtrl() = default;

void CityProCtrl::InitData() {
  m_rows = 2;
  m_regionScale = 4.0;
  m_longitudeScale = 5.0;
  m_bShowCity = TRUE;
  m_timeZone = kTimeZone;
}

BOOL CityProCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!CreatePickerWindow(style, rect, parent, id, kHeight)) return FALSE;
  if (!CreateDateCtrl()) {
    DestroyWindow();
    return FALSE;
  }
  SendMessage(WM_SIZE, 0, 0);
  return TRUE;
}

CityProCtrl::Layout CityProCtrl::ComputeLayout() const {
  CRect client;
  GetClientRect(&client);
  const double w = client.Width();
  const int h = client.Height();
  const int row = h / m_rows;
  const double a = m_regionScale, b = m_longitudeScale;
  auto x = [](double v) { return static_cast<int>(v); };
  Layout l;
  l.regionRadio = CRect(0, 0, x(w / a), row);
  const double unit = kPairUnits * w / a;
  const double x0 = w * (m_rows / 2) / a;
  l.provinceLabel = CRect(x(x0), 0, x(x0 + kLabelShare * unit), row);
  l.province = CRect(l.provinceLabel.right, 0, l.provinceLabel.right + x(kComboShare * unit), row + kDropHeight);
  const double x1 = x0 + unit;
  l.cityLabel = CRect(x(x1), 0, x(x1 + kLabelShare * unit), row);
  l.city = CRect(l.cityLabel.right, 0, x(l.cityLabel.right + kComboShare * unit), row + kDropHeight);
  const double part = w / b;
  l.longitudeRadio = CRect(0, row, x(part), h);
  l.button = CRect(x(part), row + kButtonTop, x(part + kButtonShare * part), row + kButtonBottom);
  l.degree = CRect(x(2 * part), row + kEditTop, x(2 * part + kEditShare * part), row + kEditBottom);
  l.degreeLabel = CRect(l.degree.right, row, l.degree.right + x(kLabelShare * part), h);
  l.minute = CRect(x(3 * part), row + kEditTop, x(3 * part + kEditShare * part), row + kEditBottom);
  l.minuteLabel = CRect(l.minute.right, row, l.minute.right + x(kLabelShare * part), h);
  return l;
}

BOOL CityProCtrl::CreateDateCtrl() {
  const Layout l = ComputeLayout();
  // The two radios first: they form the dialog group that a click checks within.
  if (!m_byRegion.Create(L"出生地区", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, l.regionRadio, this,
                         IDC_CITY_BYREGION))
    return FALSE;
  if (!m_byLongitude.Create(L"经度信息", WS_CHILD | WS_VISIBLE, l.longitudeRadio, this, IDC_CITY_BYLONGITUDE))
    return FALSE;
  if (!m_province.Create(kComboStyle | WS_GROUP, l.province, this, IDC_CITY_PROVINCE)) return FALSE;
  if (!m_city.Create(kComboStyle, l.city, this, IDC_CITY_CITY)) return FALSE;
  if (!m_eastWest.Create(kEast, WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_GROUP | WS_TABSTOP, l.button, this,
                         IDC_CITY_EASTWEST))
    return FALSE;
  if (!m_degreeEdit.Create(kEditStyle, l.degree, this, IDC_CITY_DEGREE)) return FALSE;
  if (!m_minuteEdit.Create(kEditStyle | ES_NUMBER | ES_AUTOHSCROLL, l.minute, this, IDC_CITY_MINUTE)) return FALSE;
  m_degreeEdit.QuiteTransparent(true);
  m_minuteEdit.QuiteTransparent(true);
  m_byRegion.SetCheck(BST_CHECKED);
  m_province.SetParentDc(&Surface());
  m_city.SetParentDc(&Surface());
  m_labelRects[0] = l.provinceLabel;
  m_labelRects[1] = l.cityLabel;
  m_labelRects[2] = l.degreeLabel;
  m_labelRects[3] = l.minuteLabel;
  return TRUE;
}

void CityProCtrl::MoveCtrl() {
  if (!GetSafeHwnd() || !m_city.GetSafeHwnd()) return;
  CRect window;
  GetWindowRect(&window);
  const bool oneRow = m_rows == 1;
  SetWindowPos(nullptr, 0, 0, window.Width(), oneRow ? kOneRowHeight : kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_byRegion.ShowWindow(oneRow ? SW_HIDE : SW_SHOW);
  const bool city = !oneRow || m_bShowCity;
  m_regionScale = oneRow ? (city ? 3.0 : 1.5) : 4.0;
  m_city.ShowWindow(city ? SW_SHOW : SW_HIDE);
  const Layout l = ComputeLayout();
  m_province.MoveWindow(&l.province);
  m_city.MoveWindow(&l.city);
  m_labelRects[0] = l.provinceLabel;
  m_labelRects[1] = city ? RECT(l.cityLabel) : RECT{};
}

void CityProCtrl::IsShowJingDu(int rows) {
  m_rows = rows == 1 ? 2 : 1;
  MoveCtrl();
  if (GetSafeHwnd()) RepaintSurface();
}

void CityProCtrl::IsShowCity(int show) {
  m_rows = 1;
  m_bShowCity = show == 1;
  MoveCtrl();
  if (GetSafeHwnd()) RepaintSurface();
}

void CityProCtrl::SetCtrl() {
  const LOGFONTW font = SongFont9();
  m_eastWest.SetTextFont(font);
  m_eastWest.SetPic(CStringW(L"/Dialog/按钮-1.png"), CStringW(L"/Dialog/按钮-2.png"), CStringW(L"/Dialog/按钮-3.png"),
                    CStringW(L"/Dialog/按钮-2.png"));
  m_eastWest.SetTextColor(kButtonTextColor);
  for (CEngComRadioButton* radio : {&m_byRegion, &m_byLongitude}) {
    radio->SetTextFont(font);
    radio->SetPic(CStringW(L"/Dialog/单选框-1.png"), CStringW(L"/Dialog/单选框-2.png"), CStringW(L"/Dialog/单选框-3.png"),
                  CStringW(L"/Dialog/单选框-2.png"));
    radio->SetTextColor(kLabelColor);
    radio->SetAutoSize();
  }
  for (CImageSkinEdit* edit : {&m_degreeEdit, &m_minuteEdit}) {
    edit->SetTextFont(font);
    edit->SetBKColor(kEditBackColor);
    edit->SetTextColor(kEditTextColor);
    edit->SetLineColor(kEditLineColor);
  }
}

void CityProCtrl::DrawStaticText() {
  for (int i = 0; i < 4; ++i) DrawLabel(kLabels[i], m_labelRects[i]);
}

void CityProCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  UpdateSurfaceSize(cx, cy);
  FillBackground();
  const bool children = m_minuteEdit.GetSafeHwnd() != nullptr;
  if (children) {
    SetParentBack();
    m_degreeEdit.SetBkDC(&Surface());
    m_minuteEdit.SetBkDC(&Surface());
  }
  DrawStaticText();
  if (children) SetCtrl();
}

BOOL CityProCtrl::UpdateData(BOOL saveAndValidate) {
  if (!m_minuteEdit.GetSafeHwnd()) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_failed;
}

void CityProCtrl::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_CITY_DEGREE, m_longitudeDegrees);
  if (!dx->m_failed) DDX_Text(dx, IDC_CITY_MINUTE, m_longitudeMinutes);
}

BOOL CityProCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A child sees its own notification first (a radio checks itself, a combo shows its choice).
  if (PickerBase::OnCommand(wParam, lParam)) return TRUE;
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_CITY_BYREGION: OnRidaoSelChangeCityPro(); return TRUE;
      case IDC_CITY_BYLONGITUDE: OnRidaoSelChangeJingDu(); return TRUE;
      case IDC_CITY_EASTWEST: OnClickBtnDongOrXi(); return TRUE;
      default: break;
    }
  }
  if (code == CBN_SELCHANGE) {
    if (id == IDC_CITY_PROVINCE) {
      OnCmbSelChangePro();
      return TRUE;
    }
    if (id == IDC_CITY_CITY) {
      OnCmbSelChangeCity();
      return TRUE;
    }
  }
  return FALSE;
}

void CityProCtrl::SetDataProvide(IDataProvide* provider) {
  if (!provider || !m_province.GetSafeHwnd()) return;
  m_pProvider = provider;
  std::list<std::wstring> provinces;
  m_pProvider->GetProvinces(provinces);
  m_province.ResetContent();
  for (const std::wstring& name : provinces) m_province.AddString(name.c_str());
  m_longitudeDegrees = 0;
  m_longitudeMinutes = 0;
  UpdateData(FALSE);
  SetRadio(0);
}

void CityProCtrl::SetRadio(int byLongitude) {
  if (!m_byRegion.GetSafeHwnd()) return;
  m_byRegion.SetCheck(byLongitude ? BST_UNCHECKED : BST_CHECKED);
  m_byLongitude.SetCheck(byLongitude ? BST_CHECKED : BST_UNCHECKED);
  if (byLongitude) {
    OnRidaoSelChangeJingDu();
  } else {
    OnRidaoSelChangeCityPro();
  }
}

int CityProCtrl::GetRadio() {
  if (!m_byRegion.GetSafeHwnd()) return -1;
  if (m_byRegion.GetCheck() == BST_CHECKED) return 0;
  if (m_byLongitude.GetCheck() == BST_CHECKED) return 1;
  return -1;
}

void CityProCtrl::OnRidaoSelChangeCityPro() {
  if (Trimmed(m_degreeEdit).IsEmpty()) m_degreeEdit.SetWindowText(std::to_wstring(m_longitudeDegrees).c_str());
  if (Trimmed(m_minuteEdit).IsEmpty()) m_minuteEdit.SetWindowText(std::to_wstring(m_longitudeMinutes).c_str());
  UpdateData(TRUE);
  m_eastWest.EnableWindow(FALSE);
  m_degreeEdit.EnableWindow(FALSE);
  m_minuteEdit.EnableWindow(FALSE);
  m_province.EnableWindow(TRUE);
  m_city.EnableWindow(TRUE);
  if (m_longitudeDegrees < 0 || m_longitudeDegrees > kMaxDegrees) m_longitudeDegrees = 0;
  if (m_longitudeMinutes < 0 || m_longitudeMinutes > kMaxMinutes) m_longitudeMinutes = 0;
  UpdateData(FALSE);
}

void CityProCtrl::OnRidaoSelChangeJingDu() {
  m_eastWest.EnableWindow(TRUE);
  m_degreeEdit.EnableWindow(TRUE);
  m_minuteEdit.EnableWindow(TRUE);
  m_province.EnableWindow(FALSE);
  m_city.EnableWindow(FALSE);
}

void CityProCtrl::ShowDirection(bool east) {
  m_eastWest.SetWindowText(east ? kEast : kWest);
  m_longitudeDirection = east ? L"E" : L"W";
}

void CityProCtrl::OnClickBtnDongOrXi() {
  UpdateData(TRUE);
  // Only the hemisphere changes: the degrees and minutes typed stay as they are.
  CStringW shown;
  m_eastWest.GetWindowText(shown);
  ShowDirection(shown != kEast);
  UpdateData(FALSE);
}

void CityProCtrl::SetCmbDataCity(const CStringW& province) {
  m_cities.clear();
  if (!m_pProvider) return;
  m_placeList.Load(*m_pProvider, province.GetString());
  m_placeList.OpenAt(0);
  FillCityCombo();
}

void CityProCtrl::FillCityCombo() {
  m_cities = m_placeList.Places();
  m_city.ResetContent();
  for (int row = 0; row < static_cast<int>(m_cities.size()); ++row) m_city.AddString(m_placeList.Text(row).c_str());
}

void CityProCtrl::ShowCountiesOf(int row) {
  const int at = m_placeList.OpenAt(row);
  FillCityCombo();
  m_city.SetCurSel(at);
}

void CityProCtrl::SelectCityNamed(const std::wstring& name) {
  const int row = m_placeList.Find(name);
  FillCityCombo();
  m_city.SetCurSel(row);
}

void CityProCtrl::TakeCity(size_t index) {
  const CityInfo& c = m_cities[index];
  m_longitudeDegrees = c.longitudeDegrees;
  m_longitudeMinutes = c.longitudeMinutes;
  m_cityName = c.city;
  m_latitudeDegrees = c.latitudeDegrees;
  m_latitudeMinutes = c.latitudeMinutes;
  m_latitudeDirection = L"N";
  m_timeZone = kTimeZone;
  // The provider's places lie east of Greenwich; a picked city shows its own longitude.
  ShowDirection(true);
}

void CityProCtrl::OnCmbSelChangePro() {
  if (!m_pProvider) return;
  UpdateData(TRUE);
  const int sel = m_province.GetCurSel();
  CStringW name;
  if (sel >= 0) m_province.GetLBText(sel, name);
  if (!name.IsEmpty()) {
    m_city.ResetContent();
    m_provinceName = name.GetString();
    SetCmbDataCity(name);
    m_city.SetCurSel(0);
    if (!m_cities.empty()) TakeCity(0);
  }
  UpdateData(FALSE);
}

void CityProCtrl::OnCmbSelChangeCity() {
  if (!m_pProvider) return;
  UpdateData(TRUE);
  const int sel = m_city.GetCurSel();
  if (m_province.GetCurSel() >= 0 && sel >= 0 && static_cast<size_t>(sel) < m_cities.size()) {
    TakeCity(static_cast<size_t>(sel));
    ShowCountiesOf(sel);
  }
  UpdateData(FALSE);
}

void CityProCtrl::GetCityProCtrInfo(CityInfo& out) {
  if (!m_minuteEdit.GetSafeHwnd()) return;
  if (!AllDigits(Trimmed(m_degreeEdit)) || !AllDigits(Trimmed(m_minuteEdit))) return;
  if (!UpdateData(TRUE)) return;
  out.longitudeDegrees = m_longitudeDegrees;
  out.longitudeMinutes = m_longitudeMinutes;
  out.province = m_provinceName;
  out.city = m_cityName;
  out.longitudeDirection = m_longitudeDirection;
  out.latitudeDegrees = m_latitudeDegrees;
  out.latitudeMinutes = m_latitudeMinutes;
  out.latitudeDirection = m_latitudeDirection;
  out.timeZone = m_timeZone;
}

void CityProCtrl::SetCityProCtrInfo(const CityInfo& info) {
  if (!m_pProvider || !m_minuteEdit.GetSafeHwnd()) return;
  UpdateData(TRUE);
  m_longitudeDegrees = info.longitudeDegrees;
  m_longitudeMinutes = info.longitudeMinutes;
  UpdateData(FALSE);
  m_provinceName = info.province;
  m_city.ResetContent();
  SetCmbDataCity(info.province.c_str());
  m_cityName = info.city;
  m_province.SelectString(0, m_provinceName.c_str());
  SelectCityNamed(m_cityName);
  ShowDirection(info.longitudeDirection != L"W");
  m_latitudeDegrees = info.latitudeDegrees;
  m_latitudeMinutes = info.latitudeMinutes;
  m_timeZone = info.timeZone;
  m_latitudeDirection = info.latitudeDirection;
}
