/*
 * Checks how a province and a city are found for the caller's own address, first through the text
 * helpers alone and then through LocateCityByIp against three fake servers. The lookup reads a
 * script that names both places; if that step fails, it takes the address from a web page, asks a
 * SOAP service about it and splits the location text in the answer. The helper tests pin the rules
 * for these texts, and the fixture's tests pin the order of the steps and when one of them is left
 * out. Request counts on the fake servers show which steps ran.
 */
#include "online/IpCityLocator.h"

#include "online/SoapIpClient.h"
#include "support/ReplyText.h"
#include "tests/online/ServiceFixture.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::GbkReply;
using testsupport::MakeReply;
using testsupport::Utf8Reply;

// Builds a service answer as UTF-8, with the address as the first string and the location as the
// second. The arguments go into the XML unescaped, so they must not contain & or <. The namespace
// differs from the configured urn:ip/, and the tests below still expect the answer to be read.
std::string SoapAnswer(const std::wstring& ip, const std::wstring& location) {
  return Utf8Reply(
      L"<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      L"<soap:Body><getCountryCityByIpResponse xmlns=\"http://tempuri.org/\"><getCountryCityByIpResult>"
      L"<string>" + ip + L"</string><string>" + location + L"</string>"
      L"</getCountryCityByIpResult></getCountryCityByIpResponse></soap:Body></soap:Envelope>");
}

// The text up to 省 is the province and the text from there to 市 the city, both without that last
// character: 广东省深圳市 电信 gives 广东 and 深圳. Regions without 省, such as 内蒙古, 宁夏 and 广西, are told by
// their names. A municipality, 香港 or 澳门 gives the same name twice. What follows the place, such as
// the carrier, is dropped.
TEST(LocationTextTest, SplitsByCharacters) {
  struct Case {
    std::wstring text, province, city;
    bool found;
  };
  const Case cases[] = {
      {L"广东省深圳市 电信", L"广东", L"深圳", true},
      {L"北京市 联通", L"北京", L"北京", true},
      {L"重庆市", L"重庆", L"重庆", true},
      {L"内蒙古呼和浩特市 电信", L"内蒙古", L"呼和浩特", true},
      {L"宁夏银川市 电信", L"宁夏", L"银川", true},
      {L"广西桂林市", L"广西", L"桂林", true},
      {L"香港 电讯盈科", L"香港", L"香港", true},
      {L"中国澳门", L"澳门", L"澳门", true},
      {L"美国 加利福尼亚州", L"", L"", false},
      {L"中国北京市", L"", L"", false},  // a municipality must be the whole place
      {L"", L"", L"", false},
      // "谋" is 0xC4 0xB1 and "市" 0xCA 0xD0: no byte pair across them may pass for a character.
      {L"谋市", L"", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.text));
    std::wstring province, city;
    EXPECT_EQ(SplitLocationText(c.text, province, city), c.found);
    // The names are compared only after a success, so this test promises nothing about them after
    // a failure.
    if (c.found) {
      EXPECT_EQ(province, c.province);
      EXPECT_EQ(city, c.city);
    }
  }
}

// At most 31 characters may stand between the brackets; 32 give an empty result rather than a cut
// one. A missing closing bracket or a different marker also gives an empty string. The content
// itself isn't checked for being an address, as the row of ones shows.
TEST(LocationTextTest, TheAddressIsReadBetweenTheMarkerAndItsBracket) {
  EXPECT_EQ(AddressFromPage(L"<p>您的IP地址是：[203.0.113.7] 来自</p>"), L"203.0.113.7");
  EXPECT_EQ(AddressFromPage(L"您的IP地址是：[]"), L"");
  EXPECT_EQ(AddressFromPage(L"您的IP地址是：[203.0.113.7"), L"");
  EXPECT_EQ(AddressFromPage(L"您的地址：[203.0.113.7]"), L"");
  EXPECT_EQ(AddressFromPage(L"您的IP地址是：[" + std::wstring(31, L'1') + L"]"), std::wstring(31, L'1'));
  EXPECT_EQ(AddressFromPage(L"您的IP地址是：[" + std::wstring(32, L'1') + L"]"), L"");
}

