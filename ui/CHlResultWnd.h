#pragma once
// The one result window of the almanac term searches: a pop-up titled "黄历查询结果" holding the
// result page. The first search window that needs it creates it and it registers itself as
// "CHlResultWnd"; later searches find it by that name. Its close button only hides it.
#include <vector>

#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "core/commands/Dorrin_HDJR.h"
#include "ui/CHlSearchResult.h"
#include "ui/CPopWnd.h"

constexpr UINT IDD_HL_RESULT_WND = 145;  // 185 x 246 dialog units
constexpr UINT IDC_HL_RESULT_CLOSE = 4;
constexpr UINT IDC_HL_RESULT_CAPTION = 1027;

class CHlResultWnd : public CPopWnd {
 public:
  static constexpr const wchar_t* kRegisteredName = L"CHlResultWnd";

  CHlResultWnd() : CPopWnd(IDD_HL_RESULT_WND, nullptr) {}
  ~CHlResultWnd() override;

  // The window registered as "CHlResultWnd"; when none is, own is created without a parent and
  // looked up again. Null when there is still none.
  static CHlResultWnd* FindOrCreate(CHlResultWnd& own);

  // Shows the window, hands the page the results and gives the page the keyboard, so the keys
  // scroll it at once.
  void ShowQueryResults(const std::vector<Dorrin_HDJR>& results);
  CHlSearchResult& Page() { return m_page; }

  BOOL OnInitDialog() override;
  void DrawBackground() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The wheel scrolls the page when the pointer is over it, wherever the focus is in the window.
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;

 private:
  CEngComButton m_close;
  CSkinStatic m_caption;
  CHlSearchResult m_page{this};
  bool m_bRegistered = false;
};
