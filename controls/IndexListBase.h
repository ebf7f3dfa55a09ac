#pragma once
// IndexListBase: what the two index lists (CExButtonIndexCtrl, CEngComIndexCtrl) share. A picture
// menu of at most 20 entries, each a skinned bar with a text and an icon; clicking an entry selects
// it and tells the parent. The lists differ in layout, looks and notification, which the derived
// classes give through the virtual hooks. Everything is drawn into a memory surface on erasing.
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"

class IndexListBase : public CWnd {
  DECLARE_DYNAMIC(IndexListBase)

 public:
  static constexpr int kMaxEntries = 20;

  ~IndexListBase() override;
  IndexListBase(const IndexListBase&) = delete;
  IndexListBase& operator=(const IndexListBase&) = delete;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Pictures by paths relative to the program folder, loaded through the image pack. The title
  // is taken only when all three parts are given; the panel when given; the entry bars when the
  // normal one is given.
  void SetTitlePath(CStringW left, CStringW middle, CStringW right);
  void SetTitlePicPath(CStringW panel);
  void SetItemPicPath(CStringW normal, CStringW hover, CStringW pressed);
  // The prefix of the entries' icon files (folder + text + ".png"); no repaint.
  void SetIndexFilePath(CStringW folder);
  // The next entry; an empty text, or a 21st entry, is ignored.
  void AddItemButton(CStringW text);
  int GetItemCount() const { return m_count; }
  // An entry's index, or -1 for none; other values are ignored.
  void SetIndexItem(int index);
  int GetListIndex() const { return m_selection; }
  void SetTitleText(CStringW text);
  void SetBkColor(COLORREF colour);
  void SetTitleColor(COLORREF colour);
  void SetTitleFont(LOGFONTW) {}
  // The first entry whose rectangle holds the point, or -1.
  int CheckPosition(CPoint point) const;
  CRect ItemRect(int index) const;

  // Reload the pictures from the stored paths.
  void ImageFromTitleResource();
  void ImageFromTitleBkResource();
  void ImageFromItemBkResource();

  // Makes the memory surface of the client size and draws the background and every entry in its
  // normal look; then the hover entry and the selection draw over it.
  void SetBkPic();
  void DrawComeBackItem(int index);
  void DrawOverItem(int index);
  void DrawSelItem();

 protected:
  // The entry pictures; the current picture is one of them.
  enum class Look { kNormal, kHover, kPressed };
  // How an entry is drawn: in the column, as the hover entry (with the current picture), selected.
  enum class Role { kNormal, kOver, kSelected };
  struct Entry {
    CStringW text;
    Gdiplus::Image* icon = nullptr;
    CRect rect;
  };

  IndexListBase(int selection, COLORREF titleColour);

  // The derived list's drawing into the memory surface: its background (and title, panel) with the
  // entries' rectangles laid out; what goes over the entries; one entry in a look.
  virtual void DrawFrame(const CRect& client) = 0;
  virtual void DrawOverEntries(const CRect&) {}
  virtual void DrawEntry(int index, Role role) = 0;
  // What the derived list adds to the common behaviour.
  virtual bool Selectable(int) const { return true; }
  virtual bool ShowsHover() const { return true; }
  virtual void NotifyClick(int index) = 0;
  virtual void RepaintHover(int) { Repaint(); }

  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

  void Repaint();
  bool ValidEntry(int index) const { return index >= 0 && index < m_count; }
  Gdiplus::Image* Picture(Look look) const;
  // A picture stretched over a rectangle of the memory surface, or at its own size.
  void DrawPicture(Gdiplus::Image* picture, const CRect& rect);
  void DrawPicture(Gdiplus::Image* picture, int x, int y);
  // Text in a rectangle of the memory surface in a colour and font.
  void DrawLabel(const CStringW& text, CRect rect, COLORREF colour, CFont& font, UINT format);

  Entry m_entries[kMaxEntries];
  int m_count = 0;
  int m_selection;
  int m_hover = -1;
  bool m_hasCurrent = false;  // no current picture until the mouse first moves over an entry
  Look m_current = Look::kNormal;
  Gdiplus::Image* m_pItemNormal = nullptr;
  Gdiplus::Image* m_pItemHover = nullptr;
  Gdiplus::Image* m_pItemPressed = nullptr;
  Gdiplus::Image* m_pTitleLeft = nullptr;
  Gdiplus::Image* m_pTitleMiddle = nullptr;
  Gdiplus::Image* m_pTitleRight = nullptr;
  Gdiplus::Image* m_pPanel = nullptr;
  CStringW m_itemPaths[3];
  CStringW m_titlePaths[3];
  CStringW m_panelPath;
  CStringW m_iconFolder;
  CStringW m_titleText = L"List";
  COLORREF m_bkColour = RGB(212, 166, 107);
  COLORREF m_titleColour;
  CFont m_titleFont;
  CFont m_itemFont;
  CDC m_memDC;
  CBitmap m_memBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
};
