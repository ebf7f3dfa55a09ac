/*
 * Fills in the defaults of a picture progress bar and sends each change of its bar or background
 * picture through LoadSlot, which hands the name to the shared picture store and repaints.
 */
#include "controls/CEngComProgress.h"

IMPLEMENT_DYNAMIC(CEngComProgress, CSkinProgress)

namespace {

constexpr const wchar_t* kBarName = L"/controls/SkinProgress/skin_progress_item.png";
constexpr const wchar_t* kBackgroundName = L"/controls/SkinProgress/skin_progress_bk.png";
constexpr COLORREF kDefaultBorder = RGB(136, 174, 210);
constexpr DWORD kKeepColour = 0xFFFFFFFF;

}  // namespace

CEngComProgress::CEngComProgress() : m_names({&m_pItemImage, &m_pBkImage}, {kBarName, kBackgroundName}) {
  SetRange(0, 10);
  SetStep(2);
  SetPos(0);
  SetFrameBorder(1);
  SetBorderColor(kDefaultBorder);
}

void CEngComProgress::LoadSlot(Slot slot, const CStringW& name) {
  if (name.IsEmpty()) return;
  // Only the chosen slot gets a name; the other stays empty and so keeps its stored one.
  std::vector<CStringW> names(2);
  names[slot] = name;
  m_names.SetNames(names);
  Repaint();
}

void CEngComProgress::SetItemPic(const CStringW& name) { LoadSlot(kBar, name); }
void CEngComProgress::SetBKPic(const CStringW& name) { LoadSlot(kBackground, name); }
// A null pointer loads the stored name again, whereas an empty string stops in LoadSlot and
// changes nothing.
void CEngComProgress::SetItemPic(const wchar_t* name) { LoadSlot(kBar, name ? CStringW(name) : m_names.Name(kBar)); }
void CEngComProgress::SetBKPic(const wchar_t* name) {
  LoadSlot(kBackground, name ? CStringW(name) : m_names.Name(kBackground));
}

void CEngComProgress::SetStyle(CStringW style, DWORD borderColour) {
  if (borderColour != kKeepColour) SetBorderColor(borderColour);
  m_names.SetStyle(style);
  Repaint();
}
