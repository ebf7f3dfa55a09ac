#include "MessageBoxCatcher.h"

#include "controls/CExMessageBoxDlg.h"
#include "controls/ExMessageBoxTemplate.h"

namespace uitest {

namespace {
MessageBoxCatcher* g_catcher = nullptr;
}

MessageBoxCatcher::MessageBoxCatcher() {
  g_catcher = this;
  hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &MessageBoxCatcher::SeeBoxes, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher() {
  UnhookWindowsHookEx(hook_);
  g_catcher = nullptr;
}

std::vector<std::wstring> MessageBoxCatcher::Texts() const {
  std::vector<std::wstring> texts;
  for (const Box& box : boxes_) texts.push_back(box.text);
  return texts;
}

LRESULT MessageBoxCatcher::SeeBoxes(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  HWND first = cwp->hwnd ? GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST) : nullptr;
  if (g_catcher && first && cwp->message == WM_INITDIALOG) {
    g_catcher->answered_ = nullptr;
    int answer = IDC_MSGBOX_FIRST;
    if (g_catcher->secondAnswers_ > 0) {
      --g_catcher->secondAnswers_;
      answer = IDC_MSGBOX_SECOND;
    }
    PostMessageW(cwp->hwnd, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(cwp->hwnd, answer)));
  }
  // By the press the box has laid its text out.
  const bool press = cwp->message == WM_COMMAND &&
                     (LOWORD(cwp->wParam) == IDC_MSGBOX_FIRST || LOWORD(cwp->wParam) == IDC_MSGBOX_SECOND);
  if (g_catcher && first && press && g_catcher->answered_ != cwp->hwnd)
    if (auto* box = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(cwp->hwnd))) {
      CStringW text;
      for (const CStringW& line : box->Lines()) text += line;
      g_catcher->boxes_.push_back({text.str(), GetWindow(cwp->hwnd, GW_OWNER)});
      g_catcher->answered_ = cwp->hwnd;
    }
  return CallNextHookEx(nullptr, code, w, l);
}

}  // namespace uitest
