// The classes every process has: the dialog class and the standard controls.
#include "platform/win/ControlProcs.h"
#include "platform/win/Desktop.h"

namespace platform::win::detail {

namespace {
void Add(Desktop& d, const wchar_t* name, UINT style, WNDPROC proc, int extra) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = name;
  cls->wc.style = style;
  cls->wc.lpfnWndProc = proc;
  cls->wc.cbWndExtra = extra;
  cls->wc.hCursor = LoadCursorW(nullptr, proc == CALLBACK_Edit ? IDC_IBEAM : IDC_ARROW);
  cls->builtIn = true;
  std::wstring key = name;
  for (auto& c : key) c = static_cast<wchar_t>(towlower(static_cast<wint_t>(c)));
  d.classes[key] = cls;
}
}  // namespace

void RegisterStandardClasses(Desktop& d) {
  constexpr int slot = static_cast<int>(sizeof(LONG_PTR));
  Add(d, L"#32770", CS_DBLCLKS | CS_SAVEBITS, DefDlgProcW, 4 * slot);
  Add(d, L"Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, CALLBACK_Button, 4 * slot);
  Add(d, L"Static", CS_DBLCLKS | CS_PARENTDC, CALLBACK_Static, 2 * slot);
  Add(d, L"Edit", CS_DBLCLKS | CS_PARENTDC, CALLBACK_Edit, 12 * slot);
  Add(d, L"ScrollBar", CS_DBLCLKS | CS_PARENTDC, CALLBACK_ScrollBar, 0);
  Add(d, L"tooltips_class32", CS_SAVEBITS, CALLBACK_ToolTip, slot);
  Add(d, L"#32768", CS_SAVEBITS | CS_DBLCLKS, CALLBACK_Menu, 0);
  Add(d, L"ListBox", CS_DBLCLKS | CS_PARENTDC, CALLBACK_ListBox, slot);
  Add(d, L"ComboLBox", CS_DBLCLKS | CS_SAVEBITS, CALLBACK_ListBox, slot);
  Add(d, L"ComboBox", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, CALLBACK_ComboBox, 6 * slot);
  Add(d, L"msctls_trackbar32", CS_DBLCLKS, CALLBACK_Trackbar, 0);
  Add(d, L"msctls_progress32", CS_HREDRAW | CS_VREDRAW, CALLBACK_ProgressBar, 0);
  Add(d, L"SysHeader32", CS_DBLCLKS, CALLBACK_Header, 0);
  Add(d, L"SysListView32", CS_DBLCLKS, CALLBACK_ListView, slot);
  Add(d, L"SysTreeView32", CS_DBLCLKS, CALLBACK_TreeView, slot);
}

}  // namespace platform::win::detail
