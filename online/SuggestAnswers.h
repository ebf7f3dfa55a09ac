#pragma once
// The feedback answers of the idea board, as the program's server lists them. Texts are GBK.
#include <cstdint>
#include <string>
#include <vector>

// The source label both feedback requests send as "sour".
inline constexpr char kFeedbackSourceLabel[] = "PCMirelva";

struct SuggestReply {
  std::string sContent;   // "CONTENT"
  std::string sDateTime;  // "DATETIME"
};

struct SuggestEntry {
  std::string sUserName;    // "USER_NAME"
  std::string sContent;     // "CONTENT"
  std::string sSubmitTime;  // "SUBMIT_TIME"
  std::vector<SuggestReply> vecReply;  // "REPLY"
};

struct SuggestAnswers {
  std::int32_t iCode = 0;  // "code"
  std::string sMsg;        // "msg"
  std::vector<SuggestEntry> vecEntries;  // "data"
};
