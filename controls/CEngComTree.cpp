/*
 * Loads a tree's background picture once at construction, releases it at destruction, and lets
 * Init set plain colours.
 */
#include "controls/CEngComTree.h"

#include "controls/EngComPictures.h"
#include "controls/SkinDraw.h"

namespace {
constexpr COLORREF kPlainText = RGB(255, 255, 255);
constexpr COLORREF kPlainBackground = RGB(0, 0, 0);
}  // namespace

CEngComTree::CEngComTree() : m_runPath(GetRunPath()) {
  skindraw::Replace(m_pBkImage, Gdiplus::Image::FromFile(UnitePath().GetString()));
}

CEngComTree::~CEngComTree() { skindraw::Replace(m_pBkImage, nullptr); }

CStringW CEngComTree::GetRunPath() const { return EngComPictures::RunPath(); }

// The parts are joined without separators, so each must bring its own slashes.
CStringW CEngComTree::UnitePath() const { return m_runPath + m_root + m_style + m_name; }

void CEngComTree::Init() {
  // The colours are set only once the window exists.
  if (GetSafeHwnd()) {
    SetTextColor(kPlainText);
    SetBkColor(kPlainBackground);
  }
  SetBKPicNull();
}
