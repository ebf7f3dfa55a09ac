/*
 * Downloads a URL in one blocking exchange: the address is split, the GET runs with the layer's
 * default time-outs, and the body held in memory is written to the target file only after a 2xx
 * status. The narrow form converts its texts from GBK and goes through the wide one.
 */
#include "platform/net/UrlDownload.h"

#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/FileErrors.h"
#include "platform/base/PrivateFolder.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/WinHttp.h"

HRESULT URLDownloadToFileW(IUnknown*, LPCWSTR url, LPCWSTR file, DWORD, IBindStatusCallback*) {
  if (!url || !file || !*file) return E_FAIL;
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 beside a null pointer asks for pointers into url itself. Those pieces are not
  // zero-terminated, so the lengths must be used below.
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url, 0, 0, &parts)) return E_FAIL;
  platform::net::HttpExchangeRequest request;
  request.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  request.host = platform::WideToUtf8(std::wstring(parts.lpszHostName, parts.dwHostNameLength));
  request.port = parts.nPort;
  request.target = platform::WideToUtf8(std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength));
  if (request.target.empty()) request.target = '/';
  request.connectTimeout = kWinHttpDefaultConnectTimeout;
  request.sendTimeout = kWinHttpDefaultSendTimeout;
  request.receiveTimeout = kWinHttpDefaultReceiveTimeout;
  const auto reply = platform::net::RunHttpExchange(request);
  // Redirects are not followed, so a 302 ends here too and the existing file stays untouched.
  if (reply.error != 0 || reply.status < 200 || reply.status > 299) return INET_E_DOWNLOAD_FAILURE;
  return platform::ReplaceFilePrivately(platform::FilePath(file), reply.body) ? S_OK : E_FAIL;
}

HRESULT URLDownloadToFileA(IUnknown* caller, LPCSTR url, LPCSTR file, DWORD reserved, IBindStatusCallback* callback) {
  if (!url || !file) return E_FAIL;
  const std::wstring u = platform::GbkToWide(url), f = platform::GbkToWide(file);
  return URLDownloadToFileW(caller, u.c_str(), f.c_str(), reserved, callback);
}

BOOL DeleteUrlCacheEntryW(LPCWSTR) { return TRUE; }

BOOL DeleteUrlCacheEntryA(LPCSTR) { return TRUE; }
