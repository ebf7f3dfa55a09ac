#pragma once
// CExButtonCheckCtrl: the person chooser. A skinned button showing the chosen person's head
// picture and name (with "(主人)" for the owner) and an arrow that opens the pop-up person list
// (CExCheckChildCtrl) under it. The list's choices and owner changes go to the button's parent.
#include "controls/CBaseDrawWnd.h"
#include "controls/CExCheckChildCtrl.h"

class CExButtonCheckCtrl : public CBaseDrawWnd {
 public:
  CExButtonCheckCtrl();
  ~CExButtonCheckCtrl() override;
  CExButtonCheckCtrl(const CExButtonCheckCtrl&) = delete;
  CExButtonCheckCtrl& operator=(const CExButtonCheckCtrl&) = delete;

  // The button, then its list as a pop-up owned by it; FALSE when either window fails.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;

  void AddStringItem(PeopleInfo* person) { m_list.AddStringItem(person); }
  BOOL DeleteItem(PeopleInfo* person) { return m_list.DeleteItem(person); }
  void DeleteAllItem() { m_list.DeleteAllItem(); }
  BOOL GetSelectItem(PeopleInfo* out) const { return m_list.GetSelectItem(out); }
  BOOL GetHostPeopleInfo(PeopleInfo* out) const { return m_list.GetHostPeopleInfo(out); }
  BOOL SetSelectItem(int index);
  BOOL SetHostItem(int index) { return m_list.SetHostItem(index); }
  BOOL SetHostItem();
  // Loads "Image/Normal/HeadImg/<file>", or the stand-in head picture for an empty name.
  void SetHearImg(CStringW file);
  void InvalidateAll();
  void InvalidateText();
  void GetRectText(CRect& rect) const { rect = m_rcName; }
  void SetAutoSize();
  void ShowChildList(int cmdShow);

  CExCheckChildCtrl& List() { return m_list; }
  const PeopleInfo& Shown() const { return m_person; }
  CRect ArrowRect() const { return m_rcArrow; }
  bool ListOpen() const { return m_bListOpen; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void DrawBk() override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  enum Picture { kBack, kBackHover, kArrow, kArrowHover, kArrowPressed, kHead, kPictures };

  void LoadHeadOfSelection();
  void Repaint();

  PeopleInfo m_person;
  CExCheckChildCtrl m_list;
  Gdiplus::Image* m_pictures[kPictures] = {};
  CRect m_rcArrow, m_rcName;
  CPoint m_headAt{8, 8};
  bool m_bHover = false;
  bool m_bTracking = false;
  bool m_bPressed = false;
  bool m_bListOpen = false;
  CFont m_fontText;
  CFont m_fontName;
  CFont m_fontMark;
};
