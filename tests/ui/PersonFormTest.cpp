// The person data form in its two hosts, the owner dialog and the first-run guide, over the real
// context (people database, city table, true-solar-time table): filling from a stored record, the
// guide's picture and caret. On a display of its own, under a person's pointer and keyboard: the
// honorific choosing the sex, the checks and their messages, the true-solar-time correction, what
// saving stores and when the owner changes, and leaving or finishing the guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CalendarWindowFixture.h"
#include "MessageBoxCatcher.h"
#include "OnScreen.h"
#include "controls/ExMessageBoxTemplate.h"
#include "core/IPeopleList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "platform/win/Screen.h"
#include "support/DialogFoot.h"
#include "ui/CMZChildInfoDlgTemplate.h"
#include "ui/CModifHostPeople.h"
#include "ui/CSetGuideDlg.h"
#include "ui/DataWorker.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;
using platform::WideToGbk;
using platform::WideToUtf8;

constexpr UINT UM_INSIDE = WM_APP + 23;
constexpr UINT UM_GUARD = WM_APP + 24;
constexpr INT_PTR kNotEnded = -2;

std::wstring Selected(CExComboBox& combo) {
  const int index = combo.GetCurSel();
  if (index < 0) return L"-";
  CStringW text;
  combo.GetLBText(index, text);
  return text.GetString();
}

void Press(HWND dialog, UINT id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, static_cast<int>(id))));
}

// A person as the form stores one, born 2000-06-12 12:00 at 广州 given by longitude 114°49' E.
PeopleInfo Person(const wchar_t* name, const wchar_t* place = L"否|B|广东|广州") {
  PeopleInfo p;
  p.sPersonName = WideToGbk(name);
  p.sPersonTitle = WideToGbk(L"女士");
  p.sSex = WideToGbk(L"女");
  p.sBirthplace = WideToGbk(place);
  p.sTimeZone = "E";
  p.sWdZone = "N";
  p.iTimeZone = -8;
  p.iLongitude = 114, p.iLongitude_ex = 49, p.iLatitude = 23, p.iLatitude_ex = 8;
  p.iYear = 2000, p.iMonth = 6, p.iDay = 12, p.iHour = 12, p.iMinute = 0;
  p.iLlYear = 2000, p.iLlMonth = 5, p.iLlDay = 11;
  p.sLlHour = WideToGbk(L"午");
  p.bIsZeRurid = true;
  CoCreateGuid(&p.dGuid);
  return p;
}

class PersonFormTest : public CalendarWindowTest {
 protected:
  void SetUp() override {
    CalendarWindowTest::SetUp();
    if (!fs::exists(program_ / "mb.db")) fs::copy_file(fs::path(ALMANAC_APP_DIR) / "mb.db", program_ / "mb.db");
    ASSERT_EQ(context_->InitContext(), 1);
    std::wstring error;
    ASSERT_EQ(context_->LoadUserData(L"parvel", L"", &error), 1) << WideToUtf8(error);
    ASSERT_TRUE(context_->GetPeopleList(&people_));
    RegisterExMessageBoxTemplate();
    ui::RegisterPersonFormTemplates();
    driver_ = Make({0, 0, 1, 1}, nullptr, 0);
    On(driver_, [this](HWND, UINT msg, WPARAM, LPARAM, bool* handled) -> LRESULT {
      if (msg == UM_GUARD) {
        // Still running after the steps: a test that failed must not wait for ever.
        *handled = true;
        if (running_) running_->EndDialog(static_cast<int>(kNotEnded));
        return 0;
      }
      if (msg != UM_INSIDE) return 0;
      *handled = true;
      auto inside = std::move(inside_);
      inside();
      ::PostMessageW(driver_, UM_GUARD, 0, 0);
      return 0;
    });
  }
  void TearDown() override {
    owner_.reset();
    PumpUntil([] { return ui::RunningDataWorkers() == 0; });
    context_->ShutdownContext();
    CalendarWindowTest::TearDown();
  }

