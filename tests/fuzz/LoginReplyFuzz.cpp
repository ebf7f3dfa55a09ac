// Fuzz target for the replies of a login: the first byte picks the reader, the rest is the reply.
// - the account platform's answer to the init or the login packet: read, its cipher text decoded
//   from hex and decrypted as the login does. A reply that reads keeps within the received bytes;
//   a refused one leaves the caller's reply as it was;
// - the JSON answer of the program server's "/login" fallback, narrow and wide, from which the
//   session and the user id are taken.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "online/DesCbc.h"
#include "online/KivClient.h"
#include "online/LoginPackets.h"
#include "platform/base/CodePage.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

constexpr char kSessionKey[] = "12345678";

void CheckPacket(std::span<const BYTE> received, bool initReply) {
  kivclient::PacketReply reply;
  reply.initText = "kept";
  if (!kivclient::ReadPacketReply(received, initReply, reply)) {
    fuzz::Check(reply.initText == "kept" && reply.cipherHex.empty() && reply.picture.empty(),
                "a refused packet reply leaves the reply alone");
    return;
  }
  fuzz::Check(reply.initText.size() <= 8, "the init text has at most 8 characters");
  fuzz::Check(reply.cipherHex.size() + reply.picture.size() <= received.size(), "a reply keeps to the bytes received");
  const std::vector<BYTE> cipher = HexTextToBytes(reply.cipherHex);
  if (cipher.size() % 8 == 0) DesCbcDecrypt(kSessionKey, cipher);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const BYTE> reply(data + 1, size - 1);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      CheckPacket(reply, true);
      break;
    case 1:
      CheckPacket(reply, false);
      break;
    default: {
      static const kivclient::CKivClient client(std::wstring(L"http://127.0.0.1:9/"));
      std::string sid = "kept";
      if (!client.GetJsonKeyValue(text, "sid", sid)) fuzz::Check(sid == "kept", "a refused answer gives no session");
      std::wstring uid = L"kept";
      if (!client.GetJsonKeyValue(platform::GbkToWide(text), L"uid", uid)) {
        fuzz::Check(uid == L"kept", "a refused answer gives no user id");
      }
      break;
    }
  }
  return 0;
}
