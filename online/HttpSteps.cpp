/*
 * Takes a sent request through to its reply: ReceiveStatus waits for the response headers, and
 * only then can ReadReplyBody drain the body. Both stop at the first failing platform call and
 * leave its error in place, while FailWithError supplies one where no call failed.
 */
#include "online/HttpSteps.h"

#include <algorithm>

void RequestHandles::Close() {
  // The closing calls may change the last error, so it is saved before them.
  const DWORD error = GetLastError();
  if (request) WinHttpCloseHandle(request);
  if (connect) WinHttpCloseHandle(connect);
  request = connect = nullptr;
  SetLastError(error);
}

bool FailWithError(DWORD error) {
  SetLastError(error);
  return false;
}

bool ReceiveStatus(HINTERNET request, int& status) {
  if (!WinHttpReceiveResponse(request, nullptr)) return false;
  DWORD code = 0;
  DWORD size = sizeof code;
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                           &code, &size, WINHTTP_NO_HEADER_INDEX)) {
    return false;
  }
  status = static_cast<int>(code);
  return true;
}

bool ReadReplyBody(HINTERNET request, std::string& out, std::size_t limit) {
  DWORD length = 0;
  DWORD size = sizeof length;
  if (WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &length, &size, WINHTTP_NO_HEADER_INDEX)) {
    // The min keeps the subtraction from wrapping once out exceeds limit. With limit 100 and 40
    // bytes held, a length of 61 fails before any reading.
    if (length > limit - std::min(limit, out.size())) return FailWithError(ERROR_INSUFFICIENT_BUFFER);
    out.reserve(out.size() + length);
  }
  for (;;) {
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request, &available)) return false;
    if (available == 0) return true;
    // Checked again for each piece, since a reply may state no length.
    if (available > limit - std::min(limit, out.size())) return FailWithError(ERROR_INSUFFICIENT_BUFFER);
    const std::size_t at = out.size();
    out.resize(at + available);
    DWORD read = 0;
    if (!WinHttpReadData(request, out.data() + at, available, &read)) {
      out.resize(at);
      return false;
    }
    // Fewer bytes than announced may arrive, so the unused tail is cut off.
    out.resize(at + read);
    if (read == 0) return true;
  }
}
