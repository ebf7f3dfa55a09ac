#pragma once
// The common-term query window: the almanac's activity terms as buttons, fifteen to a page, one of
// five periods ("一周内" to "一年内"), and "确定", which finds the days of that period from the
// current date whose suitable list holds the chosen term and shows them in the result window.
#include <array>
#include <memory>

#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "ui/CHlResultWnd.h"
#include "ui/CPopWnd.h"
#include "ui/TermPager.h"

constexpr UINT IDD_HL_COM_USE_NAME = 136;  // 196 x 111 dialog units
constexpr UINT IDC_COM_USE_TITLE = 1006;
constexpr UINT IDC_COM_USE_PERIOD_LABEL = 1007;
constexpr UINT IDC_COM_USE_PREV = 1008;
constexpr UINT IDC_COM_USE_NEXT = 1009;
constexpr UINT IDC_COM_USE_OK = 1012;
constexpr UINT IDC_COM_USE_CLOSE = 4;
constexpr UINT IDC_COM_USE_TERM_FIRST = 1224;    // to 1238
constexpr UINT IDC_COM_USE_PERIOD_FIRST = 1324;  // to 1328

class CHlComUseName : public CPopWnd {
 public:
  static constexpr int kTermsPerPage = 15;
  static constexpr int kPeriods = 5;

  explicit CHlComUseName(CWnd* parent = nullptr) : CPopWnd(IDD_HL_COM_USE_NAME, parent) {}
  ~CHlComUseName() override;

  // Reads the term list once (CMD_GET_COMUSE_NAMES) and builds the first page; false when there are
  // no terms, and the window is then never shown.
  bool LoadComUseTerms();
  // Makes the term and period buttons; false (nothing made) without terms.
  bool BuildTermButtons();
  void RefreshTermButtons();
  // "确定": the chosen term over the chosen period, shown in the result window.
  void RunTermQuery();

  // The days a period index adds to the start date (30 for an unknown index).
  static int PeriodDays(int period);
  // A term's button text: the classic name up to three double-byte characters, else its first
  // two followed by "...".
  static CStringW TermButtonText(const std::string& classic);

  int SelectedTerm() const { return m_selectedTerm; }
  int SelectedPeriod() const { return m_selectedPeriod; }
  int PageNumber() const { return m_pageNumber; }
  const TermPager::Page& CurrentPage() const { return m_page; }
  const TermPager& Pager() const { return m_pager; }
  CEngComButton* TermButton(int index) { return m_termButtons[index].get(); }
  CEngComButton* PeriodButton(int index) { return m_periodButtons[index].get(); }
  CEngComButton& PrevButton() { return m_prev; }
  CEngComButton& NextButton() { return m_next; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void SelectTerm(int index);
  void SelectPeriod(int index);
  void RepaintAll();

  COMUSENAME m_terms;
  TermPager::Page m_page;
  TermPager m_pager;
  int m_pageNumber = 1;
  int m_selectedTerm = -1;
  int m_selectedPeriod = -1;
  std::array<std::unique_ptr<CEngComButton>, kTermsPerPage> m_termButtons;
  std::array<std::unique_ptr<CEngComButton>, kPeriods> m_periodButtons;
  CSkinStatic m_title, m_periodLabel;
  CEngComButton m_prev, m_next, m_ok, m_close;
  CHlResultWnd m_resultWnd;
  bool m_bRegistered = false;
};
