#pragma once
// The usage-report library: counts how often the program and its modules are used. Counts are kept
// only on this machine, in a file of the user's local data folder that only the user may read;
// nothing is sent anywhere.
#include <map>
#include <mutex>
#include <string>

#include "platform/base/WinTypes.h"

class CReportInterface {
 public:
  CReportInterface();
  ~CReportInterface();
  CReportInterface(const CReportInterface&) = delete;
  CReportInterface& operator=(const CReportInterface&) = delete;

  // Reads the counts kept so far. product and version name the program; interval is how often a
  // sending library would report (kept, nothing is sent). FALSE when the counts file exists but
  // cannot be read: then nothing is counted, so the file is never overwritten.
  BOOL Init(int product, const std::wstring& version, int intervalMs);
  // Remembers a user of the program (counted once per call).
  void AppendUserName(const std::wstring& name);
  // Counts one use of a module code and keeps the counts.
  void AddModuleCount(LPARAM code);

  // The count of a module code, and of a user's sign-ins.
  long ModuleCount(LPARAM code) const;
  long UserCount(const std::wstring& name) const;

  // The file that holds the counts.
  static std::wstring CountsFile();

 private:
  bool Save();

  mutable std::mutex lock_;
  bool ready_ = false;
  int product_ = 0;
  std::wstring version_;
  int interval_ = 0;
  std::map<long long, long> modules_;
  std::map<std::wstring, long> users_;
};
