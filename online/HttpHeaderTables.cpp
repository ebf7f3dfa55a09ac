/*
 * Holds the constant tables that OpenRequest hands to WinHTTP.
 */
#include "online/HttpHeaderTables.h"

// The array is not const because WinHttpOpenRequest takes a plain LPCWSTR pointer; it reads
// entries until the null, so new types go before it.
LPCWSTR kHttpAcceptTypes[] = {
    L"image/gif",
    L"image/x-xbitmap",
    L"image/jpeg",
    L"image/pjpeg",
    L"application/x-shockwave-flash",
    L"application/xaml+xml",
    L"application/vnd.ms-xpsdocument",
    L"application/x-ms-xbap",
    L"application/x-ms-application",
    L"application/msword",
    L"application/vnd.ms-excel",
    L"application/vnd.ms-powerpoint",
    L"*/*",
    nullptr,
};

// Spelt exactly so, "content-type" included, also for the binary packets.
const LPCWSTR kHttpCommonHeaders[3] = {
    L"Accept-Language: zh-cn",
    L"Connection: Keep-Alive",
    L"content-type:application/json",
};
