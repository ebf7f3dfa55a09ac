#pragma once
// Paging over a copy of the almanac term list: pages of a fixed size, numbered from 1.
#include <vector>

#include "core/commands/ListTextRecords.h"

class TermPager {
 public:
  using Page = std::vector<Dorrin_COMUSENAME>;

  void SetPageSize(int size) { m_pageSize = size > 0 ? size : 1; }
  // Copies the list; back on page 1.
  void SetItems(const std::vector<Dorrin_COMUSENAME>& items);
  // Each fills page (cleared first) and returns its size; 0 when there are no pages.
  int FirstPage(Page& page);
  // Page 1 stays on page 1.
  int PrevPage(Page& page);
  // The last page stays the last page.
  int NextPage(Page& page);

  int Total() const { return m_total; }
  int PageSize() const { return m_pageSize; }
  int CurrentPage() const { return m_currentPage; }
  int PageCount() const { return m_pageCount; }

 private:
  int CopyFromCursor(Page& page);

  std::vector<Dorrin_COMUSENAME> m_items;
  int m_total = 0;
  int m_pageSize = 15;
  int m_currentPage = 1;
  int m_pageCount = 0;
  int m_cursor = 0;
};
