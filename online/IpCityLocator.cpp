/*
 * Finds a province and city from the address under which web services see this machine.
 * LocateCityByIp first tries LocateByScript, which reads both names from a script's argument list.
 * If that fails, LocateByAddressService takes the address from a page, looks it up with
 * GetCountryCityByIp and splits the location text it gets. Both work in wide text and write the
 * caller's strings, as GBK, only once they have succeeded.
 */
#include "online/IpCityLocator.h"

#include <vector>

#include "online/ReplyJson.h"
#include "online/ServiceSettings.h"
#include "online/SoapIpClient.h"
#include "online/WebRequest.h"
#include "platform/base/CodePage.h"

namespace {

constexpr int kScriptFetches = 4;
constexpr DWORD kFetchTimeoutMs = 15000;
constexpr std::size_t kAddressChars = 31;

// GETs a page, fresh from the server (no cache on the way), and gives its text decoded from GBK.
// False, or an empty text, count alike as "nothing read"; only a status of 200 counts as a page.
bool FetchPage(const std::wstring& url, std::wstring& text) {
  WebRequest request;
  request.url = url;
  request.headers = {L"Accept: */*", L"Pragma: no-cache", L"Cache-Control: no-cache"};
  request.timeoutMs = kFetchTimeoutMs;
  int status = 0;
  std::string body;
  if (!SendWebRequest(request, status, body) || status != 200 || body.empty()) return false;
  text = platform::GbkToWide(body);
  return true;
}

void RemoveAll(std::wstring& text, wchar_t c) { std::erase(text, c); }

bool Holds(const std::wstring& text, const wchar_t* word) { return text.find(word) != std::wstring::npos; }

// The text after the first occurrence of word.
std::wstring After(const std::wstring& text, const std::wstring& word) {
  // The word must be present, as the caller checks with Holds: a failed find would make the start
  // position wrap.
  return text.substr(text.find(word) + word.size());
}

}  // namespace

// Rewrites the call's argument list as a JSON array and takes its third and fourth entries. For
// example, f(0,1,"A","B"); becomes [0,1,"A","B"]; and gives A and B. The semicolon stays behind
// the array, so the parser is told to ignore the tail.
bool ReadScriptNames(const std::wstring& script, std::wstring& province, std::wstring& city) {
  const std::size_t open = script.find(L'(');
  if (open == std::wstring::npos) return false;
  std::wstring list = script.substr(open);
  list[0] = L'[';
  for (wchar_t& c : list) {
    if (c == L')') c = L']';
  }
  Json::Value names;
  if (!ParseReplyJsonUtf8(platform::WideToUtf8(list), names, ReplyTail::kIgnored) || !names.isArray()) return false;
  const Json::Value third = names.get(2u, Json::Value());
  const Json::Value fourth = names.get(3u, Json::Value());
  // A list too short to hold a name gives an empty one, but an entry that is present and not a
  // string fails the whole reading.
  if ((names.size() > 2 && !third.isString()) || (names.size() > 3 && !fourth.isString())) return false;
  province = platform::Utf8ToWide(third.isString() ? third.asString() : std::string());
  city = platform::Utf8ToWide(fourth.isString() ? fourth.asString() : std::string());
  return true;
}

std::wstring AddressFromPage(const std::wstring& page) {
  const std::wstring marker = L"您的IP地址是：[";
  const std::size_t at = page.find(marker);
  if (at == std::wstring::npos) return {};
  const std::size_t start = at + marker.size();
  const std::size_t close = page.find(L']', start);
  // An unclosed bracket or more than 31 characters between the brackets counts as no address.
  if (close == std::wstring::npos || close - start > kAddressChars) return {};
  return page.substr(start, close - start);
}

bool SplitLocationText(const std::wstring& text, std::wstring& province, std::wstring& city) {
  const std::size_t shi = text.find(L'市');
  if (shi == std::wstring::npos) {
    // The special regions are named without "市"; the name found is both province and city.
    for (const wchar_t* region : {L"香港", L"澳门", L"台湾"}) {
      if (Holds(text, region)) {
        province = city = region;
        return true;
      }
    }
    return false;
  }
  // Only the text before the first "市" is examined, so anything after the city name is dropped.
  const std::wstring place = text.substr(0, shi);
  // "广东省深圳市" gives "广东" and "深圳".
  if (const std::size_t sheng = place.find(L'省'); sheng != std::wstring::npos) {
    province = place.substr(0, sheng);
    city = place.substr(sheng + 1);
    return true;
  }
  for (const wchar_t* municipality : {L"北京", L"上海", L"重庆", L"天津"}) {
    // The whole text before "市" must match: "北京市" gives "北京" for both names.
    if (place == municipality) {
      province = city = place;
      return true;
    }
  }
  // These regions are written without "省", so the name itself marks the border: "广西南宁市" gives "广西"
  // and "南宁".
  for (const wchar_t* region : {L"宁夏", L"西藏", L"新疆", L"广西", L"内蒙古"}) {
    if (Holds(place, region)) {
      province = region;
      city = After(place, region);
      return true;
    }
  }
  return false;
}

bool LocateByScript(std::string& province, std::string& city) {
  const std::wstring url = ServiceSetting(kIpScriptKey, kIpScriptDefault);
  std::wstring script;
  bool fetched = false;
  // Only a failed fetch is repeated, up to four in all; a page that arrives but cannot be parsed
  // is not fetched again.
  for (int attempt = 0; attempt < kScriptFetches && !fetched; ++attempt) fetched = FetchPage(url, script);
  std::wstring p, c;
  if (!fetched || !ReadScriptNames(script, p, c)) return false;
  // The suffixes are removed so that both routes give bare names, "广东" rather than "广东省".
  RemoveAll(p, L'省');
  RemoveAll(c, L'市');
  // When the script names only a province, that name serves as the city too.
  if (c.empty()) c = p;
  province = platform::WideToGbk(p);
  city = platform::WideToGbk(c);
  return true;
}

bool LocateByAddressService(std::string& province, std::string& city) {
  std::wstring page;
  if (!FetchPage(ServiceSetting(kIpPageKey, kIpPageDefault), page)) return false;
  const std::wstring address = AddressFromPage(page);
  if (address.empty()) return false;
  std::vector<std::wstring> answer;
  std::wstring location;
  // A failed lookup or an answer of fewer than two entries leaves location empty, which
  // SplitLocationText then refuses.
  if (GetCountryCityByIp(ServiceSetting(kIpSoapKey, kIpSoapDefault),
                         ServiceSetting(kIpSoapNamespaceKey, kIpSoapNamespaceDefault), address, answer) &&
      answer.size() >= 2) {
    location = answer[1];
  }
  std::wstring p, c;
  if (!SplitLocationText(location, p, c)) return false;
  province = platform::WideToGbk(p);
  city = platform::WideToGbk(c);
  return true;
}

bool LocateCityByIp(std::string& province, std::string& city) {
  if (!LocateByScript(province, city) && !LocateByAddressService(province, city)) return false;
  // A route can succeed with empty names, which fails here without trying the other one; the
  // outputs have been written by then.
  return !province.empty() && !city.empty();
}
