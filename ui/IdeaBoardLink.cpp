/*
 * Chooses between two browser targets from the player's login state. A signed-in account of login
 * type 0 goes through two steps: a web request fetches the check code for its user id, then the
 * browser is sent to the sign-on address carrying that code. The other cases, and a request that
 * fails, end at the public page.
 */
#include "ui/IdeaBoardLink.h"

#include <cstdio>

#include "online/IPlayer.h"
#include "online/MD5Checksum.h"
#include "online/ServiceSettings.h"
#include "online/WebRequest.h"
#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "platform/net/UrlDownload.h"
#include "platform/win/WinStyles.h"

namespace ui {

namespace {

void OpenInBrowser(const std::wstring& address) {
  ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The bytes of a query value with everything but unreserved characters as %XX, so a code from the
// server can never add parameters or change the address.
std::wstring QueryValue(const std::string& bytes) {
  std::wstring out;
  // The unsigned type keeps bytes from 0x80 up positive, so they print as two hex digits; "a+b"
  // becomes "a%2Bb".
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<wchar_t>(c);
    } else {
      wchar_t hex[4];
      std::swprintf(hex, 4, L"%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::wstring IdeaBoardHost() { return ServiceSetting(kIdeaBoardKey, kIdeaBoardDefault); }

std::wstring IdeaBoardPublicPage() { return IdeaBoardHost() + L"/Detail.aspx?subjectID=" + kIdeaBoardSubject; }

void OpenIdeaBoard(IPlayer* player) {
  // The null test must come first, since the later conditions call through player.
  if (!player || !player->GetLoginState() || player->GetLoginType() != 0 ||
      player->GetUserName() == kLoginFreeAccount) {
    OpenInBrowser(IdeaBoardPublicPage());
    return;
  }
  const unsigned uin = static_cast<unsigned>(player->GetUid());
  const std::string account = platform::WideToGbk(player->GetUserName());
  WebRequest request;
  request.url = IdeaBoardHost() + L"/Api/ApiGuid.aspx?uin=" + std::to_wstring(uin);
  // Dropped before the request, because a cached reply to the same address would give an earlier
  // check code.
  DeleteUrlCacheEntryW(request.url.c_str());
  int status = 0;
  std::string checkCode;
  if (!SendWebRequest(request, status, checkCode) || status < 200 || status > 299) {
    OpenInBrowser(IdeaBoardPublicPage());
    return;
  }
  // Room for the 32 hex digits of an MD5 digest and the closing null; the digest is taken over the
  // GBK bytes of the name.
  char digest[33] = {};
  Md5HexA(digest, sizeof digest, reinterpret_cast<const BYTE*>(account.data()), account.size());
  OpenInBrowser(IdeaBoardHost() + L"/Api/ApiLoginCheck.aspx?subjectId=" + kIdeaBoardSubject +
                L"&uin=" + std::to_wstring(uin) + L"&account=" + platform::GbkToWide(digest) +
                L"&checkcode=" + QueryValue(checkCode));
}

}  // namespace ui
