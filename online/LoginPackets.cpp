/*
 * Lays out the init and login packets byte by byte and takes the platform's replies apart. Both
 * packets end in an MD5 text computed over their own values plus a key that is not itself written
 * into the packet, so the check text and the packet must be built from the same arguments. The
 * init exchange comes first, since its reply supplies the init text that a login packet carries.
 * Cipher text is passed through as hex and is not decrypted here.
 */
#include "online/LoginPackets.h"

#include <algorithm>
#include <cstring>

#include "online/MD5Checksum.h"

namespace kivclient {

namespace {

constexpr std::size_t kDigestChars = 32;
constexpr BYTE kPacketVersion = 1;

// Written byte by byte so the layout does not depend on the host's byte order: 13001 (0x32C9)
// becomes C9 32.
void PutWord(BYTE* at, WORD value) {
  at[0] = static_cast<BYTE>(value & 0xFF);
  at[1] = static_cast<BYTE>(value >> 8);
}

void PutDword(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

// The 32 lowercase hex characters of the MD5 of text.
std::string Md5Hex(const std::string& text) {
  char digest[kDigestChars + 1];
  Md5HexA(digest, sizeof digest, reinterpret_cast<const BYTE*>(text.data()), text.size());
  return std::string(digest, kDigestChars);
}

// Reads a little-endian word at offset; bytes past the received ones read as zero.
WORD WordAt(std::span<const BYTE> bytes, std::size_t offset) {
  const BYTE low = offset < bytes.size() ? bytes[offset] : 0;
  const BYTE high = offset + 1 < bytes.size() ? bytes[offset + 1] : 0;
  return static_cast<WORD>(low | (high << 8));
}

}  // namespace

// Decimal numbers without separators or padding: time 1000, product 7 and key "k" give
// "13001100071k".
std::string InitCheckText(DWORD time, WORD product, std::string_view initKey) {
  return std::to_string(kInitCommand) + std::to_string(time) + std::to_string(product) + "1" + std::string(initKey);
}

std::array<BYTE, kInitPacketSize> BuildInitPacket(DWORD time, WORD product, std::string_view initKey) {
  // The zero fill matters: bytes 6 to 13, where a login packet has its init text, are not written
  // here. The digest at 17 ends exactly at byte 49.
  std::array<BYTE, kInitPacketSize> packet{};
  PutWord(&packet[0], kInitCommand);
  PutDword(&packet[2], time);
  PutWord(&packet[14], product);
  packet[16] = kPacketVersion;
  const std::string check = Md5Hex(InitCheckText(time, product, initKey));
  std::memcpy(&packet[17], check.data(), kDigestChars);
  return packet;
}

// Each 8-byte cipher block takes 16 hex characters. 5 plain bytes give 16 characters, but 8 give
// 32, because a full block still gets a padding block.
std::size_t LoginFieldChars(std::size_t plainBytes) { return 16 * (plainBytes / 8 + 1); }

std::string LoginCheckText(WORD command, DWORD time, std::string_view initText, WORD product,
                           const LoginFields& fields, std::string_view sessionKey) {
  std::string text = std::to_string(command) + std::to_string(time);
  text += initText;
  text += std::to_string(product) + "1";
  text += fields.user;
  text += fields.password;
  text += fields.checkCode;
  text += sessionKey;
  return text;
}

std::optional<std::vector<BYTE>> BuildLoginPacket(WORD command, DWORD time, std::string_view initText, WORD product,
                                                  const LoginFields& fields, std::string_view sessionKey) {
  const std::size_t room = fields.user.size() + fields.password.size() + fields.checkCode.size();
  // Checking each size as well as the sum rules out a sum that wrapped round. It also keeps each
  // length within the WORD written before its field.
  if (fields.user.size() > kLoginFieldRoom || fields.password.size() > kLoginFieldRoom ||
      fields.checkCode.size() > kLoginFieldRoom || room > kLoginFieldRoom) {
    return std::nullopt;
  }
  // The 57 fixed bytes are 19 of header, three 2-byte lengths and the 32-character digest.
  std::vector<BYTE> packet(kLoginFixedBytes + room, 0);
  PutWord(&packet[0], command);
  PutDword(&packet[2], time);
  std::memcpy(&packet[6], initText.data(), std::min<std::size_t>(initText.size(), 8));
  PutWord(&packet[14], product);
  packet[16] = kPacketVersion;
  // bytes 17 and 18 stay 0
  std::size_t at = 19;
  // An empty field still writes its zero length. A 16-character user has its length at 19 and its
  // text at 21 to 36, so the password's length follows at 37.
  for (const std::string* field : {&fields.user, &fields.password, &fields.checkCode}) {
    PutWord(&packet[at], static_cast<WORD>(field->size()));
    std::memcpy(&packet[at + 2], field->data(), field->size());
    at += 2 + field->size();
  }
  const std::string check = Md5Hex(LoginCheckText(command, time, initText, product, fields, sessionKey));
  std::memcpy(&packet[at], check.data(), kDigestChars);
  return packet;
}

bool ReadPacketReply(std::span<const BYTE> received, bool initReply, PacketReply& out) {
  // Filled locally so that out stays unchanged when a length is refused.
  PacketReply reply;
  reply.status = WordAt(received, 2);
  if (initReply) {
    for (std::size_t i = 8; i < 16 && i < received.size() && received[i] != 0; ++i) {
      reply.initText += static_cast<char>(received[i]);
    }
  }
  const std::size_t cipherChars = WordAt(received, 16);
  // A zero length skips the test, so a short reply that carries little more than a status is still
  // accepted.
  if (cipherChars > 0 && 18 + cipherChars > received.size()) return false;
  if (initReply && cipherChars > kInitCipherRoom) return false;
  if (cipherChars > 0) reply.cipherHex.assign(reinterpret_cast<const char*>(&received[18]), cipherChars);
  if (initReply) {
    // The picture's length word directly follows the cipher text: with 48 cipher characters it is
    // at 66 and the picture starts at 68.
    const std::size_t pictureAt = 18 + cipherChars;
    const std::size_t pictureBytes = WordAt(received, pictureAt);
    if (pictureBytes > 0 && pictureAt + 2 + pictureBytes > received.size()) return false;
    if (pictureBytes > 0) {
      reply.picture.assign(received.begin() + static_cast<std::ptrdiff_t>(pictureAt + 2),
                           received.begin() + static_cast<std::ptrdiff_t>(pictureAt + 2 + pictureBytes));
    }
  }
  out = std::move(reply);
  return true;
}

}  // namespace kivclient