  // The owner dialog, not modal, on the owner record.
  CModifHostPeople& OpenOwnerDialog(const PeopleInfo& owner) {
    context_->SetOptPerson(owner);
    owner_ = std::make_unique<CModifHostPeople>();
    EXPECT_TRUE(owner_->Create(IDD_OWNER_DIALOG, nullptr));
    owner_->ShowWindow(SW_SHOW);
    Pump();
    return *owner_;
  }
  // Runs the dialog modally; inside runs from its modal loop and must end it.
  INT_PTR RunModal(CDialog& dialog, std::function<void()> inside) {
    inside_ = std::move(inside);
    running_ = &dialog;
    ::PostMessageW(driver_, UM_INSIDE, 0, 0);
    const INT_PTR answer = dialog.DoModal();
    running_ = nullptr;
    return answer;
  }
  void Snapshot(CWnd& window, const char* name) {
    window.ShowWindow(SW_SHOWNA);
    ::RedrawWindow(window.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pw::PaintPending();
    EXPECT_TRUE(pw::SaveWindowPng(window.m_hWnd, Artifact(name)));
  }
  std::vector<PeopleInfo> Persons() {
    PeopleInfoList all;
    people_->GetAllPersons(all);
    return std::vector<PeopleInfo>(all.vecPeople.begin(), all.vecPeople.end());
  }
  PeopleInfo Owner() {
    PeopleInfo owner;
    context_->GetOptPerson(&owner);
    return owner;
  }

  IPeopleList* people_ = nullptr;
  std::unique_ptr<CModifHostPeople> owner_;
  MessageBoxCatcher boxes_;

 private:
  HWND driver_ = nullptr;
  std::function<void()> inside_;
  CDialog* running_ = nullptr;
};

TEST_F(PersonFormTest, TheFormFillsFromTheRecord) {
  // Place text with two separators: by region, corrected, with its province and city.
  PeopleInfo old = Person(L"李-丽", L"是|广东|广州");
  CMZChildInfoDlg& form = OpenOwnerDialog(old).Form();
  EXPECT_EQ(form.PlacePicker().GetRadio(), 0);
  EXPECT_EQ(Selected(form.PlacePicker().ProvinceCombo()), L"广东");
  EXPECT_EQ(Selected(form.PlacePicker().CityCombo()), L"广州");
  EXPECT_EQ(form.SolarTimeBox().GetCheck(), 1);
  CStringW text;
  form.GetDlgItemText(IDC_PERSON_SURNAME, text);
  EXPECT_EQ(text, L"李");
  form.GetDlgItemText(IDC_PERSON_GIVEN_NAME, text);
  EXPECT_EQ(text, L"丽");
  Snapshot(*owner_, "owner-dialog.png");
  EXPECT_EQ(FootFaults(owner_->m_hWnd), "");

  // The typed moment wins over the corrected one kept in the record.
  PeopleInfo typed = Person(L"李-丽", L"是|B|广东|广州");
  typed.iHour = 11, typed.iMinute = 40;
  typed.sSaveUserInput = "1990-5-6-23-10";
  DateInfo shown;
  OpenOwnerDialog(typed).Form().DatePicker().GetGongliDate(shown);
  EXPECT_EQ(shown, DateInfo(1990, 5, 6, 23, 10));
  EXPECT_EQ(owner_->Form().PlacePicker().GetRadio(), 1);

  // Four typed parts: the filling stops there, the place stays the default.
  typed.sSaveUserInput = "1990-5-6-23";
  CMZChildInfoDlg& partial = OpenOwnerDialog(typed).Form();
  CityInfo place;
  partial.PlacePicker().GetCityProCtrInfo(place);
  EXPECT_TRUE(place.province.empty());
  EXPECT_EQ(place.longitudeDegrees, 120);
  EXPECT_EQ(partial.PlacePicker().GetRadio(), 0);
  EXPECT_EQ(partial.SolarTimeBox().GetCheck(), 0);
}

TEST_F(PersonFormTest, TheOwnerReadBackFromThePeopleDatabaseIsUnchangedWithoutEdits) {
  // After a restart the owner comes from the people database, which stores the edition flag as 0.
  PeopleInfo stored = Person(L"李-丽");
  stored.bIsHost = true;
  ASSERT_EQ(people_->AddPerson(stored), 1);
  ASSERT_EQ(people_->LoadPeople(), 1);
  PeopleInfo owner;
  ASSERT_EQ(people_->GetHostPerson(owner, false), 1);
  ASSERT_FALSE(owner.bIsZeRurid);
  context_->SetOptPerson(owner);
  CModifHostPeople dialog;
  const INT_PTR answer = RunModal(dialog, [&] {
    Press(dialog.m_hWnd, IDOK);
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"您没有修改任何内容"});
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(Owner(), owner);
}

// --- the first-run guide ------------------------------------------------------------------------

// The most rows without the note's brown ink between two rows with it, in a client rectangle.
int LargestGapBetweenInkRows(CWnd& window, const RECT& area) {
  int gap = 0, lastInk = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    bool ink = false;
    for (int x = area.left; x < area.right && !ink; ++x) {
      POINT p{x, y};
      window.ClientToScreen(&p);
      const COLORREF c = pw::ScreenPixel(p);
      ink = GetRValue(c) < 0xC0 && GetBValue(c) < 0x90;
    }
    if (!ink) continue;
    if (lastInk >= 0) gap = std::max(gap, y - lastInk - 1);
    lastInk = y;
  }
  return gap;
}

