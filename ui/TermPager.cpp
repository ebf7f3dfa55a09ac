#include "ui/TermPager.h"

void TermPager::SetItems(const std::vector<Dorrin_COMUSENAME>& items) {
  m_items = items;
  m_total = static_cast<int>(m_items.size());
  m_currentPage = 1;
  m_cursor = 0;
  m_pageCount = m_total / m_pageSize + (m_total % m_pageSize ? 1 : 0);
}

int TermPager::CopyFromCursor(Page& page) {
  for (int i = m_cursor; i < m_total && static_cast<int>(page.size()) < m_pageSize; ++i) page.push_back(m_items[i]);
  return static_cast<int>(page.size());
}

int TermPager::FirstPage(Page& page) {
  page.clear();
  if (m_pageCount == 0) return 0;
  m_currentPage = 1;
  m_cursor = 0;
  return CopyFromCursor(page);
}

int TermPager::PrevPage(Page& page) {
  page.clear();
  if (m_pageCount == 0) return 0;
  if (m_currentPage <= 1) return FirstPage(page);
  --m_currentPage;
  m_cursor = m_pageSize * (m_currentPage - 1);
  return CopyFromCursor(page);
}

int TermPager::NextPage(Page& page) {
  page.clear();
  if (m_pageCount == 0) return 0;
  if (m_currentPage < m_pageCount) ++m_currentPage;
  m_cursor = m_pageSize * (m_currentPage - 1);
  return CopyFromCursor(page);
}