// Elements are matched by their local names, so prefixes don't matter. Character references work
// in hex and decimal, and <string/> adds an empty text. An empty result element is a success with
// no texts, whereas a missing one is a failure. &nbsp; fails because XML itself predefines only
// five entities, and that isn't one of them.
TEST(SoapAnswerTest, ReadsTheResultArray) {
  struct Case {
    const char* what;
    std::string xml;
    bool ok;
    std::vector<std::wstring> texts;
  };
  const Case cases[] = {
      {"plain answer", SoapAnswer(L"1.2.3.4", L"广东省深圳市 电信"), true, {L"1.2.3.4", L"广东省深圳市 电信"}},
      {"prefixed elements, entities and CDATA",
       "<s:Envelope xmlns:s='x'><s:Body><r:getCountryCityByIpResponse xmlns:r='y'><r:getCountryCityByIpResult>"
       "<r:string>a&amp;b&#x4E2D;&#22269;</r:string><r:string><![CDATA[<c>]]></r:string><r:string/>"
       "</r:getCountryCityByIpResult></r:getCountryCityByIpResponse></s:Body></s:Envelope>",
       true, {L"a&b中国", L"<c>", L""}},
      {"empty result", "<Envelope><Body><getCountryCityByIpResult/></Body></Envelope>", true, {}},
      {"fault", "<soap:Envelope><soap:Body><soap:Fault><faultstring>bad</faultstring></soap:Fault></soap:Body></soap:Envelope>",
       false, {}},
      {"no result element", "<Envelope><Body/></Envelope>", false, {}},
      {"unfinished", "<Envelope><getCountryCityByIpResult><string>1", false, {}},
      {"unknown entity", "<getCountryCityByIpResult><string>&nbsp;</string></getCountryCityByIpResult>", false, {}},
      {"entity declarations refused", "<!DOCTYPE x [<!ENTITY a 'b'>]><getCountryCityByIpResult/>", false, {}},
      {"not XML", "busy", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand to show both halves of the rule: a success replaces the old content, even
    // with nothing, and a failure leaves it as it was.
    std::vector<std::wstring> texts = {L"kept"};
    EXPECT_EQ(ReadCountryCityAnswer(c.xml, texts), c.ok);
    EXPECT_EQ(texts, c.ok ? c.texts : std::vector<std::wstring>{L"kept"});
  }
}

class IpCityLocatorTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The addresses can be written only now, because the ports are known once the fake servers
    // have been built as members.
    WriteServices("IpLocationScript=" + script_.BaseUrl() + "/ipaddress\nIpAddressPage=" + page_.BaseUrl() +
                  "/ip2city.asp\nIpAddressService=" + soap_.BaseUrl() + "/service\nIpAddressNamespace=urn:ip/\n");
    // Defaults for tests that set nothing else: no script, and a page that yields 203.0.113.7. The
    // service has no default, so a test that needs an answer queues it.
    script_.SetDefaultReply(MakeReply(404));
    page_.SetDefaultReply(MakeReply(200, GbkReply(L"<html>您的IP地址是：[203.0.113.7] 来自</html>")));
  }
  // Both names are copied out whatever the result, so a test can also see what a failed lookup
  // wrote.
  bool Locate(std::wstring& province, std::wstring& city) {
    std::string p, c;
    const bool found = LocateCityByIp(p, c);
    province = Wide(p);
    city = Wide(c);
    return found;
  }
  FakeHttpServer script_;
  FakeHttpServer page_;
  FakeHttpServer soap_;
};

// The third and fourth arguments are province and city. 省 and 市 are cut from 广东省 and 深圳市, but with
// an empty or missing city the province is used for both as it stands, so 北京市 keeps its 市. An
// empty province fails the lookup although the city is still filled in. An unquoted third argument
// fails the script step itself.
TEST_F(IpCityLocatorTest, TheScriptNamesProvinceAndCity) {
  struct Case {
    std::wstring script;
    bool found;
    std::wstring province, city;
  };
  const Case cases[] = {
      {L"var r = showLocation(1, \"CN\", \"广东省\", \"深圳市\", \"电信\");", true, L"广东", L"深圳"},
      {L"f(1,\"CN\",\"北京市\",\"\")", true, L"北京市", L"北京市"},
      {L"f(1,\"CN\",\"西藏\")", true, L"西藏", L"西藏"},
      {L"f(1,\"CN\",\"\",\"深圳\")", false, L"", L"深圳"},
      {L"f(1,\"CN\",3,\"深圳\")", false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.script));
    script_.Reply(MakeReply(200, GbkReply(c.script)));
    // The server's count runs on through the loop, so each case looks at the difference.
    const std::size_t pagesBefore = page_.RequestCount();
    std::wstring province, city;
    EXPECT_EQ(Locate(province, city), c.found);
    if (c.found || !c.city.empty()) {
      EXPECT_EQ(province, c.province);
      EXPECT_EQ(city, c.city);
    }
    // A script step that succeeded, even with empty names, is not followed by the fallback.
    const bool scriptRead = c.script.find(L"3,") == std::wstring::npos;
    EXPECT_EQ(page_.RequestCount() - pagesBefore, scriptRead ? 0u : 1u);
  }
  EXPECT_EQ(script_.LastRequest().target, "/ipaddress");
  EXPECT_EQ(script_.LastRequest().Header("Accept"), "*/*");
  EXPECT_EQ(script_.LastRequest().Header("Pragma"), "no-cache");
  EXPECT_NE(script_.LastRequest().Header("User-Agent").find("Mozilla/4.0"), std::string::npos);
}

