#pragma once
// A stand-in for a panel or pop-up of the calendar window whose own window is not built yet: it
// has the slot's template and size, the skin of its base, and writes the slot's name in a dashed
// frame, so the calendar window can be laid out, driven and looked at before the real window
// lands. The real window takes its slot by replacing the member's type.
#include "ui/CBaseParentWnd.h"
#include "ui/CPopWnd.h"

namespace ui {
// Writes the name in a dashed frame over the client area; collapsed, only the 25-pixel header
// band is framed.
void DrawPlaceholderLabel(CDC& dc, const RECT& client, const CStringW& name, bool expanded);
// Registers the placeholder templates of the calendar window's slots (panels 130 to 135, the skin
// pop-up 153) for every id that has no template yet, so a real window's template always wins.
void RegisterPlaceholderTemplates();
}  // namespace ui

template <class Base>
class CPlaceholderWnd : public Base {
 public:
  CPlaceholderWnd(UINT templateId, const wchar_t* name, CWnd* parent = nullptr)
      : Base(templateId, parent), m_name(name) {}

  // The content shown (expanded) or folded away to the header (collapsed).
  void ShowContent(BOOL expanded) {
    m_bExpanded = expanded != FALSE;
    if (this->m_hWnd) {
      this->RedrawSkin();
      this->Invalidate(TRUE);
    }
  }
  bool IsContentShown() const { return m_bExpanded; }
  const CStringW& Name() const { return m_name; }

  void DrawForeground(BOOL withBackground) override {
    Base::DrawForeground(withBackground);
    CDC* dc = this->GetMemoryDC();
    if (!dc) return;
    RECT client;
    this->GetClientRect(&client);
    ui::DrawPlaceholderLabel(*dc, client, m_name, m_bExpanded);
  }

 private:
  CStringW m_name;
  bool m_bExpanded = true;
};

using CPanelPlaceholder = CPlaceholderWnd<CBaseParentWnd>;
using CPopupPlaceholder = CPlaceholderWnd<CPopWnd>;
