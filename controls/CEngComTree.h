#pragma once
// CEngComTree: the picture tree with the library's default background picture
// (image/normal/controls/SkinTree/tree_bk.png beside the program, read directly from the file).
#include "controls/CSkinTree.h"

class CEngComTree : public CSkinTree {
 public:
  // Loads the default picture; a file that cannot be read leaves the colour background.
  CEngComTree();
  ~CEngComTree() override;

  // Plain colours instead of the picture: white text on black (on a made tree), the picture
  // deleted for good.
  void Init() override;

 private:
  // The program folder with "/" separators and none at the end.
  CStringW GetRunPath() const;
  // run path + root + style + name.
  CStringW UnitePath() const;

  CStringW m_runPath;
  CStringW m_root = L"/image/";
  CStringW m_style = L"normal";
  CStringW m_name = L"/controls/SkinTree/tree_bk.png";
};
