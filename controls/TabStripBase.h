#pragma once
// TabStripBase: what the two picture tab strips share. A row of picture tabs along the top of the
// window and, below it, one page window at a time; each page is a child window registered with a
// caption, which is also its key. When there are more tabs than fit, the row shows a window of
// consecutive tabs that two small picture buttons scroll; every layout except the one after a
// scroll command shows the end of the row. Clicks on tabs activate their pages and are reported to
// the parent with WM_NOTIFY (code 1, wParam the tab's position among the shown tabs).
//
// Page windows given to AddPage belong to the caller: the strip moves them off-screen when they are
// not active and hands them back on removal, and never destroys or deletes them. Pages the strip
// makes itself from a class and a dialog template are the strip's own and go with it.
#include "controls/CSkinButton.h"
#include "platform/base/CPtrList.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"

class CMenu;

class TabStripBase : public CWnd {
  DECLARE_DYNAMIC(TabStripBase)

 public:
  // A page of a strip. The destructor deletes the page picture and leaves the page window alone.
  class CPageItem {
   public:
    CPageItem(TabStripBase* owner, CWnd* window, int owned, const CStringW& caption, Gdiplus::Image* picture)
        : m_pWnd(window), m_owned(owned), m_caption(caption), m_pImage(picture), m_pOwner(owner) {}
    virtual ~CPageItem();
    CPageItem(const CPageItem&) = delete;
    CPageItem& operator=(const CPageItem&) = delete;

    RECT m_rect{};                       // the tab, where it was last laid out (client coordinates)
    CWnd* m_pWnd = nullptr;              // the page
    int m_owned = 0;                     // 1: the strip destroys and deletes the page window
    CStringW m_caption;                  // the tab's text and the page's key
    Gdiplus::Image* m_pImage = nullptr;  // the picture given to AddPage; kept, not drawn
    TabStripBase* m_pOwner = nullptr;
  };

  static constexpr UINT kLeftButtonId = 6001;
  static constexpr UINT kRightButtonId = 6000;
  static constexpr UINT kTabClickCode = 1;  // the code of the WM_NOTIFY sent for a tab click
  static constexpr int kLeadingTab = -2;    // the active index of the leading tab (no page)
  static constexpr int kNoPage = -1;

  // Destroys and deletes the pages the strip owns, deletes every record, picture and button.
  ~TabStripBase() override;

  // The low four bits of the style are the placement (0 counts as 1; only 1, tabs on top, is laid
  // out). Makes the window, the two scroll buttons (disabled) and the fonts; 0 on failure.
  BOOL Create(UINT style, const CRect& rect, CWnd* parent, UINT id);

  // A page with this caption already there only becomes active and its record is returned.
  // Otherwise the window becomes a child of the strip and the new page becomes active. The caller
  // keeps the window.
  CPageItem* AddPage(CWnd* page, const wchar_t* caption, CStringW picturePath);
  // Makes an object of the class (a CDialog with a creator) as a child dialog of the strip from the
  // template and adds it as a page the strip owns. 1 when added or when the caption exists (that
  // page becomes active); 0 when the object or its window cannot be made (nothing added).
  int AddPage(CRuntimeClass* pageClass, UINT templateId, const wchar_t* caption, CStringW picturePath);
  // The first page captioned oldCaption takes newCaption; false with nothing changed when none is.
  bool ModifyPage(CStringW newCaption, CStringW oldCaption);
  // Index of the first page with exactly that caption, else -1.
  int IsHavePage(const wchar_t* caption) const;
  // False for an index outside the pages. A page the strip owns is destroyed and *window set to
  // null; a caller's page is moved off-screen and handed back in *window. The page before the
  // removed one (or the first) becomes active; with no pages left the active index is -1.
  bool RemovePage(int index, CWnd** window = nullptr);
  bool RemovePage(const wchar_t* caption, CWnd** window = nullptr);
  // Owned pages destroyed, the caller's hidden, every record deleted; no layout or repaint.
  void RemoveAllPage();

  // Loads the strip's six pictures (its layout's and the close box's) and sets the strip height.
  void SetImage();

  // Index -2 selects the leading tab and hides the current page. An index without a page leaves no
  // page shown.
  void SetActivePage(int index);
  // Layout then activation; an index below 0 other than -2 counts as 0.
  void UpdateWindow(int index, bool invalidate);
  using CWnd::UpdateWindow;
  // The layout of the scroll buttons, the shown tabs and the page area; index is not used.
  void AutoSize(int index, bool invalidate);

  CPageItem* GetPageItem(UINT index) const;
  CPageItem* GetActivePage() const { return GetPageItem(static_cast<UINT>(m_nActive)); }
  CPageItem* GetCurSelPageItem() const { return GetActivePage(); }
  int GetActiveIndex() const { return m_nActive; }
  int GetCurrentCount() const { return static_cast<int>(m_pages.GetCount()); }

