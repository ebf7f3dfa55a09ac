#pragma once
// One HTTP session to one host and port, made for a single exchange (or one exchange and its
// repetition) and destroyed right after it; nothing lasts from one exchange to the next.
#include "platform/base/WinTypes.h"
#include "platform/net/WinHttp.h"

class WinHttpConnector {
 public:
  // Opens the session with the user agent "WinHttpPostSample" and the default proxy settings. A
  // session that fails to open is not reported here: the first request then fails to connect.
  // host points into the caller's host buffer (CrackUrl) and must outlive the connector.
  WinHttpConnector(LPCWSTR host, WORD port);
  // Closes the session.
  virtual ~WinHttpConnector();
  WinHttpConnector(const WinHttpConnector&) = delete;
  WinHttpConnector& operator=(const WinHttpConnector&) = delete;

  HINTERNET m_hSession = nullptr;
  LPCWSTR m_pszHost = nullptr;
  // The URL's port; a secure request sets it to 443 for the rest of the connector's life.
  WORD m_nPort = 0;
};