TEST_F(PersonFormTest, TheGuidesPicture) {
  CSetGuideDlg guide;
  RunModal(guide, [&] {
    Snapshot(guide, "first-run-guide.png");
    EXPECT_EQ(FootFaults(guide.m_hWnd), "");
    // The prompt's lines follow one another: the tabs ending its first line make no empty line.
    RECT client;
    guide.GetClientRect(&client);
    EXPECT_LT(LargestGapBetweenInkRows(guide, RECT{170, 40, client.right - 24, 165}), 14);
    guide.EndDialog(IDCANCEL);
  });
}

// Columns of a window's rectangle (client coordinates of `area`'s window) that hold a caret: a
// run of at least 8 dark pixels one above the other, the text's strokes being shorter.
int CaretColumns(CWnd& window, const RECT& area) {
  int columns = 0;
  for (int x = area.left; x < area.right; ++x) {
    int run = 0, longest = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      POINT p{x, y};
      window.ClientToScreen(&p);
      const COLORREF c = pw::ScreenPixel(p);
      run = GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= 8) ++columns;
  }
  return columns;
}

TEST_F(PersonFormTest, OnlyTheFocusedFieldShowsACaret) {
  CSetGuideDlg guide;
  RunModal(guide, [&] {
    guide.ShowWindow(SW_SHOWNA);
    pw::PaintPending();
    CWnd& form = guide.Form();
    auto area = [&](UINT id) {
      RECT r;
      form.GetDlgItem(id)->GetWindowRect(&r);
      form.ScreenToClient(&r);
      return r;
    };
    auto clickInto = [&](UINT id) {
      RECT r;
      form.GetDlgItem(id)->GetWindowRect(&r);
      pw::InjectClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      Pump();
      pw::PaintPending();
    };
    clickInto(IDC_PERSON_SURNAME);
    EXPECT_EQ(CaretColumns(form, area(IDC_PERSON_SURNAME)), 1);
    clickInto(IDC_PERSON_GIVEN_NAME);
    EXPECT_EQ(CaretColumns(form, area(IDC_PERSON_SURNAME)), 0) << "the surname field keeps its caret";
    EXPECT_EQ(CaretColumns(form, area(IDC_PERSON_GIVEN_NAME)), 1);
    // The form moves the focus itself (Return in the surname goes on to the given name).
    clickInto(IDC_PERSON_SURNAME);
    form.GetDlgItem(IDC_PERSON_GIVEN_NAME)->SetFocus();
    Pump();
    pw::PaintPending();
    EXPECT_EQ(CaretColumns(form, area(IDC_PERSON_SURNAME)), 0);
    EXPECT_EQ(CaretColumns(form, area(IDC_PERSON_GIVEN_NAME)), 1);
    Snapshot(guide, "first-run-guide-given-name.png");
    guide.EndDialog(IDCANCEL);
  });
}

// --- under a person's pointer and keyboard, on a display of its own ------------------------------

