/*
 * Turns the top level of a menu template into a row of child buttons. Both Create forms load the
 * template and pass it to Build, which takes over the handle, removes the earlier buttons and lays
 * out new ones from left to right.
 */
#include "controls/CMenuGroup.h"

#include "controls/CEngPopButton.h"
#include "platform/win/Menu.h"

namespace {

constexpr int kPixelsPerCharacter = 10;
constexpr int kIdButtonPadding = 10;
constexpr int kNamedButtonWidth = 100;
constexpr int kItemTextMax = 1024;

}  // namespace

CMenuGroup::~CMenuGroup() {
  DeleteButtons();
  DestroyMenu();
}

void CMenuGroup::DeleteButtons() {
  for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
    // Build stores a button even if its window could not be made, hence the check.
    if ((*it)->GetSafeHwnd()) (*it)->DestroyWindow();
    delete *it;
  }
  m_buttons.clear();
}

void CMenuGroup::Create(UINT menuId, CRect& rc, CWnd* parent) {
  Build(::LoadMenuW(nullptr, MAKEINTRESOURCEW(menuId)), rc, parent, true);
}

void CMenuGroup::Create(const wchar_t* menuName, CRect& rc, CWnd* parent) {
  Build(menuName ? ::LoadMenuW(nullptr, menuName) : nullptr, rc, parent, false);
}

void CMenuGroup::Build(HMENU menu, CRect& rc, CWnd* parent, bool byId) {
  // A null handle returns before anything is touched, so an earlier menu and its buttons stay.
  if (!menu) return;
  DestroyMenu();
  Attach(menu);
  m_pParent = parent;
  DeleteButtons();
  int left = rc.left;
  const int count = GetMenuItemCount();
  for (int pos = 0; pos < count; ++pos) {
    const bool opensPopup = ::GetSubMenu(m_hMenu, pos) != nullptr;
    auto* button = opensPopup ? new CEngPopButton(this, pos) : new CEngPopButton(nullptr, 0);
    wchar_t text[kItemTextMax] = {0};
    const int length = ::GetMenuStringW(m_hMenu, static_cast<UINT>(pos), text, kItemTextMax, MF_BYPOSITION);
    // By ID, "&File" counts 5 characters with its ampersand and gets 5 * 10 + 10 = 60 pixels.
    const int width = byId ? kPixelsPerCharacter * length + kIdButtonPadding : kNamedButtonWidth;
    button->Create(text, WS_CHILD | WS_VISIBLE, CRect(left, rc.top, left + width, rc.bottom), parent, 0);
    m_buttons.push_back(button);
    left += width;
  }
}
