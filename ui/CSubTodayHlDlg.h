#pragma once
// The almanac sub-panel: the current day's suitable (宜), avoid (忌) and clash (冲) lines, each after
// its picture and wrapped over as many lines as it needs. It lives in a scrolling viewport, whose
// show rectangle it sets to its content height whenever its text changes. The day's lines come
// from CMD_GET_DAY_YIJI_ORDER when the day changes.
#include <utility>

#include "core/commands/AlmanacDayRecords.h"
#include "ui/CBaseParentWnd.h"

constexpr UINT IDD_SUB_TODAY_HL = 139;  // 184 x 62 dialog units, no controls

class CSubTodayHlDlg : public CBaseParentWnd {
 public:
  static constexpr int kRowGap = 10;
  static constexpr int kTopMargin = 2;
  static constexpr int kTextLeft = 26;
  static constexpr int kTextRightMargin = 4;  // between the texts and the viewport's scroll bar

  explicit CSubTodayHlDlg(CWnd* parent = nullptr);
  ~CSubTodayHlDlg() override;

  // The window whose surface the background is copied from, in whose client coordinates it lies
  // (the panel, while the sub-panel's own parent is the viewport).
  void SetBackgroundParent(CWnd* panel) { m_pParent = panel; }
  void LoadSkin() override;
  void InitSkinInfo() override;
  // The current day's lines through CMD_GET_DAY_YIJI_ORDER. When the command gives none (a day
  // outside the almanac's years, a reading that fails), the suitable row says so and the others are
  // empty: nothing of an earlier day stays.
  void ComputeDayYiJi();
  // Measures the three texts, resizes the sub-panel to its content and tells the viewport. An empty
  // row keeps the height of one line, so the pictures never overlap.
  void LayoutYiJiRows();
  void DrawYiJiRows();
  void DrawContent() override;
  // The rows are part of the surface too, so a paint that only copies it shows them.
  void DrawForeground(BOOL withBackground) override;

  const CStringW& YiText() const { return m_yi; }
  const CStringW& JiText() const { return m_ji; }
  const CStringW& ChongText() const { return m_chong; }
  int ContentHeight() const { return m_contentHeight; }
  int YiHeight() const { return m_yiHeight; }
  int JiHeight() const { return m_jiHeight; }
  int ChongHeight() const { return m_chongHeight; }
  // Where the texts are measured and drawn across: from the text left to the room the viewport
  // leaves beside its scroll bar, whether the bar shows or not, so no line runs under the bar.
  // Only left and right are set.
  CRect TextColumn();
  // A row's text with a line feed where each of its lines ends in the text column, measured with
  // the font selected into dc: lines end between terms, never inside one that fits a line.
  CStringW RowLines(CDC& dc, const CStringW& text);
  // The rows of the sub-panel that its viewport shows now, top and bottom (all of it outside a
  // viewport). Lines that would show only in part are not drawn, so no line is ever cut in half.
  std::pair<int, int> ShownBand();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CCYjInfo m_day;
  CStringW m_yi, m_ji, m_chong;
  CFont m_textFont;
  CFont m_textBoldFont;
  Gdiplus::Image* m_pYi = nullptr;
  Gdiplus::Image* m_pJi = nullptr;
  Gdiplus::Image* m_pChong = nullptr;
  int m_yiHeight = 0, m_jiHeight = 0, m_chongHeight = 0;
  int m_contentHeight = 0;
  bool m_bRegistered = false;
};
