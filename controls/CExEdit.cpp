/*
 * Lets typed characters through to the edit only while editing is enabled.
 */
#include "controls/CExEdit.h"

void CExEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (m_bEditable) CEdit::OnChar(ch, repeat, flags);
}
