/*
 * Replaces the tree's erase step with a stretched picture and falls back to the base class when
 * the picture is missing or has no size.
 */
#include "controls/CSkinTree.h"

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CSkinTree, CTreeCtrl)

CSkinTree::~CSkinTree() { skindraw::Replace(m_pBkImage, nullptr); }

void CSkinTree::SetStyle(CStringW&, DWORD) {}
void CSkinTree::Init() {}
void CSkinTree::SetPic(CStringW&) {}
void CSkinTree::SetPic(int) {}
void CSkinTree::SetPic(wchar_t*) {}
void CSkinTree::DrawPic() {}
void CSkinTree::DrawTextW() {}

void CSkinTree::SetBKPicNull() {
  skindraw::Replace(m_pBkImage, nullptr);
  // The old picture stays on screen until the next erase, so a live window is invalidated.
  if (GetSafeHwnd()) Invalidate();
}

void CSkinTree::PreSubclassWindow() {
  ModifyStyle(WS_BORDER, TVS_HASBUTTONS | TVS_HASLINES);
  CTreeCtrl::PreSubclassWindow();
}

BOOL CSkinTree::OnEraseBkgnd(CDC* dc) {
  // A picture that could not be read draws nothing, so it erases like no picture at all.
  if (skindraw::Width(m_pBkImage) <= 0 || skindraw::Height(m_pBkImage) <= 0) return CTreeCtrl::OnEraseBkgnd(dc);
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(dc->GetSafeHdc());
  skindraw::Stretch(g, m_pBkImage, 0, 0, client.Width(), client.Height());
  // TRUE reports the background as done; calling the base class as well would paint its colour
  // over the picture.
  return TRUE;
}
