// The requests that post bodies of their own: name test, suggested link, feedback, and the fortune
// page address and latest version number.
#include <climits>

#include "core/StringHelpers.h"
#include "core/commands/JsonFields.h"
#include "online/ReplyJson.h"
#include "online/ReplyLimits.h"
#include "online/SolClient.h"
#include "online/SuggestAnswers.h"
#include "platform/base/CodePage.h"

namespace {

// Matched in NameTest against the status PostRequest hands back, because such a reply makes
// PostRequest return false just as a failed request does.
constexpr int kNoContent = 204;

// The error replies of the name test, compared with the whole reply.
constexpr const wchar_t* kNameTestErrors[] = {L"\r\n-1", L"\r\n-2", L"\r\n-3", L"\r\n-4", L"\r\n-5", L"-1",
                                              L"-2",     L"-3",     L"-4",     L"-5",     L"-6"};
// The order is that of the results array: NameTest puts the text of name i into element i, so both
// must keep the same five places.
constexpr const char* kNameTestResults[] = {"sXgResult", "sSyResult", "sHyResult", "sJkResult", "sTdResult"};
constexpr char kVersionPath[] = "/KetraAstro/GetVersion.asp?app=KetraAstro";

// The number written by the leading decimal digits of text (0 when there are none).
int LeadingDigits(const std::string& text) {
  // The test against INT_MAX comes before each multiplication, so value can pass the limit by one
  // digit at most and stays well within long long; later digits are skipped. "12.3" gives 12,
  // while eleven nines stop at 9999999999 and come back as INT_MAX.
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    if (value <= INT_MAX) value = value * 10 + (ch - '0');
  }
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Lookup and conversion report into the same error object, which lets callers read several members
// in a row and check failed once at the end.
std::string Text(const Json::Value& element, const char* key, JsonReadError* error) {
  return ReadJsonText(JsonMember(element, key, error), error);
}

}  // namespace

int SolClient::NameTest(const NameTestQuery& query, std::wstring* resultCode, std::array<std::string, 5>* results) {
  Json::Value body;
  body["sFamilyName"] = query.sFamilyName;
  body["sSecondName"] = query.sSecondName;
  body["sSex"] = query.sSex;
  // The choice "all" goes to the server as an empty option.
  body["soption"] = query.sOption == "all" ? std::string() : query.sOption;
  std::string text;
  Json::Value reply;
  int status = 0;
  if (!PostRequest("nametestds", body, kRecordReplyLimit, &text, &status)) {
    // Status 204: a reply at hand with nothing in it.
    if (status != kNoContent) return 0;
  } else {
    const std::wstring wide = platform::GbkToWide(text);
    for (const wchar_t* error : kNameTestErrors) {
      // The whole text has to match, so a JSON reply that merely contains "-1" somewhere goes on
      // to the parser.
      if (wide == error) {
        if (resultCode) *resultCode = wide;
        return 0;
      }
    }
    // "0" says that the reply was none of the error codes. A parse or shape failure further down
    // still returns 0 with this code set, so callers need the return value too.
    if (resultCode) *resultCode = L"0";
    if (!ParseReplyJsonA(text, reply)) return 0;
  }
  JsonReadError shape;
  const auto elements = JsonListElements(reply, false, &shape);
  if (shape.failed || elements.empty()) return 0;
  // Collected apart from the caller's array, which is left alone unless the five texts were read
  // without an error.
  std::array<std::string, 5> read;
  for (std::size_t i = 0; i < read.size(); ++i) read[i] = Text(*elements[0], kNameTestResults[i], &shape);
  if (shape.failed) return 0;
  if (results) *results = std::move(read);
  return 1;
}

