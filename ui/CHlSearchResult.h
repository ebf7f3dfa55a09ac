#pragma once
// The search result page inside the result window: HTML resource 103, whose element "hl_result"
// receives the rows of the last search, over the user's skin background. The page is built again
// when its document completes, so results handed over before it has loaded are shown then.
// A long result is written in two steps, since laying out a year of rows takes many times longer
// than the first screen of them: first the rows that fill the view and a little more, shown at
// once; then, when the program next has nothing to do, all of them. A scroll by key, wheel or bar
// before that writes them all first, so it reaches the whole page.
#include <vector>

#include "core/commands/Dorrin_HDJR.h"
#include "core/commands/ListTextRecords.h"
#include "platform/html/CDHtmlDialog.h"

constexpr UINT IDD_HL_SEARCH_RESULT = 138;  // 185 x 225 dialog units, no controls

class CHlSearchResult : public CDHtmlDialog {
 public:
  // Borderless, flat scroll bars, no outer border.
  static constexpr DWORD kHostFlags = 0x200084;

  explicit CHlSearchResult(CWnd* parent = nullptr);

  // Keeps a copy of the results and writes them into the page (the term list is read once, on
  // the first call).
  void ShowQueryResults(const std::vector<Dorrin_HDJR>& results);
  // Writes the kept results into the page from its top, the first screen of a long result only
  // (the rest follows in idle time); nothing while the page has not loaded.
  void BuildResultHtml();
  // Writes the rows that the first screen left out, keeping the scroll position; nothing when the
  // page holds every row.
  void WriteRemainingRows();
  bool HoldsAllRows() const { return !m_rowsPending; }
  // The page follows the user's skin background.
  void UpdatePageBackground();
  // Calls a page function with string arguments; false when the page or the function fails.
  bool CallPageScript(const std::wstring& name, const std::vector<std::wstring>& args);

  const std::vector<Dorrin_HDJR>& Results() const { return m_results; }
  const COMUSENAME& Terms() const { return m_terms; }

  BOOL OnInitDialog() override;
  void OnDocumentComplete(const std::wstring& url) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;

 private:
  // Writes the results, up to dayLimit day rows, and lays the page out.
  void WriteRows(std::size_t dayLimit);

  std::vector<Dorrin_HDJR> m_results;
  COMUSENAME m_terms;
  bool m_rowsPending = false;     // the page holds the first screen of rows only
  bool m_pendingTimerTicked = false;
};
