/*
 * Describes the person form and its two host dialogs as constant tables and registers them by
 * dialog id. The form is a child window without frame or title, while the hosts are popups whose
 * own items are just the buttons at the foot; the form is placed inside them at run time.
 * Registration has to run before a dialog with one of these ids is created.
 */
#include "ui/CMZChildInfoDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/CMZChildInfoDlg.h"
#include "ui/CModifHostPeople.h"
#include "ui/CSetGuideDlg.h"

namespace {

namespace pw = platform::win;

// Modal dialogs open centred over their owner.
constexpr DWORD kModalStyle = WS_POPUP | DS_SETFONT | DS_CENTER;
// Labels and bullets have no WS_TABSTOP, so the Tab key passes them by.
constexpr DWORD kLabel = WS_VISIBLE;
constexpr DWORD kBullet = WS_VISIBLE;
constexpr DWORD kName = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
// The lists are owner-drawn, but CBS_HASSTRINGS makes them keep their texts, which the form needs
// to select and read entries by text. For a drop-down list the item height includes the opened
// list, hence 100 and 60 below.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP;

// The pickers are made by the form beside the labels "出生时间" and "地区经纬度".
constexpr pw::DialogItem kFormItems[] = {
    {L"Button", IDC_PERSON_BULLET_NAME, 8, 7, 8, 8, kBullet, L""},
    {L"Static", IDC_PERSON_SURNAME_LABEL, 20, 6, 22, 10, kLabel, L"尊姓"},
    {L"Edit", IDC_PERSON_SURNAME, 46, 4, 56, 12, kName, L""},
    {L"Static", IDC_PERSON_GIVEN_NAME_LABEL, 116, 6, 22, 10, kLabel, L"大名"},
    {L"Edit", IDC_PERSON_GIVEN_NAME, 142, 4, 64, 12, kName, L""},
    {L"Static", IDC_PERSON_HONORIFIC_LABEL, 20, 25, 22, 10, kLabel, L"尊称"},
    {L"ComboBox", IDC_PERSON_HONORIFIC, 46, 22, 56, 100, kList, L""},
    {L"Static", IDC_PERSON_SEX_LABEL, 116, 25, 22, 10, kLabel, L"性别"},
    {L"ComboBox", IDC_PERSON_SEX, 142, 22, 40, 60, kList, L""},
    {L"Button", IDC_PERSON_BULLET_BIRTH, 8, 45, 8, 8, kBullet, L""},
    {L"Static", IDC_PERSON_BIRTH_LABEL, 20, 44, 44, 10, kLabel, L"出生时间"},
    {L"Button", IDC_PERSON_SOLAR_TIME, 67, 61, 80, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"考虑真太阳时"},
    {L"Button", IDC_PERSON_BULLET_PLACE, 8, 81, 8, 8, kBullet, L""},
    {L"Static", IDC_PERSON_PLACE_LABEL, 20, 80, 46, 10, kLabel, L"地区经纬度"},
    {L"Button", IDC_PERSON_OK, 240, 4, 50, 14, WS_TABSTOP, L"确定"},
};
// Without WS_VISIBLE the form stays hidden after Create until its host shows it.
constexpr pw::DialogTemplate kForm{static_cast<int>(IDD_PERSON_FORM), WS_CHILD | DS_SETFONT, 0, 0, 0, 376, 120, L"",
                                   L"宋体", 9, kFormItems, std::size(kFormItems)};

// The buttons at the foot stand clear above the dialog mask's bottom rule, 9 pixels above the edge.
constexpr pw::DialogItem kGuideItems[] = {
    {L"Button", IDOK, 172, 233, 50, 16, kPush | BS_DEFPUSHBUTTON, L"完成"},
};
constexpr pw::DialogTemplate kGuide{static_cast<int>(IDD_SET_GUIDE), kModalStyle, 0, 0, 0, 394, 260, L"Movo每日Kelvaro",
                                    L"宋体", 9, kGuideItems, std::size(kGuideItems)};

// The standard ids let the usual dialog handling apply: Return presses the default button IDOK,
// Escape acts as IDCANCEL.
constexpr pw::DialogItem kOwnerItems[] = {
    {L"Button", IDOK, 136, 153, 50, 16, kPush | BS_DEFPUSHBUTTON, L"确定"},
    {L"Button", IDCANCEL, 206, 153, 50, 16, kPush, L"取消"},
};
constexpr pw::DialogTemplate kOwner{static_cast<int>(IDD_OWNER_DIALOG), kModalStyle, 0, 0, 0, 392, 180, L"修改主人信息",
                                    L"宋体", 9, kOwnerItems, std::size(kOwnerItems)};

}  // namespace

namespace ui {
void RegisterPersonFormTemplates() {
  // The registry receives addresses; the tables have static storage, so these stay valid for the
  // whole run.
  pw::RegisterDialogTemplate(&kForm);
  pw::RegisterDialogTemplate(&kGuide);
  pw::RegisterDialogTemplate(&kOwner);
}
}  // namespace ui
