#pragma once
// URLDownloadToFile over the layer's HTTP client, and DeleteUrlCacheEntry. There is no download
// cache here, so every download asks the server and deleting a cache entry always succeeds.
#include "platform/base/WinTypes.h"

constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008u);
struct IUnknown;
struct IBindStatusCallback;

// Fetches an http or https address (GET, no redirects followed) and stores the body of a 2xx reply
// as file (mode 0600, written beside it first, then put in place; an existing file is replaced
// only by a complete download). INET_E_DOWNLOAD_FAILURE for any other reply or a transport
// failure, E_FAIL for an address that is not http(s) or a file that cannot be written.
HRESULT URLDownloadToFileW(IUnknown* caller, LPCWSTR url, LPCWSTR file, DWORD reserved, IBindStatusCallback* callback);
HRESULT URLDownloadToFileA(IUnknown* caller, LPCSTR url, LPCSTR file, DWORD reserved, IBindStatusCallback* callback);
BOOL DeleteUrlCacheEntryW(LPCWSTR url);
BOOL DeleteUrlCacheEntryA(LPCSTR url);
