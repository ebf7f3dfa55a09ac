#pragma once
// The query records of the server client's own requests: the name test, the suggested link of the
// luck-guide strip, and the reminder settings. Texts are GBK.
#include <cstdint>
#include <string>

struct NameTestQuery {
  std::string sFamilyName;
  std::string sSecondName;
  std::string sSex;
  std::string sOption;  // "all" is sent as the empty text
};

struct SuggestLinkQuery {
  std::int32_t iSour = 301;  // source number
  std::int32_t iOld = 0;     // nominal age
  std::string sSex = "男";
};

// A reminder setting of the user; no request of the server carries them (see IServer).
struct RemindSetting {
  std::int32_t iSubjectType = 0;
  std::int32_t iRemindType = 0;
  std::int32_t iEmailRemind = 0;
  std::int32_t iTeleRemind = 0;
};
