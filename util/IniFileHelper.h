#pragma once
// CIniFileHelper: typed access to one ini file, with key before section in every call. Missing
// files, sections and keys read as the markers GetDefaultIntValue() (-9999) and
// GetDefaultStrValue() ("ERROR VALUE") rather than as failures. The object holds no open file.
// Reads and writes may come from several threads at once (the settings store's object is shared
// with workers); only SetFilePath must not run meanwhile.
#include <atomic>
#include <cstdint>
#include <filesystem>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

using __time64_t = std::int64_t;

class CIniFileHelper {
 public:
  // Works on "config.ini" beside the program until SetFilePath picks another file.
  CIniFileHelper();
  ~CIniFileHelper();
  // Copies all four fields.
  CIniFileHelper(const CIniFileHelper& other);
  CIniFileHelper& operator=(const CIniFileHelper& other);

  int GetDefaultIntValue() const { return m_nDefaultInt; }
  CStringW GetDefaultStrValue() const { return m_strDefaultStr; }

  // The value, cut to 254 characters; "ERROR VALUE" when missing.
  CStringW GetKeyString(CStringW key, CStringW section);
  // The value read by the Win32 integer rule (0 for a text that does not begin with a number);
  // -9999 when missing.
  int GetKeyInt(CStringW key, CStringW section);
  // The 32-bit integer taken as unsigned, widened: a missing key gives 4294957297.
  __time64_t GetKeytime_t(CStringW key, CStringW section);
  // Writes the value (integers in decimal), creating the file when its folder is writable.
  // Non-zero on success.
  LONG SetKeyValue(CStringW key, CStringW section, CStringW value);
  LONG SetKeyValue(CStringW key, CStringW section, int value);

  // Moves the object to name (it may hold a subfolder) beside the program when the program folder
  // holds the user's files (ProgramFolderHoldsUserData): a missing file is created there when
  // create is set, and otherwise the write test leaves IsReader=1 in section testUAC. A file that
  // stands there but fails the write test (one that cannot be read, or a full disk) stays where
  // it is, with the answer 0: the folder decides where the user's files are, never a file's
  // content. Otherwise the file is taken from (or created empty in) the per-user folder
  // KetraSolenHelp under the local data folder. 1 when a usable file is in place, else 0; the
  // path moves in either case.
  int SetFilePath(CStringW name, int create);
  // The file the object works on.
  CStringW GetFilePath() const { return m_strFilePath; }

  // True when the program folder is where the user's files are kept: the user owns it, no one
  // else can change it (platform::IsPrivateToUser) and a test folder "testUAC" can be made (and is
  // removed again) in it. Decided by the folder alone; nothing is written into any file.
  static bool ProgramFolderHoldsUserData(const std::filesystem::path& folder);

 private:
  CStringW m_strFilePath;
  std::atomic<int> m_nLastResult = 0;  // what the last read or write returned; kept for inspection only
  int m_nDefaultInt = -9999;
  CStringW m_strDefaultStr = L"ERROR VALUE";
};
