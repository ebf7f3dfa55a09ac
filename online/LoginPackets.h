#pragma once
// The binary init and login packets of the account platform and the reader of its replies. All
// numbers are little-endian. Building and reading are bounded: a login packet that would not fit
// its 1024-byte buffer is not built, and no reply is read past the bytes received.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace kivclient {

constexpr WORD kInitCommand = 13001;
constexpr WORD kLoginCommand = 13002;
constexpr WORD kLoginCommandFlagged = 13004;  // the command flag of Login set
constexpr std::size_t kInitPacketSize = 49;
constexpr std::size_t kLoginPacketBuffer = 1024;
constexpr std::size_t kLoginFixedBytes = 57;
// Room for the user, password and check-code fields together.
constexpr std::size_t kLoginFieldRoom = kLoginPacketBuffer - kLoginFixedBytes;
constexpr std::size_t kPacketReplyCapacity = 60000;
// The longest session-key cipher text an init reply may carry.
constexpr std::size_t kInitCipherRoom = 1000;

// "13001", time, product number, "1" and the init key run together.
std::string InitCheckText(DWORD time, WORD product, std::string_view initKey);
std::array<BYTE, kInitPacketSize> BuildInitPacket(DWORD time, WORD product, std::string_view initKey);

// The three login fields: DES cipher text as uppercase hex pairs.
struct LoginFields {
  std::string user;
  std::string password;
  std::string checkCode;
};

// The number of hex characters of a field whose plain text has plainBytes bytes (PKCS #5 padding
// always adds 1 to 8 bytes).
std::size_t LoginFieldChars(std::size_t plainBytes);

// The command, time, init text, product number, "1", the three fields and the session key run
// together.
std::string LoginCheckText(WORD command, DWORD time, std::string_view initText, WORD product,
                           const LoginFields& fields, std::string_view sessionKey);
// The login packet, or nothing when the three fields together exceed kLoginFieldRoom. initText
// fills 8 bytes (zero bytes after a shorter text; longer text is cut).
std::optional<std::vector<BYTE>> BuildLoginPacket(WORD command, DWORD time, std::string_view initText, WORD product,
                                                  const LoginFields& fields, std::string_view sessionKey);

// The fields of the platform's answer to either packet. Fixed fields past the received bytes read
// as zero, as they would from the cleared receive buffer.
struct PacketReply {
  WORD status = 0;
  std::string initText;   // init reply: up to 8 characters, ending at a zero byte
  std::string cipherHex;  // the N cipher characters
  std::vector<BYTE> picture;  // init reply: the M bytes of the check-code picture
};

// False when a declared length (N, or M of an init reply) reaches past the received bytes, or an
// init reply's cipher text is longer than kInitCipherRoom.
bool ReadPacketReply(std::span<const BYTE> received, bool initReply, PacketReply& out);

}  // namespace kivclient