class PersonFormOnScreen : public OnScreen<PersonFormTest> {
 protected:
  // Runs the dialog modally; inside runs from its loop once the dialog is on the screen and
  // active, and waits until the dialog ended.
  INT_PTR RunOnScreen(CDialog& dialog, const std::function<void()>& inside) {
    return RunModal(dialog, [&] {
      if (input_->WaitShown(dialog.m_hWnd)) inside();
    });
  }
  static HWND Field(CWnd& window, UINT id) { return ::GetDlgItem(window.m_hWnd, static_cast<int>(id)); }
  // Clicks a button and waits until a box more than before was answered.
  void PressForBox(HWND button) {
    const std::size_t before = boxes_.Boxes().size();
    input_->Click(button);
    input_->ServeUntil([&] { return boxes_.Boxes().size() > before; }, "a box after the click");
  }
  // Clicks a box and waits until it shows the click.
  template <class CheckBox>
  void ClickBox(CheckBox& box) {
    const int before = box.GetCheck();
    input_->Click(box.m_hWnd);
    input_->ServeUntil([&] { return box.GetCheck() != before; }, "the box changing");
  }
  // Chooses an item of a drop-down list with the keyboard: a click opens the list and gives it
  // the focus, Return closes it, and the arrow keys move the choice one item a press.
  void ChooseByKeys(HWND combo, const wchar_t* text) {
    const auto wanted = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_GE(wanted, 0) << WideToUtf8(text);
    input_->Click(combo);
    ASSERT_TRUE(input_->ServeUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, "the list open"));
    input_->PressKey("Return");
    ASSERT_TRUE(input_->ServeUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }, "the list closed"));
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n <= count; ++n) {
      const LRESULT current = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
      if (current == wanted) return;
      input_->PressKey(current < wanted ? "Down" : "Up");
      ASSERT_TRUE(input_->ServeUntil([&] { return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) != current; },
                                     "the choice moving on"));
    }
    ADD_FAILURE() << WideToUtf8(text) << " was not reached with the arrow keys";
  }
  // A person the form takes: typed names and the province chosen.
  void TypeValidPerson(CMZChildInfoDlg& form) {
    input_->TypeInto(Field(form, IDC_PERSON_SURNAME), L"王", true);
    input_->TypeInto(Field(form, IDC_PERSON_GIVEN_NAME), L"小明", true);
    ChooseByKeys(form.PlacePicker().ProvinceCombo().m_hWnd, L"北京");
  }
};

TEST_F(PersonFormOnScreen, TheHonorificChoosesTheSex) {
  ON_SCREEN_ONLY();
  CMZChildInfoDlg& form = OpenOwnerDialog(Person(L"李-明")).Form();
  ASSERT_TRUE(input_->WaitShown(owner_->m_hWnd));
  const HWND sex = Field(form, IDC_PERSON_SEX);
  ChooseByKeys(Field(form, IDC_PERSON_HONORIFIC), L"君");
  EXPECT_EQ(::SendMessageW(sex, CB_GETCURSEL, 0, 0), 0);  // 男
  ChooseByKeys(Field(form, IDC_PERSON_HONORIFIC), L"女士");
  EXPECT_EQ(::SendMessageW(sex, CB_GETCURSEL, 0, 0), 1);  // 女
  ChooseByKeys(Field(form, IDC_PERSON_HONORIFIC), L"阁下");
  EXPECT_EQ(::SendMessageW(sex, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(PersonFormOnScreen, TheOwnerDialogStoresAChangeAndOnlyThenChangesTheOwner) {
  ON_SCREEN_ONLY();
  PeopleInfo stored = Person(L"李-丽");
  stored.bIsHost = true;
  ASSERT_EQ(people_->AddPerson(stored), 1);
  context_->SetOptPerson(stored);
  CModifHostPeople dialog;
  const INT_PTR answer = RunOnScreen(dialog, [&] {
    const HWND ok = Field(dialog, IDOK);
    PressForBox(ok);  // nothing changed: refused, the dialog stays
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"您没有修改任何内容"});
    EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));
    EXPECT_EQ(Owner(), stored);
    input_->TypeInto(Field(dialog.Form(), IDC_PERSON_GIVEN_NAME), L"娟", true);
    input_->ClickToClose(ok);
  });
  EXPECT_EQ(answer, IDOK);
  const std::vector<PeopleInfo> persons = Persons();
  ASSERT_EQ(persons.size(), 1u);
  EXPECT_EQ(persons[0].sPersonName, WideToGbk(L"李-娟"));
  EXPECT_EQ(persons[0].ipeopleId, stored.ipeopleId);
  EXPECT_EQ(FormatGuid(persons[0].dGuid), FormatGuid(stored.dGuid));
  EXPECT_EQ(Owner(), persons[0]);
}

