// The classes every process has: the dialog class and the standard controls.
#include "platform/win/Desktop.h"

namespace platform::win::detail {

namespace {
void Add(Desktop& d, const wchar_t* name, UINT style, WNDPROC proc, int extra) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = name;
  cls->wc.style = style;
  cls->wc.lpfnWndProc = proc;
  cls->wc.cbWndExtra = extra;
  cls->wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls->builtIn = true;
  std::wstring key = name;
  for (auto& c : key) c = static_cast<wchar_t>(towlower(static_cast<wint_t>(c)));
  d.classes[key] = cls;
}
}  // namespace

void RegisterStandardClasses(Desktop& d) {
  Add(d, L"#32770", CS_DBLCLKS | CS_SAVEBITS, DefDlgProcW, 4 * static_cast<int>(sizeof(LONG_PTR)));
}

}  // namespace platform::win::detail
