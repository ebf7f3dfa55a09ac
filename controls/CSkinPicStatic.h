#pragma once
// CSkinPicStatic: a static that shows one of three pictures stretched over its window, its hover
// picture while the pointer is over it, and passes presses on registered areas to the windows
// underneath. CEngComPicStatic loads a default picture set straight from the picture files.
#include <vector>

#include "platform/gdi/GdiPlus.h"
#include "platform/win/StdControls.h"

class CSkinPicStatic : public CStatic {
  DECLARE_DYNAMIC(CSkinPicStatic)

 public:
  CSkinPicStatic() = default;
  ~CSkinPicStatic() override;

  // Registers the part of window that overlaps the static; a window that does not exist or does
  // not overlap is ignored.
  void AddItem(CWnd* window);
  void DoInvalidate();
  void QuiteTransparent(bool transparent) { m_bTransparent = transparent; }
  virtual void SetStyle(CStringW, DWORD) { DoInvalidate(); }
  virtual void SetPic(CStringW&, CStringW&, CStringW&) { DoInvalidate(); }
  virtual void SetPic(wchar_t*, wchar_t*, wchar_t*) { DoInvalidate(); }

  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseHover(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  struct PassThrough {
    RECT area;  // client coordinates of the static
    CWnd* window;
  };

  Gdiplus::Image* m_pNormal = nullptr;
  Gdiplus::Image* m_pHover = nullptr;
  Gdiplus::Image* m_pThird = nullptr;
  bool m_bTracking = false;
  bool m_bHover = false;
  bool m_bThird = false;
  bool m_bTransparent = false;
  CWnd* m_pItemUnder = nullptr;
  std::vector<PassThrough> m_items;
};

class CEngComPicStatic : public CSkinPicStatic {
 public:
  CEngComPicStatic();

  void SetPic(CStringW& normal, CStringW& hover, CStringW& third) override;
  void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* third) override;
  virtual void SetStyle(CStringW& style, DWORD color);
  using CSkinPicStatic::SetStyle;

 private:
  Gdiplus::Image* LoadFile(const CStringW& name) const;
  void Reload();

  CStringW m_runPath;
  CStringW m_root;
  CStringW m_style = L"normal";
  CStringW m_names[3] = {L"/controls/SkinStatic/skin_static_up.png", L"/controls/SkinStatic/skin_static_in.png",
                         L"/controls/SkinStatic/skin_static_grey.png"};
};