TEST_F(PersonFormOnScreen, TrueSolarTimeMovesTheBirthByTheCorrectionsHoursAndMinutes) {
  ON_SCREEN_ONLY();
  PeopleInfo stored = Person(L"李-丽");
  stored.bIsHost = true;
  ASSERT_EQ(people_->AddPerson(stored), 1);
  context_->SetOptPerson(stored);
  CModifHostPeople dialog;
  const INT_PTR answer = RunOnScreen(dialog, [&] {
    // 114°49' E is 311 arc-minutes west of 120° E (-1244 s); on 12 June the sun runs 10 s ahead:
    // -1234 s, applied as -20 minutes.
    ClickBox(dialog.Form().SolarTimeBox());
    EXPECT_EQ(dialog.Form().SolarTimeBox().GetCheck(), 1);
    input_->ClickToClose(Field(dialog, IDOK));
  });
  ASSERT_EQ(answer, IDOK) << (boxes_.Texts().empty() ? "" : WideToUtf8(boxes_.Texts()[0]));
  const PeopleInfo saved = Persons().at(0);
  EXPECT_EQ(saved.iDifRealTime, -1200);
  EXPECT_EQ(DateInfo(saved.iYear, saved.iMonth, saved.iDay, saved.iHour, saved.iMinute), DateInfo(2000, 6, 12, 11, 40));
  EXPECT_EQ(saved.sSaveUserInput, "2000-6-12-12-0");
  EXPECT_EQ(saved.sBirthplace, WideToGbk(L"是|B|广东|广州"));
  EXPECT_EQ(saved.sLlHour, WideToGbk(L"午"));
}

// A birthplace in a county: the province lists every city of its province, the chosen city lists
// its counties under it, and the county picked with the pointer gives its own longitude to the
// true-solar-time correction (东台 lies 19' east of 120° E, 7' east of its city 盐城: the
// correction, 76 s for the longitude and 10 s for the date, moves the birth one minute on, where
// 盐城's 58 s would not).
TEST_F(PersonFormOnScreen, ACountyPickedWithThePointerGivesItsLongitudeToTheSolarTime) {
  ON_SCREEN_ONLY();
  PeopleInfo stored = Person(L"李-丽");
  stored.bIsHost = true;
  ASSERT_EQ(people_->AddPerson(stored), 1);
  context_->SetOptPerson(stored);
  CModifHostPeople dialog;
  std::vector<std::wstring> cities, counties;
  const INT_PTR answer = RunOnScreen(dialog, [&] {
    CityProCtrl& picker = dialog.Form().PlacePicker();
    const HWND city = picker.CityCombo().m_hWnd;
    input_->Click(picker.RegionRadio().m_hWnd);
    ASSERT_TRUE(input_->ServeUntil([&] { return picker.GetRadio() == 0; }, "the region chosen"));
    ASSERT_TRUE(input_->PickWithPointer(picker.ProvinceCombo().m_hWnd, L"江苏"));
    ASSERT_TRUE(input_->PickWithPointer(city, L"盐城"));
    for (int i = 0; i < picker.CityCombo().GetCount(); ++i) {
      CStringW entry;
      picker.CityCombo().GetLBText(i, entry);
      (entry.Left(1) == L" " ? counties : cities).emplace_back(entry.Trim().GetString());
    }
    ASSERT_TRUE(input_->OpenList(city));
    EXPECT_TRUE(input_->View().SaveScreen(Artifact("birthplace-counties-on-screen.png")));
    input_->PressKey("Escape");
    ASSERT_TRUE(input_->ServeUntil([&] { return !ScreenInput::ListOpen(city); }, "the list closed"));
    ASSERT_TRUE(input_->PickWithPointer(city, L"  东台"));
    EXPECT_EQ(picker.CityCombo().ShownText(), L"  东台");
    EXPECT_EQ(wintest::TextOfWindow(picker.DegreeEdit().m_hWnd), L"120");
    EXPECT_EQ(wintest::TextOfWindow(picker.MinuteEdit().m_hWnd), L"19");
    ClickBox(dialog.Form().SolarTimeBox());
    input_->ClickToClose(Field(dialog, IDOK));
  });
  ASSERT_EQ(answer, IDOK) << (boxes_.Texts().empty() ? "" : WideToUtf8(boxes_.Texts()[0]));
  EXPECT_EQ(cities, (std::vector<std::wstring>{L"南京", L"无锡", L"徐州", L"常州", L"苏州", L"南通", L"连云港", L"淮安",
                                               L"盐城", L"扬州", L"镇江", L"泰州", L"宿迁"}));
  EXPECT_EQ(counties, (std::vector<std::wstring>{L"亭湖区", L"盐都区", L"大丰区", L"响水县", L"滨海县", L"阜宁县",
                                                 L"射阳县", L"建湖县", L"东台"}));
  const PeopleInfo saved = Persons().at(0);
  EXPECT_EQ(saved.sBirthplace, WideToGbk(L"是|A|江苏|东台"));
  EXPECT_EQ(saved.iLongitude, 120);
  EXPECT_EQ(saved.iLongitude_ex, 19);
  EXPECT_EQ(saved.iLatitude, 32);
  EXPECT_EQ(saved.iDifRealTime, 60);
  EXPECT_EQ(DateInfo(saved.iYear, saved.iMonth, saved.iDay, saved.iHour, saved.iMinute), DateInfo(2000, 6, 12, 12, 1));
}

