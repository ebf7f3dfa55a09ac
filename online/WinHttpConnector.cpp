/*
 * Opens a WinHTTP session on construction and closes it on destruction, holding the host pointer
 * and port for requests.
 */
#include "online/WinHttpConnector.h"

WinHttpConnector::WinHttpConnector(LPCWSTR host, WORD port)
    : m_hSession(WinHttpOpen(L"WinHttpPostSample", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0)),
      m_pszHost(host),
      m_nPort(port) {}

WinHttpConnector::~WinHttpConnector() {
  if (m_hSession) WinHttpCloseHandle(m_hSession);
}