  // Invalidates the client area from the top down to the strip height.
  void InvalidateTool();
  void IsShowFuncBtn(bool show) { m_bShowFuncBtn = show; }
  void SetFuncMenu(CMenu* menu) { m_pFuncMenu = menu; }
  // Kept for callers of the exported interface: fills nothing. The strip itself uses CWnd's.
  void GetClientRect(RECT*) const {}

  // The scroll commands (buttons 6001 and 6000): the shown window moves by one tab.
  void OnMoveLeft();
  void OnMoveRight();

  int FirstShown() const { return m_nFirst; }
  int ShownCount() const { return m_nShown; }
  int StripHeight() const { return m_nStripHeight; }
  CRect StripRect() const { return m_rcStrip; }
  CRect PageArea() const { return m_rcPage; }
  CRect CloseBoxRect() const { return m_rcClose; }
  CEngComButton* LeftButton() const { return m_pLeft; }
  CEngComButton* RightButton() const { return m_pRight; }

 protected:
  enum Picture { kSelectedTab, kUnselectedTab, kCloseNormal, kCloseHover, kClosePressed, kStripBack, kPictures };
  // Tabs take the selected tab picture's width; a strip without that picture lays its tabs out at
  // this width, so that the layout never divides by zero and the tabs stay clickable.
  static constexpr int kFallbackTabWidth = 82;
  // The colour of the tabs' captions.
  static constexpr COLORREF kCaptionColour = RGB(103, 49, 20);

 public:
  // What sets one strip apart. Every strip has the same close-box pictures.
  struct Layout {
    const wchar_t* selectedTab;
    const wchar_t* unselectedTab;
    const wchar_t* stripBack;
    int stripHeight;
    int tabsLeft;        // where the first tab starts, from the client's left edge
    int pageGap;         // between the strip and the page
    bool scrollButtons;  // the scroll buttons' visibility after Create
  };

 protected:
  // Loads the layout's pictures (SetImage); the layout must outlive the strip.
  explicit TabStripBase(const Layout& layout);

  // Loads the six pictures and sets the strip height.
  void LoadPictures(const wchar_t* const (&names)[kPictures], int stripHeight);
  // The active page's rectangle under a strip whose bottom is at stripBottom.
  CRect PageAreaUnder(const CRect& client, int stripBottom) const;
  // Takes a page that is not active out of sight.
  virtual void HidePage(CWnd* page);
  // What a layout with repainting or a change of the active page repaints.
  virtual void RepaintStrip();

  int TabWidth() const;
  // Calls f(index, record) for each shown tab, from the first shown one.
  template <typename F>
  void ForEachShownTab(F f) const {
    int shown = 0;
    for (POSITION pos = m_pages.FindIndex(m_nFirst); pos && shown < m_nShown; ++shown)
      f(m_nFirst + shown, *static_cast<CPageItem*>(const_cast<CPtrList&>(m_pages).GetNext(pos)));
  }
  // The position among the shown tabs of the tab under the point, or -1.
  int ShownTabAt(CPoint pt) const;
  bool ActiveTabShown() const;
  // Draws a tab's picture (selected or, one pixel lower, unselected) at its place in g.
  void DrawTabPicture(Gdiplus::Graphics& g, const RECT& tab, bool selected) const;
  // A caption centred on one line in rect in the tab text colour.
  static void DrawCaption(CDC& dc, const CStringW& caption, RECT rect, CFont& font, COLORREF colour);
  // Draws a close picture over the close box directly on the window, on the strip under it.
  void DrawCloseBox(Picture which);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;

  bool HasSurface() const { return m_memDC.GetSafeHdc() != nullptr; }
  CPageItem* Item(POSITION pos) const { return static_cast<CPageItem*>(const_cast<CPtrList&>(m_pages).GetAt(pos)); }

  int m_nActive = kNoPage;
  int m_nPlacement = 1;
  CPtrList m_pages{10};
  Gdiplus::Image* m_pictures[kPictures] = {};
  int m_nStripHeight = 30;
  CFont m_fontCaption;
  CFont m_fontBold;
  CRect m_rcStrip;
  CRect m_rcPage;
  bool m_bShowFuncBtn = false;
  CEngComButton* m_pLeft = nullptr;
  CEngComButton* m_pRight = nullptr;
  CMenu* m_pFuncMenu = nullptr;
  CRect m_rcClose;
  CRect m_rcLeading;
  bool m_bLeadingSelected = true;
  CDC m_memDC;
  CBitmap m_memBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
  int m_nFirst = 0;
  int m_nShown = 5;
  bool m_bKeepScroll = false;

 private:
  const Layout& m_layout;

  // Appends a record and activates it.
  CPageItem* AppendPage(CWnd* page, int owned, const wchar_t* caption, const CStringW& picturePath);
  // Places the page on the page area and shows it.
  void PlacePage(CWnd* page);
  void EnableScrollButtons(bool left, bool right);
  // The WM_NOTIFY of a click on a shown tab (its position) or on the leading tab (-2).
  void NotifyClick(int shownTab);
  void DestroyOwnedPage(CPageItem& item);
};
