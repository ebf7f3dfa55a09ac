// The file dialog's templates (CFileDialog): a folder line, the list of folders and files, the
// file name, the filter and the two buttons.
#include "platform/win/CFileDialog.h"
#include "platform/win/ControlStyles.h"
#include "platform/win/ListStyles.h"

namespace platform::win::detail {
namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr DialogItem kOpenItems[] = {
    {L"Static", -1, 7, 7, 48, 10, WS_VISIBLE, L"查找范围:"},
    {L"Static", kFileDlgFolder, 58, 7, 242, 10, WS_VISIBLE, L""},
    {L"ListBox", kFileDlgList, 7, 22, 293, 98, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, L""},
    {L"Static", -1, 7, 127, 48, 10, WS_VISIBLE, L"文件名:"},
    {L"Edit", kFileDlgName, 58, 126, 185, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, L""},
    {L"Static", -1, 7, 144, 48, 10, WS_VISIBLE, L"文件类型:"},
    {L"ComboBox", kFileDlgFilter, 58, 143, 185, 80, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, L""},
    {L"Button", IDOK, 250, 125, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"打开"},
    {L"Button", IDCANCEL, 250, 142, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"取消"},
};

constexpr DialogItem kSaveItems[] = {
    kOpenItems[0], kOpenItems[1], kOpenItems[2], kOpenItems[3], kOpenItems[4], kOpenItems[5], kOpenItems[6],
    {L"Button", IDOK, 250, 125, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"保存"},
    kOpenItems[8],
};

constexpr DialogTemplate kOpen{kFileOpenTemplateId, kDialogStyle, 0, 0, 0, 307, 163, L"打开", L"宋体", 9,
                               kOpenItems, sizeof kOpenItems / sizeof kOpenItems[0]};
constexpr DialogTemplate kSave{kFileSaveTemplateId, kDialogStyle, 0, 0, 0, 307, 163, L"另存为", L"宋体", 9,
                               kSaveItems, sizeof kSaveItems / sizeof kSaveItems[0]};

}  // namespace

const DialogTemplate& FileDialogTemplate(bool open) { return open ? kOpen : kSave; }

}  // namespace platform::win::detail