int SolClient::GetSuggestLink(const SuggestLinkQuery& query, std::string* title, std::string* url) {
  Json::Value body;
  body["iOld"] = query.iOld;
  body["iSour"] = query.iSour;
  body["sSex"] = query.sSex;
  std::string text;
  Json::Value reply;
  if (!PostRequest("playsuggest", body, kRecordReplyLimit, &text) || !ParseReplyJsonA(text, reply)) return 0;
  JsonReadError shape;
  const auto elements = JsonListElements(reply, false, &shape);
  // A named value, because first is a reference and needs something that outlives the reads when
  // the list is empty. An empty list is not refused by itself here; shape decides.
  const Json::Value none;
  const Json::Value& first = elements.empty() ? none : *elements[0];
  std::string readTitle = Text(first, "stitle", &shape);
  std::string readUrl = Text(first, "surl", &shape);
  if (shape.failed) return 0;
  if (title) *title = std::move(readTitle);
  if (url) *url = std::move(readUrl);
  return 1;
}

// Builds the address without sending a request. It uses the client as it stands and does not
// create one, so it returns 0 until some other call has made it.
int SolClient::GetFortuneUrl(std::wstring* url) {
  CKivClient* kiv = GetKivClient();
  if (!kiv) return 0;
  const std::string query = FormatString("sid=%s&uid=%d&tid=&bid=", kiv->GetKivSidA().c_str(), kiv->GetUid());
  std::string encoded;
  Base64Encode(query, encoded, *m_pBase64Table);
  if (url) {
    *url = L"http://" + kiv->Settings().fortuneHost + L"/Fortune?kivc=" + platform::GbkToWide(encoded);
  }
  return 1;
}

// MadeKivClient creates the client from the configuration if need be, so this works before a
// sign-in. The result 0 covers a missing configuration, a failed request, an empty reply and a
// reply that does not start with a digit.
int SolClient::GetVersionText() {
  CKivClient* kiv = MadeKivClient();
  if (!kiv) return 0;
  std::string reply;
  if (!kiv->DoHttpVersionMethod(reply, CKivClient::kHttpGet, kVersionPath, std::string(), false,
                                         TimeoutMs())) {
    return 0;
  }
  return reply.empty() ? 0 : LeadingDigits(reply);
}

// True means that the post succeeded; the content of the server's reply is not looked at.
bool SolClient::PostSuggest(const std::wstring& text) {
  Json::Value body;
  body["opflag"] = "post";
  body["param"]["contactinfo"] = "ssssww";
  body["param"]["sour"] = kFeedbackSourceLabel;
  body["param"]["suggest"] = platform::WideToGbk(text);
  return PostRequest("suggestanswer", body, kRecordReplyLimit, nullptr);
}

bool SolClient::GetSuggestAnswers(SuggestAnswers* answers) {
  Json::Value body;
  body["opflag"] = "get";
  body["param"]["count"] = "10";
  body["param"]["sour"] = kFeedbackSourceLabel;
  std::string text;
  Json::Value reply;
  if (!PostRequest("suggestanswer", body, kServerReplyLimit, &text) || !ParseReplyJsonA(text, reply) ||
      reply.isNull()) {
    return false;
  }
  JsonReadError shape;
  // Starts from the caller's object, so downloaded entries are appended to those it already holds,
  // while code and message are replaced.
  SuggestAnswers read = answers ? *answers : SuggestAnswers();
  read.iCode = ReadJsonInt(JsonMember(reply, "code", &shape), &shape);
  read.sMsg = Text(reply, "msg", &shape);
  for (const Json::Value* element : JsonListElements(JsonMember(reply, "data", &shape), false, &shape)) {
    SuggestEntry entry;
    entry.sUserName = Text(*element, "USER_NAME", &shape);
    entry.sContent = Text(*element, "CONTENT", &shape);
    entry.sSubmitTime = Text(*element, "SUBMIT_TIME", &shape);
    for (const Json::Value* answer : JsonListElements(JsonMember(*element, "REPLY", &shape), false, &shape)) {
      entry.vecReply.push_back({Text(*answer, "CONTENT", &shape), Text(*answer, "DATETIME", &shape)});
    }
    read.vecEntries.push_back(std::move(entry));
  }
  // One check covers the outer members, the entries and their nested replies: a single misread
  // value drops the whole download and leaves the caller's object as it was.
  if (shape.failed) return false;
  if (answers) *answers = std::move(read);
  return true;
}