TEST_F(PersonFormOnScreen, TheSolarTimeBoxNeedsARegionWhenPlacedByRegion) {
  ON_SCREEN_ONLY();
  CMZChildInfoDlg& form = OpenOwnerDialog(Person(L"李-丽", L"否|A||")).Form();
  ASSERT_TRUE(input_->WaitShown(owner_->m_hWnd));
  PressForBox(form.SolarTimeBox().m_hWnd);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"请选择出生地区"});
  EXPECT_EQ(form.SolarTimeBox().GetCheck(), 0);
}

TEST_F(PersonFormOnScreen, TheGuideStaysOpenUntilFinishedOrLeftOnPurpose) {
  ON_SCREEN_ONLY();
  CSetGuideDlg guide;
  const INT_PTR answer = RunOnScreen(guide, [&] {
    CMZChildInfoDlg& form = guide.Form();
    PressForBox(Field(guide, IDOK));  // "完成" with an empty surname
    PressForBox(guide.CloseButton()->m_hWnd);  // answered "yes": back to the form
    EXPECT_TRUE(::IsWindowVisible(guide.m_hWnd));
    // Escape does not leave it either: the keys typed after it still reach the form.
    input_->Click(Field(form, IDC_PERSON_SURNAME));
    input_->ServeUntil([&] { return ::GetFocus() == Field(form, IDC_PERSON_SURNAME); }, "the focus in the surname");
    input_->PressKey("Escape");
    TypeValidPerson(form);
    EXPECT_TRUE(::IsWindowVisible(guide.m_hWnd));
    input_->ClickToClose(Field(guide, IDOK));
  });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::wstring>{L"姓为空", L"输入人员信息才可以正常使用软件，是否返回修改！"}));
  PeopleInfo host;
  ASSERT_EQ(people_->GetHostPerson(host, true), 1);
  EXPECT_EQ(host.sPersonName, WideToGbk(L"王-小明"));
  EXPECT_FALSE(FormatGuid(host.dGuid).empty());
  EXPECT_EQ(Owner(), host);
}

