/*
 * Builds a SOAP envelope, posts it and picks the texts out of the answer. The reply is read in two
 * stages: SplitXml cuts the document into a flat list of tags and texts, then
 * ReadCountryCityAnswer walks that list with a depth count in place of a tree. A failure at either
 * stage fails the call, and the caller's texts are replaced only after the result element has been
 * read to its end.
 */
#include "online/SoapIpClient.h"

#include <algorithm>
#include <cstdint>

#include "online/WebRequest.h"
#include "platform/base/CodePage.h"

namespace {

constexpr DWORD kSoapTimeoutMs = 15000;

// Working byte by byte suits UTF-8, as the bytes of a multi-byte character are all above 0x7F and
// match no case here. The apostrophe can stay as it is, since the results go into a double-quoted
// attribute and into element text.
std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One piece of an XML text: a start or end tag (by local name, the prefix dropped) or text.
struct XmlPiece {
  // A self-closing tag gives a single kEmpty piece with no kEnd after it, so a reader must not
  // raise its depth for one.
  enum Kind { kStart, kEnd, kEmpty, kText } kind = kText;
  std::string name;
  std::string text;
};

void AppendCodePoint(std::string& out, std::uint32_t cp) {
  out += platform::WideToUtf8(std::wstring(1, static_cast<wchar_t>(cp)));
}

// Replaces the five named entities and numeric references; false for anything else after "&".
bool DecodeText(const std::string& raw, std::string& out) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    const std::size_t semi = raw.find(';', i);
    // Up to nine characters may stand between "&" and ";", and the longest hexadecimal reference
    // without leading zeros, #x10FFFF, has eight. A bare "&" therefore fails the text instead of
    // passing through.
    if (semi == std::string::npos || semi - i > 10) return false;
    const std::string entity = raw.substr(i + 1, semi - i - 1);
    if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "amp") out += '&';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string digits = entity.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      std::uint32_t cp = 0;
      for (char d : digits) {
        const int v = d >= '0' && d <= '9' ? d - '0'
                      : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                      : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                     : -1;
        if (v < 0) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        // Tested after each digit, so cp is at most 0x10FFFF before the next multiplication and
        // cannot overflow 32 bits. For #x4E2D it grows through 0x4, 0x4E and 0x4E2 to 0x4E2D.
        if (cp > 0x10FFFF) return false;
      }
      // Zero and the surrogate range are not characters that XML allows.
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      AppendCodePoint(out, cp);
    } else {
      return false;
    }
    // Moves to the semicolon, which the loop then steps over. Decoded output is not scanned again,
    // so an escaped ampersand followed by "lt;" stays text.
    i = semi;
  }
  return true;
}

// "soap:Body" gives "Body", so tags are recognised whatever prefix the server chose.
std::string LocalName(const std::string& qualified) {
  const std::size_t colon = qualified.find(':');
  return colon == std::string::npos ? qualified : qualified.substr(colon + 1);
}

// Splits an XML document into tags and texts. Declarations, comments and processing instructions
// are skipped; CDATA is text. False for a document that does not split.
bool SplitXml(const std::string& xml, std::vector<XmlPiece>& pieces) {
  std::size_t i = 0;
  while (i < xml.size()) {
    if (xml[i] != '<') {
      // Without another "<", find returns npos, the largest value, and min makes the text run to
      // the end of the document.
      const std::size_t next = std::min(xml.find('<', i), xml.size());
      XmlPiece text;
      if (!DecodeText(xml.substr(i, next - i), text.text)) return false;
      pieces.push_back(std::move(text));
      i = next;
      continue;
    }
    if (xml.compare(i, 9, "<![CDATA[") == 0) {
      const std::size_t end = xml.find("]]>", i);
      if (end == std::string::npos) return false;
      XmlPiece text;
      // Taken without DecodeText, because "&" stands for itself inside CDATA.
      text.text = xml.substr(i + 9, end - i - 9);
      pieces.push_back(std::move(text));
      i = end + 3;
      continue;
    }
    if (xml.compare(i, 4, "<!--") == 0 || xml.compare(i, 2, "<?") == 0) {
      const std::size_t end = xml.find(xml[i + 1] == '?' ? "?>" : "-->", i);
      if (end == std::string::npos) return false;
      i = end + (xml[i + 1] == '?' ? 2 : 3);
      continue;
    }
    // Has to follow the CDATA and comment tests, as those begin with the same two characters.
    if (xml.compare(i, 2, "<!") == 0) return false;  // no document type or entity declarations
    // A tag ends at the first ">" outside a quoted attribute value.
    std::size_t end = i + 1;
    // Holds the character that opened the value, so an apostrophe within double quotes does not
    // close it.
    char quote = 0;
    for (; end < xml.size(); ++end) {
      if (quote) {
        if (xml[end] == quote) quote = 0;
      } else if (xml[end] == '"' || xml[end] == '\'') {
        quote = xml[end];
      } else if (xml[end] == '>') {
        break;
      }
    }
    if (end >= xml.size()) return false;
    XmlPiece tag;
    std::string inside = xml.substr(i + 1, end - i - 1);
    if (!inside.empty() && inside[0] == '/') {
      tag.kind = XmlPiece::kEnd;
      inside.erase(0, 1);
    } else if (!inside.empty() && inside.back() == '/') {
      tag.kind = XmlPiece::kEmpty;
      inside.pop_back();
    } else {
      tag.kind = XmlPiece::kStart;
    }
    // The name ends at the first white space, and attributes are dropped. The slash of an end or
    // self-closing tag is already gone, so it cannot become part of the name.
    const std::size_t nameEnd = inside.find_first_of(" \t\r\n");
    tag.name = LocalName(inside.substr(0, nameEnd));
    if (tag.name.empty()) return false;
    pieces.push_back(std::move(tag));
    i = end + 1;
  }
  return true;
}

}  // namespace