// An empty reply counts as not ready and is asked for again, up to four requests in all, before
// the page and the service take over.
TEST_F(IpCityLocatorTest, EmptyScriptsAreFetchedFourTimesThenTheFallbackRuns) {
  script_.SetDefaultReply(MakeReply(200, ""));
  soap_.Reply(MakeReply(200, SoapAnswer(L"203.0.113.7", L"广东省深圳市 电信")));
  std::wstring province, city;
  EXPECT_TRUE(Locate(province, city));
  EXPECT_EQ(script_.RequestCount(), 4u);
  EXPECT_EQ(province, L"广东");
  EXPECT_EQ(city, L"深圳");
  const auto call = soap_.LastRequest();
  EXPECT_EQ(call.method, "POST");
  EXPECT_EQ(call.target, "/service");
  // The action is the configured namespace followed directly by the method name, in quotes, so the
  // setting has to bring its own closing slash.
  EXPECT_EQ(call.Header("SOAPAction"), "\"urn:ip/getCountryCityByIp\"");
  EXPECT_NE(call.Header("Content-Type").find("text/xml"), std::string::npos);
  // This is the address from the default page, which shows that the page was read before the
  // service was called.
  EXPECT_NE(call.body.find("<theIpAddress>203.0.113.7</theIpAddress>"), std::string::npos);
  EXPECT_NE(call.body.find("xmlns=\"urn:ip/\""), std::string::npos);
}

// The location is the second string of the result, and the first is ignored. An answer with only
// one string therefore finds nothing, just like a fault or a place abroad.
TEST_F(IpCityLocatorTest, TheFallbackSplitsTheServiceAnswer) {
  struct Case {
    std::wstring script;  // a reply without "(" fails the script step
    std::string soap;
    int soapStatus;
    bool found;
    std::wstring province, city;
  };
  const Case cases[] = {
      {L"<html>error</html>", SoapAnswer(L"x", L"北京市 联通"), 200, true, L"北京", L"北京"},
      {L"", SoapAnswer(L"x", L"内蒙古包头市 电信"), 200, true, L"内蒙古", L"包头"},
      {L"", SoapAnswer(L"x", L"宁夏银川市"), 200, true, L"宁夏", L"银川"},
      {L"", SoapAnswer(L"x", L"香港 电讯盈科"), 200, true, L"香港", L"香港"},
      {L"", SoapAnswer(L"x", L"美国 加利福尼亚州"), 200, false, L"", L""},
      {L"", "<soap:Envelope><soap:Body><soap:Fault/></soap:Body></soap:Envelope>", 500, false, L"", L""},
      {L"", "<x><getCountryCityByIpResult><string>1</string></getCountryCityByIpResult></x>", 200, false, L"",
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soap);
    // Set as the default reply because an empty script is fetched several times; a queued reply
    // would serve only the first of these requests.
    script_.SetDefaultReply(MakeReply(200, GbkReply(c.script)));
    soap_.Reply(MakeReply(c.soapStatus, c.soap));
    std::wstring province, city;
    EXPECT_EQ(Locate(province, city), c.found);
    if (c.found) {
      EXPECT_EQ(province, c.province);
      EXPECT_EQ(city, c.city);
    }
  }
}

// The first page has the marker but no bracket, and the second holds 40 characters where 31 are
// allowed. Without an address there is nothing to ask the service about.
TEST_F(IpCityLocatorTest, APageWithoutTheAddressMakesNoServiceCall) {
  for (const std::wstring& page :
       std::vector<std::wstring>{L"<html>您的IP地址是：</html>", L"您的IP地址是：[" + std::wstring(40, L'9') + L"]"}) {
    page_.SetDefaultReply(MakeReply(200, GbkReply(page)));
    std::wstring province, city;
    EXPECT_FALSE(Locate(province, city));
  }
  // A page too long to be an address page is not read at all.
  page_.SetDefaultReply(MakeReply(200, std::string(300 * 1024, 'x')));
  std::wstring province, city;
  EXPECT_FALSE(Locate(province, city));
  // Covers the three pages together, as the service's count is not reset in between.
  EXPECT_EQ(soap_.RequestCount(), 0u);
}

}  // namespace
