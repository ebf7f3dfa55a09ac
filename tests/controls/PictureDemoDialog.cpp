/*
 * Builds the demo dialog from a template held in memory instead of a resource. The constructor
 * registers the template, so that creating the dialog by its id can find it. OnInitDialog then
 * attaches the control objects to the windows the template made, lays them out in pixels, fills
 * both trees and adds the tool tips. Afterwards OnNotify records what the picture tree reports,
 * for tests to compare.
 */
#include "PictureDemoDialog.h"

#include "platform/win/DialogTemplate.h"

namespace controlstest {
namespace {

constexpr DWORD kTreeStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
// The positions and sizes here are placeholders: OnInitDialog moves each of these items to its
// real place.
constexpr platform::win::DialogItem kPictureItems[] = {
    {L"SysTreeView32", IDC_DEMO_TREE, 0, 0, 10, 10, kTreeStyle, L""},
    {L"SysTreeView32", IDC_DEMO_PLAIN_TREE, 0, 0, 10, 10, kTreeStyle, L""},
    {L"Edit", IDC_DEMO_WORD, 0, 0, 10, 10, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, L""},
    {L"Edit", IDC_DEMO_SENTENCE, 0, 0, 10, 10, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, L""},
    {L"Edit", IDC_DEMO_DISABLED_EDIT, 0, 0, 10, 10, WS_VISIBLE | WS_DISABLED | ES_AUTOHSCROLL, L""},
    {L"Static", IDC_DEMO_TWO_LINE_LABEL, 0, 0, 10, 10, WS_VISIBLE, L"悬停看两行提示"},
    {L"Static", IDC_DEMO_ONE_LINE_LABEL, 0, 0, 10, 10, WS_VISIBLE, L"悬停看一行提示"},
};
constexpr platform::win::DialogTemplate kPictureDemo{
    IDD_PICTURE_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 347, 200, L"图片控件演示", L"宋体", 9,
    kPictureItems, std::size(kPictureItems)};

}  // namespace

PictureDemoDialog::PictureDemoDialog() : CDialog(IDD_PICTURE_DEMO) { platform::win::RegisterDialogTemplate(&kPictureDemo); }

// Gives the item's rectangle in the dialog's client coordinates. The id must belong to an existing
// item, since the result of GetDlgItem is used unchecked.
CRect PictureDemoDialog::ItemRect(int id) const {
  CRect r;
  GetDlgItem(id)->GetWindowRect(&r);
  ScreenToClient(&r);
  return r;
}

void PictureDemoDialog::Fill(CTreeCtrl& t, bool keepHandles) {
  HTREEITEM a = t.InsertItem(L"节气");
  for (const wchar_t* name : {L"立春", L"雨水", L"惊蛰"}) t.InsertItem(name, a);
  HTREEITEM b = t.InsertItem(L"节日");
  HTREEITEM spring = t.InsertItem(L"春节", b);
  t.InsertItem(L"除夕守岁", spring);
  t.InsertItem(L"元宵", b);
  HTREEITEM c = t.InsertItem(L"生肖");
  // Both trees get the same rows, but the handle members describe the picture tree only; storing
  // them on the second call would overwrite its handles with those of plainTree.
  if (!keepHandles) return;
  terms = a;
  festivals = b;
  springFestival = spring;
  zodiac = c;
}

BOOL PictureDemoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The objects must be attached before the moves and fills below, which work through them.
  tree.SubclassDlgItem(IDC_DEMO_TREE, this);
  plainTree.SubclassDlgItem(IDC_DEMO_PLAIN_TREE, this);
  word.SubclassDlgItem(IDC_DEMO_WORD, this);
  sentence.SubclassDlgItem(IDC_DEMO_SENTENCE, this);
  disabled.SubclassDlgItem(IDC_DEMO_DISABLED_EDIT, this);
  tree.MoveWindow(10, 10, 180, 200);
  plainTree.MoveWindow(200, 10, 150, 200);
  word.MoveWindow(10, 220, 120, 22);
  sentence.MoveWindow(140, 220, 370, 22);
  disabled.MoveWindow(10, 250, 120, 22);
  GetDlgItem(IDC_DEMO_TWO_LINE_LABEL)->MoveWindow(360, 10, 150, 20);
  GetDlgItem(IDC_DEMO_ONE_LINE_LABEL)->MoveWindow(360, 40, 150, 20);
  Fill(tree, true);
  Fill(plainTree, false);
  plainTree.Init();

  tip.Create(this, TTS_ALWAYSTIP);
  tip.SetFont(GetFont());
  // Measured after the labels were moved, because the tools are plain rectangles of the dialog and
  // do not follow a label. The one-line label, for example, gives (360, 40)-(510, 60).
  const CRect twoLines = ItemRect(IDC_DEMO_TWO_LINE_LABEL), oneLine = ItemRect(IDC_DEMO_ONE_LINE_LABEL);
  tip.AddTool(this, kTwoLineTip, &twoLines, kTwoLineTool);
  tip.AddTool(this, kOneLineTip, &oneLine, kOneLineTool);
  return TRUE;
}

BOOL PictureDemoDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // Codes pile up in order of arrival and are not cleared here. The message is still passed on to
  // the base class.
  if (hdr->idFrom == static_cast<UINT_PTR>(IDC_DEMO_TREE)) treeNotes.push_back(static_cast<int>(hdr->code));
  return CDialog::OnNotify(wParam, lParam, result);
}

}  // namespace controlstest