// Both values become UTF-8, as the XML declaration states, before they are escaped.
std::string MakeCountryCityRequest(const std::wstring& ns, const std::wstring& ipAddress) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><getCountryCityByIp xmlns=\"" +
         EscapeXml(platform::WideToUtf8(ns)) + "\"><theIpAddress>" + EscapeXml(platform::WideToUtf8(ipAddress)) +
         "</theIpAddress></getCountryCityByIp></soap:Body></soap:Envelope>";
}

// For a result with two items "A" and "B", the first start tag raises depth to 1 and clears
// current, the text is collected, and the end tag brings depth back to 0 and stores "A". After "B"
// is stored the same way, the result's own end tag meets depth 0 and sets done.
bool ReadCountryCityAnswer(const std::string& envelope, std::vector<std::wstring>& texts) {
  std::vector<XmlPiece> pieces;
  if (!SplitXml(envelope, pieces)) return false;
  std::vector<std::wstring> found;
  int depth = 0;          // element depth inside the result, 0 outside it
  bool inResult = false;
  bool done = false;
  std::string current;
  for (const XmlPiece& piece : pieces) {
    // Stands before the test of done, so a fault that follows a complete result still fails the
    // answer.
    if (piece.kind != XmlPiece::kText && piece.name == "Fault") return false;
    if (done) continue;
    if (!inResult) {
      if (piece.kind == XmlPiece::kStart && piece.name == "getCountryCityByIpResult") inResult = true;
      // A self-closed result is a good answer with no texts.
      if (piece.kind == XmlPiece::kEmpty && piece.name == "getCountryCityByIpResult") done = true;
      continue;
    }
    switch (piece.kind) {
      case XmlPiece::kStart:
        // Clearing at depth 1 alone joins the text of nested elements to that of the item around
        // them.
        if (++depth == 1) current.clear();
        break;
      case XmlPiece::kEmpty:
        // An empty item still takes its place in the list, so the items after it keep their
        // positions.
        if (depth == 0) found.emplace_back();
        break;
      case XmlPiece::kText:
        // White space between items comes at depth 0 and is dropped.
        if (depth >= 1) current += piece.text;
        break;
      case XmlPiece::kEnd:
        if (depth == 0) {
          done = true;
        } else if (--depth == 0) {
          found.push_back(platform::Utf8ToWide(current));
        }
        break;
    }
  }
  // Reached when the result is absent or has no end tag; texts is still untouched.
  if (!done) return false;
  texts = std::move(found);
  return true;
}

bool GetCountryCityByIp(const std::wstring& url, const std::wstring& ns, const std::wstring& ipAddress,
                        std::vector<std::wstring>& texts) {
  WebRequest request;
  request.url = url;
  request.verb = L"POST";
  // The namespace and the method name are joined with nothing between them, so ns has to bring its
  // own trailing separator.
  request.headers = {L"Content-Type: text/xml; charset=utf-8", L"SOAPAction: \"" + ns + L"getCountryCityByIp\""};
  request.body = MakeCountryCityRequest(ns, ipAddress);
  request.timeoutMs = kSoapTimeoutMs;
  int status = 0;
  std::string reply;
  // SOAP 1.1 sends faults with status 500, which stops here; the Fault test of the reader catches
  // one sent with 200.
  if (!SendWebRequest(request, status, reply) || status != 200) return false;
  return ReadCountryCityAnswer(reply, texts);
}