TEST_F(PersonFormOnScreen, LeavingTheGuideStoresNothing) {
  ON_SCREEN_ONLY();
  CSetGuideDlg guide;
  const INT_PTR answer = RunOnScreen(guide, [&] {
    TypeValidPerson(guide.Form());
    boxes_.AnswerNextWithSecond();
    input_->ClickToClose(guide.CloseButton()->m_hWnd);
  });
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_TRUE(Persons().empty());
  EXPECT_TRUE(Owner().sPersonName.empty());
}

TEST_F(PersonFormOnScreen, SavingChecksTheInputFirst) {
  ON_SCREEN_ONLY();
  CMZChildInfoDlg& form = OpenOwnerDialog(Person(L"李-丽")).Form();
  ASSERT_TRUE(input_->WaitShown(owner_->m_hWnd));
  struct Case {
    const wchar_t *surname, *given, *degrees, *minutes;
    const wchar_t* message;
    UINT focus;  // 0: not checked
  };
  const Case cases[] = {
      {L"", L"丽", L"114", L"49", L"姓为空", IDC_PERSON_SURNAME},
      {L"欧阳子", L"丽", L"114", L"49", L"姓氏过长，不能超过2个汉字", IDC_PERSON_SURNAME},
      {L"Li", L"丽", L"114", L"49", L"姓氏包含非汉字", IDC_PERSON_SURNAME},
      {L"李", L"", L"114", L"49", L"名字为空", IDC_PERSON_GIVEN_NAME},
      {L"李", L"丽丽丽丽", L"114", L"49", L"名字过长，不能超过3个汉字", IDC_PERSON_GIVEN_NAME},
      {L"李", L"丽", L"180", L"0", L"经纬度信息不对", 0},
      {L"李", L"丽", L"120", L"60", L"经纬度信息不对", 0},
      {L"  李 ", L"丽", L"114", L"49", L"您没有修改任何内容", 0},  // trimmed: the stored record again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.message));
    boxes_.Clear();
    input_->TypeInto(Field(form, IDC_PERSON_SURNAME), c.surname, true);
    input_->TypeInto(Field(form, IDC_PERSON_GIVEN_NAME), c.given, true);
    input_->TypeInto(form.PlacePicker().DegreeEdit().m_hWnd, c.degrees, true);
    input_->TypeInto(form.PlacePicker().MinuteEdit().m_hWnd, c.minutes, true);
    PressForBox(Field(*owner_, IDOK));
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{c.message});
    EXPECT_TRUE(owner_->IsWindowVisible());
    // The field at fault gets the keyboard back once the box is gone.
    if (c.focus) input_->ServeUntil([&] { return ::GetFocus() == Field(form, c.focus); }, "the focus in the field at fault");
  }
  EXPECT_TRUE(Persons().empty());  // nothing stored
}

TEST_F(PersonFormOnScreen, TheGuideKeepsThePersonItIsGiven) {
  ON_SCREEN_ONLY();
  // The person handed to the guide is in the list already (not as host): finishing makes that
  // person the host instead of adding a second one.
  PeopleInfo known = Person(L"李-丽");
  ASSERT_EQ(people_->AddPerson(known), 1);
  CSetGuideDlg guide;
  guide.SetPerson(known);
  const INT_PTR answer = RunOnScreen(guide, [&] {
    input_->TypeInto(Field(guide.Form(), IDC_PERSON_GIVEN_NAME), L"娟", true);
    input_->ClickToClose(Field(guide, IDOK));
  });
  ASSERT_EQ(answer, IDOK) << (boxes_.Texts().empty() ? "" : WideToUtf8(boxes_.Texts()[0]));
  const std::vector<PeopleInfo> persons = Persons();
  ASSERT_EQ(persons.size(), 1u);
  EXPECT_EQ(FormatGuid(persons[0].dGuid), FormatGuid(known.dGuid));
  EXPECT_EQ(persons[0].ipeopleId, known.ipeopleId);
  EXPECT_EQ(persons[0].sPersonName, WideToGbk(L"李-娟"));
  PeopleInfo host;
  ASSERT_EQ(people_->GetHostPerson(host, true), 1);
  EXPECT_EQ(host.ipeopleId, known.ipeopleId);
  EXPECT_EQ(Owner().ipeopleId, known.ipeopleId);
}

}  // namespace
}  // namespace uitest
