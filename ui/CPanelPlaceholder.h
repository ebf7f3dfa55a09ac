#pragma once
// A stand-in for a panel of the calendar window whose own window is not built yet: it has the
// slot's template and size, the panel's skin, and writes the slot's name in a dashed frame, so the
// calendar window can be laid out, driven and looked at before the real panel lands. The real
// panel takes its slot by replacing the member's type.
#include "ui/CBaseParentWnd.h"

namespace ui {
// Registers the placeholder templates of the calendar window's panel slots (130 to 135) for every
// id that has no template yet, so a real panel's template always wins.
void RegisterPlaceholderTemplates();
}  // namespace ui

class CPanelPlaceholder : public CBaseParentWnd {
 public:
  CPanelPlaceholder(UINT templateId, const wchar_t* name, CWnd* parent = nullptr)
      : CBaseParentWnd(templateId, parent), m_name(name) {}

  // The content shown (expanded) or folded away to the header (collapsed).
  void ShowContent(BOOL expanded);
  bool IsContentShown() const { return m_bExpanded; }
  const CStringW& Name() const { return m_name; }

  void DrawForeground(BOOL withBackground) override;

 private:
  CStringW m_name;
  bool m_bExpanded = true;
};
