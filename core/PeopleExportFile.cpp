#include "core/PeopleExportFile.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/base/Guid.h"
#include "util/VqHelp.h"

namespace {

const char kNull[] = "null";

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string EncodeText(const std::string& text) {
  if (text.empty()) return kNull;
  std::string out;
  for (unsigned char c : text) {
    if (IsSpace(c) || c == '%') {
      static const char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out == kNull ? "%6Eull" : out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeText(const std::string& word) {
  if (word == kNull) return {};
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%' && i + 2 < word.size()) {
      const int high = HexValue(word[i + 1]);
      const int low = HexValue(word[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += word[i];
  }
  return out;
}

// A decimal number: an optional "-" and digits, where groups of three digits may be separated by
// "," (older files wrote numbers with the user's thousands separator).
bool ParseNumber(const std::string& word, int& value) {
  std::string digits;
  std::size_t i = word[0] == '-' ? 1 : 0;
  std::size_t sinceComma = 0;
  bool sawComma = false;
  for (; i < word.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(word[i]))) {
      digits += word[i];
      ++sinceComma;
    } else if (word[i] == ',' && !digits.empty() && (!sawComma || sinceComma == 3)) {
      sawComma = true;
      sinceComma = 0;
    } else {
      return false;
    }
  }
  if (digits.empty() || (sawComma && sinceComma != 3) || digits.size() > 10) return false;
  const long long number = std::stoll(digits) * (word[0] == '-' ? -1 : 1);
  if (number < INT32_MIN || number > INT32_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

// Reads the next word of a person line into each field in turn; any failure sticks.
class FieldReader {
 public:
  explicit FieldReader(std::istream& in) : in_(in) {}
  bool ok() const { return ok_; }
  void Text(std::string& out) {
    std::string word;
    if (Next(word)) out = DecodeText(word);
  }
  void Flag(bool& out) {
    std::string word;
    if (Next(word)) out = word == "1";
  }
  void Number(int& out) {
    std::string word;
    if (Next(word) && !ParseNumber(word, out)) ok_ = false;
  }
  void Guid(GUID& out) {
    std::string word;
    if (Next(word)) out = VqHelp::CSTR2GUID(word);
  }

 private:
  bool Next(std::string& word) {
    if (ok_ && !(in_ >> word)) ok_ = false;
    return ok_;
  }
  std::istream& in_;
  bool ok_ = true;
};

}  // namespace

std::string WritePersonLine(const PeopleInfo& p) {
  std::string line = VqHelp::GUID2CSTR(p.dGuid) + " ";
  auto text = [&](const std::string& t) { line += EncodeText(t) + "  "; };
  auto flag = [&](bool f) { line += f ? "1  " : "0  "; };
  auto number = [&](int n) { line += std::to_string(n) + "  "; };
  text(p.sPersonName);
  text(p.sPersonTitle);
  flag(p.bIsHost);
  flag(p.bIsZeRurid);
  text(p.sHeadImg);
  text(p.sSex);
  text(p.sBirthplace);
  text(p.sTimeZone);
  text(p.sWdZone);
  for (int n : {p.iTimeZone, p.iLongitude, p.iLongitude_ex, p.iLatitude, p.iLatitude_ex, p.iDifRealTime}) number(n);
  flag(p.bLeap);
  for (int n : {p.iYear, p.iMonth, p.iDay, p.iHour, p.iMinute, p.iLlYear, p.iLlMonth, p.iLlDay}) number(n);
  text(p.sLlHour);
  text(p.sSaveUserInput);
  number(p.ipeopleId);
  number(p.iGroupId);
  return line;
}

std::string WritePeopleFileText(const PeopleInfoList& list) {
  std::string text = std::string(kPeopleFileSignature) + "\r\n";
  for (const PeopleInfoOpt& person : list.vecPeople) {
    if (person.iDataOpt != kPeopleDeleted) text += WritePersonLine(person) + "\r\n";
  }
  return text;
}

bool ReadPeopleFileText(const std::string& text, std::vector<PeopleInfo>& persons) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  std::string marker;
  if (!(in >> marker) || marker != kPeopleFileSignature) return false;
  for (;;) {
    PeopleInfo p;
    FieldReader read(in);
    read.Guid(p.dGuid);
    read.Text(p.sPersonName);
    read.Text(p.sPersonTitle);
    read.Flag(p.bIsHost);
    read.Flag(p.bIsZeRurid);
    read.Text(p.sHeadImg);
    read.Text(p.sSex);
    read.Text(p.sBirthplace);
    read.Text(p.sTimeZone);
    read.Text(p.sWdZone);
    for (int* n : {&p.iTimeZone, &p.iLongitude, &p.iLongitude_ex, &p.iLatitude, &p.iLatitude_ex, &p.iDifRealTime}) {
      read.Number(*n);
    }
    read.Flag(p.bLeap);
    for (int* n : {&p.iYear, &p.iMonth, &p.iDay, &p.iHour, &p.iMinute, &p.iLlYear, &p.iLlMonth, &p.iLlDay}) {
      read.Number(*n);
    }
    read.Text(p.sLlHour);
    read.Text(p.sSaveUserInput);
    read.Number(p.ipeopleId);
    read.Number(p.iGroupId);
    if (!read.ok() || p.dGuid == GUID{}) return true;
    persons.push_back(std::move(p));
  }
}
