#pragma once
// The rows of one query of a result database, kept by the values of its parameters after their first
// read. The result databases are shipped read-only and do not change while the program runs, so the
// rows read once are the rows every later read would give; a read that fails is not kept and is
// asked again next time. The day almanac reads one of 720 day rows per day shown or searched, which
// costs a statement run and a code-page conversion of every text each time. Any thread.
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/IDbAccess.h"

class CKeptRows {
 public:
  // Hands use the kept rows of params, reading them first with read (false: nothing kept, nothing
  // handed, false returned). use runs while the rows are locked: it should only copy from them.
  bool Use(const DbParams& params, const std::function<bool(DbRows&)>& read,
           const std::function<void(const DbRows&)>& use);
  // Forgets every kept row (another database was attached).
  void Clear();

 private:
  static std::string KeyOf(const DbParams& params);

  std::mutex m_lock;
  std::unordered_map<std::string, DbRows> m_rows;
};
