// The init and login packets byte by byte for a known session, their bounds, the reading of the
// platform's replies (short, cut off, lengths past the end), and the error table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/KivErrorCodes.h"
#include "online/LoginPackets.h"
#include "support/FakeAccountPlatform.h"

namespace {

using namespace kivclient;

// The iterator range keeps zero bytes, so packets can be compared and cut as strings.
std::string Bytes(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

// Two bytes, low byte first: 13001 is 0x32C9 and becomes C9 32. The value must fit 16 bits.
std::string Word(unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

TEST(LoginPackets, InitPacketOfAKnownSession) {
  const DWORD time = 1355000000;  // 0x50C3A8C0
  const auto packet = BuildInitPacket(time, 301, "Kt7pQ2xZ");
  EXPECT_EQ(InitCheckText(time, 301, "Kt7pQ2xZ"), "130011355000000" "301" "1" "Kt7pQ2xZ");
  // The layout is the packet number (2 bytes), the time low byte first (4), eight zero bytes, the
  // product number (2), a byte 1 and 32 digest characters. The key enters the packet only through
  // the digest of the check text.
  std::string expected = Word(13001) + std::string("\xC0\xA8\xC3\x50", 4) + std::string(8, '\0') + Word(301) + "\x01";
  expected += testsupport::FakeMd5Hex("1300113550000003011Kt7pQ2xZ");
  EXPECT_EQ(std::string(packet.begin(), packet.end()), expected);

  // Product number 0: "13001", the time, "0" and "1" before the key.
  EXPECT_EQ(InitCheckText(7, 0, "k"), "13001701k");
  // The size does not depend on the values: 2 + 4 + 8 + 2 + 1 + 32 = 49.
  const auto zero = BuildInitPacket(7, 0, "k");
  EXPECT_EQ(zero.size(), 49u);
  EXPECT_EQ(std::string(zero.begin() + 6, zero.begin() + 14), std::string(8, '\0'));
}

TEST(LoginPackets, LoginPacketLaysOutItsFieldsAndCheck) {
  // Distinct letters and the real field lengths make a swapped or shifted field show up. The
  // fields take 16 + 80 + 16 = 112 characters. The other 57 bytes are a 19-byte head, three
  // two-byte lengths and the 32-character digest.
  LoginFields fields{std::string(16, 'A'), std::string(80, 'B'), std::string(16, 'C')};
  const auto packet = BuildLoginPacket(13002, 1355000000, "IT01", 301, fields, "sessKey1");
  ASSERT_TRUE(packet);
  const std::string p = Bytes(*packet);
  ASSERT_EQ(p.size(), 57u + 112u);
  EXPECT_EQ(p.substr(0, 2), Word(13002));
  // The init text is padded with zeros to eight bytes. The explicit length 8 is needed because a
  // string built from the literal alone would end at its first zero.
  EXPECT_EQ(p.substr(6, 8), std::string("IT01\0\0\0\0", 8));
  EXPECT_EQ(p.substr(14, 5), Word(301) + std::string("\x01\0\0", 3));
  EXPECT_EQ(p.substr(19, 2), Word(16));
  EXPECT_EQ(p.substr(21, 16), fields.user);
  EXPECT_EQ(p.substr(37, 2), Word(80));
  EXPECT_EQ(p.substr(119, 2), Word(16));
  // The check text takes the numbers as decimal digits and the init text without its padding:
  // "13002", "1355000000", "IT01", "301", "1". The three fields and the key follow, and the field
  // lengths are left out.
  EXPECT_EQ(p.substr(137), testsupport::FakeMd5Hex("130021355000000IT013011" + fields.user + fields.password +
                                                   fields.checkCode + "sessKey1"));
}

TEST(LoginPackets, FieldLengthsFollowThePadding) {
  // Text is padded to blocks of eight bytes, with a whole extra block when it already fills one,
  // and each byte is written as two characters. So 3 gives 8 * 2 = 16, 8 gives 16 * 2 = 32, and 32
  // gives 40 * 2 = 80.
  EXPECT_EQ(LoginFieldChars(3), 16u);   // a 3-character user name: one padded block
  EXPECT_EQ(LoginFieldChars(32), 80u);  // the salted password digest, whatever the password
  EXPECT_EQ(LoginFieldChars(0), 16u);   // no check code: one block of padding
  EXPECT_EQ(LoginFieldChars(8), 32u);
}

TEST(LoginPackets, FieldsBeyondTheBufferAreNotBuilt) {
  const auto build = [](std::size_t userChars) {
    return BuildLoginPacket(13002, 1, "IT", 1, {std::string(userChars, 'A'), std::string(80, 'B'), std::string(16, 'C')},
                            "k");
  };
  // The password and check code take 80 + 16 = 96 characters, so this user field fills the room
  // exactly. One character more must give no packet at all rather than a cut one.
  const auto largest = build(kLoginFieldRoom - 96);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->size(), kLoginPacketBuffer);
  EXPECT_FALSE(build(kLoginFieldRoom - 95));
  EXPECT_FALSE(build(70000));  // a length that would not even fit its two-byte field
}

// Builds a reply with the status at byte 2, eight bytes of init text at 8, the cipher length at 16
// and the cipher from 18. The length n is passed apart from the cipher so that a case can claim
// more bytes than it holds. The tail carries the picture length and picture of an init reply.
std::vector<BYTE> Reply(unsigned status, const std::string& initText, const std::string& cipher, int n,
                        const std::string& tail) {
  std::string b = std::string(2, '\0') + Word(status) + std::string(4, '\0');
  std::string text = initText;
  text.resize(8, '\0');
  b += text + Word(static_cast<unsigned>(n)) + cipher + tail;
  return std::vector<BYTE>(b.begin(), b.end());
}

TEST(LoginPackets, RepliesAreReadWithinTheReceivedBytes) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    bool init;
    bool ok;
    unsigned status;
    std::string cipher;
    // An empty or very short reply is accepted with whatever status it holds, and D4 4E is 20180.
    // A length that points past the end is refused. The limit of 1000 cipher characters and the
    // picture behind the cipher apply to init replies only.
    std::size_t picture;
  } cases[] = {
      {"nothing received", {}, true, true, 0, "", 0},
      {"status alone", {0, 0, 0xD4, 0x4E}, true, true, 20180, "", 0},
      {"init with key and picture", Reply(20180, "IT000001", "ABCD", 4, Word(3) + "JPG"), true, true, 20180, "ABCD", 3},
      {"init without picture length", Reply(20180, "IT", "ABCD", 4, ""), true, true, 20180, "ABCD", 0},
      {"cipher past the end", Reply(20180, "IT", "ABCD", 5, ""), true, false, 0, "", 0},
      {"huge cipher length", Reply(20050, "", "AB", 0xFFFF, ""), false, false, 0, "", 0},
      {"picture past the end", Reply(20180, "IT", "AB", 2, Word(4) + "JPG"), true, false, 0, "", 0},
      {"init cipher over 1000", Reply(20180, "IT", std::string(1002, 'A'), 1002, ""), true, false, 0, "", 0},
      {"login cipher over 1000", Reply(20050, "", std::string(1002, 'A'), 1002, ""), false, true, 20050,
       std::string(1002, 'A'), 0},
      {"login ignores a tail", Reply(20050, "", "AB", 2, Word(9)), false, true, 20050, "AB", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PacketReply reply;
    // A marker value, to show that a refused reply leaves the caller's status alone.
    reply.status = 77;
    ASSERT_EQ(ReadPacketReply(c.bytes, c.init, reply), c.ok);
    if (!c.ok) {
      EXPECT_EQ(reply.status, 77);  // untouched
      continue;
    }
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.cipherHex, c.cipher);
    EXPECT_EQ(reply.picture.size(), c.picture);
  }
  PacketReply reply;
  ASSERT_TRUE(ReadPacketReply(Reply(20180, "IT000001", "", 0, ""), true, reply));
  EXPECT_EQ(reply.initText, "IT000001");
}

TEST(KivErrorCodes, StatusesMapToTheirNumbersAndTexts) {
  // The same status has a different text for each step, so a caller must ask the table of the step
  // that failed.
  EXPECT_EQ(InitStatusError(11010).text, std::wstring(L"初始化次数太多"));
  EXPECT_EQ(LoginStatusError(11010).text, std::wstring(L"登录次数太多"));
  // The number shown can differ from the status received: 20042 is reported as 20001. A status the
  // table does not know becomes 20182 for init and 20093 for login, as the later lines check.
  EXPECT_EQ(LoginStatusError(20042).number, 20001);
  EXPECT_EQ(LoginStatusError(20042).text, std::wstring(L"无效的用户或密码"));
  EXPECT_EQ(InitStatusError(20005).number, 20182);  // not an init status
  EXPECT_EQ(InitStatusError(20005).text, std::wstring(L"初始化未知错误"));
  EXPECT_EQ(LoginStatusError(12345).number, 20093);
  EXPECT_EQ(LoginStatusError(20181).text, std::wstring(L"初始化失败"));
  EXPECT_EQ(KivErrorText(kKivCheckCodeSaved), std::wstring(L"校验码失败"));
}

}  // namespace
