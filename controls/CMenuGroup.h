#pragma once
// CMenuGroup: a menu bar made of CEngPopButton, one per top-level item of a menu template, side by
// side in the parent; a button whose item opens a pop-up drops that pop-up under itself.
#include <vector>

#include "platform/base/CString.h"
#include "platform/win/CMenu.h"
#include "platform/win/CWnd.h"

class CEngPopButton;

class CMenuGroup : public CMenu {
 public:
  CMenuGroup() = default;
  // Deletes every button, newest first, and destroys the menu.
  ~CMenuGroup() override;
  CMenuGroup(const CMenuGroup&) = delete;
  CMenuGroup& operator=(const CMenuGroup&) = delete;

  // Loads the menu template and places its buttons from rc.left on, rc.top to rc.bottom: 10 px
  // per character of the item plus 10 (by id) or 100 px each (by name). A template that cannot be
  // loaded leaves the group without buttons.
  void Create(UINT menuId, CRect& rc, CWnd* parent);
  void Create(const wchar_t* menuName, CRect& rc, CWnd* parent);

  const std::vector<CEngPopButton*>& Buttons() const { return m_buttons; }
  CWnd* Parent() const { return m_pParent; }

 private:
  void Build(HMENU menu, CRect& rc, CWnd* parent, bool byId);
  void DeleteButtons();

  CWnd* m_pParent = nullptr;
  std::vector<CEngPopButton*> m_buttons;
};
