#include "readings/db/KeptRows.h"

std::string CKeptRows::KeyOf(const DbParams& params) {
  // Each value with its kind and length, so that no two lists of values share a key.
  std::string key;
  for (const DbValue& value : params) {
    std::string text;
    char kind = 't';
    if (value.IsText()) {
      text = value.Text();
    } else if (value.IsInteger()) {
      kind = 'i';
      text = std::to_string(value.Integer());
    } else {
      kind = 'r';
      text = std::to_string(value.Real());
    }
    key += kind;
    key += std::to_string(text.size());
    key += ':';
    key += text;
  }
  return key;
}

bool CKeptRows::Use(const DbParams& params, const std::function<bool(DbRows&)>& read,
                    const std::function<void(const DbRows&)>& use) {
  const std::string key = KeyOf(params);
  {
    std::lock_guard lock(m_lock);
    const auto found = m_rows.find(key);
    if (found != m_rows.end()) {
      use(found->second);
      return true;
    }
  }
  // Read outside the lock: another thread may read the same rows meanwhile, and the first to finish
  // keeps them (both read the same rows).
  DbRows rows;
  if (!read(rows)) return false;
  std::lock_guard lock(m_lock);
  const auto kept = m_rows.emplace(key, std::move(rows)).first;
  use(kept->second);
  return true;
}

void CKeptRows::Clear() {
  std::lock_guard lock(m_lock);
  m_rows.clear();
}
