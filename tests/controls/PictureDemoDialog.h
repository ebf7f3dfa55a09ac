#pragma once
// A demo dialog as a plug-in builds it with the picture tree, the fill-in-the-blank edit and the
// picture tool tip: two trees from template items (the second switched to plain colours), a word
// edit, a sentence edit and a disabled one, and two labels with tool tips of two lines and one.
#include <vector>

#include "controls/CEngComTree.h"
#include "controls/CEngComULEdit.h"
#include "controls/CSkinToolTip.h"
#include "platform/win/CDialog.h"

namespace controlstest {

enum : int {
  IDD_PICTURE_DEMO = 9950,
  IDC_DEMO_TREE = 9951,
  IDC_DEMO_PLAIN_TREE,
  IDC_DEMO_WORD,
  IDC_DEMO_SENTENCE,
  IDC_DEMO_DISABLED_EDIT,
  IDC_DEMO_TWO_LINE_LABEL,
  IDC_DEMO_ONE_LINE_LABEL,
};
constexpr UINT_PTR kTwoLineTool = 1, kOneLineTool = 2;
constexpr const wchar_t* kTwoLineTip = L"立春：二十四节气之首\r\n太阳到达黄经三百一十五度";
constexpr const wchar_t* kOneLineTip = L"单击展开节气";

class PictureDemoDialog : public CDialog {
 public:
  // Registers the template once.
  PictureDemoDialog();

  CEngComTree tree, plainTree;
  CEngComULEdit word, sentence, disabled;
  CSkinToolTip tip;
  // Root items of the tree: 节气 (three children), 节日 (two children, the first with one), 生肖.
  HTREEITEM terms = nullptr, festivals = nullptr, zodiac = nullptr, springFestival = nullptr;
  std::vector<int> treeNotes;  // WM_NOTIFY codes from the picture tree

  CRect ItemRect(int id) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void Fill(CTreeCtrl& t, bool keepHandles);
};

}  // namespace controlstest
