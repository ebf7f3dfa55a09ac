#pragma once
// CSkinTree: a tree control whose background is a picture stretched over its client area; the rows
// (lines, buttons, texts) are drawn over it by the tree's own painting. Without a picture it erases
// with its background colour like any tree.
#include "platform/base/CString.h"
#include "platform/win/TreeView.h"

namespace Gdiplus {
class Image;
}

class CSkinTree : public CTreeCtrl {
  DECLARE_DYNAMIC(CSkinTree)

 public:
  CSkinTree() = default;
  // Deletes the background picture.
  ~CSkinTree() override;
  CSkinTree(const CSkinTree&) = delete;
  CSkinTree& operator=(const CSkinTree&) = delete;

  // Hooks for trees of other looks; a plain picture tree does nothing in them.
  virtual void SetStyle(CStringW& style, DWORD color);
  virtual void Init();
  virtual void SetPic(CStringW& path);
  virtual void SetPic(int id);
  virtual void SetPic(wchar_t* path);
  virtual void DrawPic();
  virtual void DrawTextW();

  // Deletes the background picture; the tree then erases with its background colour.
  void SetBKPicNull();
  Gdiplus::Image* BackgroundPicture() const { return m_pBkImage; }

 protected:
  // No frame of its own; buttons and lines always.
  void PreSubclassWindow() override;
  BOOL OnEraseBkgnd(CDC* dc) override;

  Gdiplus::Image* m_pBkImage = nullptr;
};
