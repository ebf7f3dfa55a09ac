#pragma once
// CEngComListCtrl: an owner-drawn report list with fixed-height rows under a CEngComHeaderCtrl:
// optional check-box pictures in the first column, pictures per column, cell texts cut with "..."
// to their cells, and row commands: pictures drawn in the selected row's command column whose
// clicks go to the list's operator.
#include <vector>

#include "controls/CEngComHeaderCtrl.h"
#include "platform/base/CString.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/ListView.h"
#include "platform/win/StdControls.h"

// Implemented by the list's user: receives the clicks on row commands.
class IOperaterEntity {
 public:
  virtual ~IOperaterEntity() = default;
  // The list's control id and the command's name; the result is the click handler's.
  virtual LRESULT OnOperate(UINT listId, CStringW command) = 0;
};

class CEngComListCtrl : public CListCtrl {
 public:
  // A column's pictures: one for selected rows, one for the others (both owned by the caller).
  struct ColumnImage {
    int column;
    Gdiplus::Image* selected;
    Gdiplus::Image* other;
  };
  // A row command: its pictures (owned), where it was last drawn, its name.
  struct RowCommand {
    Gdiplus::Image* normal = nullptr;
    Gdiplus::Image* hover = nullptr;  // loaded, never drawn
    RECT rect{};
    CStringW name;
  };

  // The font and the check-box pictures.
  CEngComListCtrl();
  // Deletes the font, the check-box pictures, the column entries (not their pictures) and the row
  // commands with their pictures.
  ~CEngComListCtrl() override;
  CEngComListCtrl(const CEngComListCtrl&) = delete;
  CEngComListCtrl& operator=(const CEngComListCtrl&) = delete;

  // Adds the heading and alignment to the header's lists (whatever the index), then the column.
  int InsertColumn(int col, const wchar_t* heading, int format, int width, int subItem);
  void SetHeaderHeight(float height);
  // The header's plain-mode titles use the list's font from now on.
  void SetHeaderTextColor(COLORREF color);
  void SetHeaderBackColor(COLORREF color) { m_header.SetBackColor(color); }
  // Header picture mode, grid lines between the columns, picture-mode names of command pictures.
  void SetDrawHeadBk();
  // Every row takes the height; existing rows are measured again.
  void SetRowHeigt(int height);
  void SetSelItemColor(COLORREF color) { m_selectedColor = color; }
  void EnableCheck(bool check) { m_bCheck = check; }
  // Appends a column's pictures; an earlier entry of the same column keeps priority.
  void SetColImage(int column, Gdiplus::Image* selected, Gdiplus::Image* other);
  // The first entry of the column; whether its first picture is there (both null for none).
  bool FindColImage(int column, Gdiplus::Image*& selected, Gdiplus::Image*& other) const;
  // Appends a row command with its picture (relative to the program folder) and name.
  void AddCommand(CStringW picture, CStringW name, int unused);
  // Keeps the button beside the row commands; the list neither draws, moves nor deletes it.
  void AddOperationButtion(CButton* button) { m_buttons.push_back(button); }
  void SetOperaterEntity(IOperaterEntity* entity) { m_pOperator = entity; }
  // The 1-based column that shows the row commands in the selected row; 0 for none.
  void SetCommandColumn(int column) { m_nCommandColumn = column; }
  // (Re)loads the two check-box pictures.
  void Init();
  void SetCtrHeadFont() {}

  CEngComHeaderCtrl& Header() { return m_header; }
  const std::vector<RowCommand*>& Commands() const { return m_commands; }
  const std::vector<CButton*>& OperationButtons() const { return m_buttons; }
  CFont& ListFont() { return m_font; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  // The text as drawn in a cell of the given width: cut by whole character pairs with "..."
  // appended when it does not fit.
  static CStringW FitText(CDC& dc, const CStringW& text, int width);

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsChecked(int item) const;
  // Takes the list's header as m_header, once it exists.
  void SubclassHeader();
  // The list lays its header out again at the header's height.
  void LayOutHeader();
  // A press on a row command: the operator's result in *result (0 without one); false elsewhere.
  bool ClickCommand(CPoint pt, LRESULT* result);
  // Scrolls by the thumb position of a drag along the bar's own axis.
  void ScrollToThumb(bool vertical, int thumb);

  CEngComHeaderCtrl m_header;
  int m_nRowHeight = 30;
  int m_nCommandColumn = 0;
  std::vector<ColumnImage*> m_columnImages;
  std::vector<RowCommand*> m_commands;
  std::vector<CButton*> m_buttons;
  CFont m_font;
  IOperaterEntity* m_pOperator = nullptr;
  COLORREF m_selectedColor = RGB(254, 248, 225);
  bool m_bCheck = false;
  Gdiplus::Image* m_pChecked = nullptr;
  Gdiplus::Image* m_pUnchecked = nullptr;
};
