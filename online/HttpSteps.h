#pragma once
// Steps shared by the requests of the online services over the platform's HTTP calls: the handles
// of one request, the reply's status and the reading of its body. Failures leave their cause in
// the thread's last error.
#include <cstddef>
#include <limits>
#include <string>

#include "platform/net/WinHttp.h"

// The connection and request handles of one request, closed on every way out with the thread's
// last error kept, so the caller still reads the cause of a failure.
struct RequestHandles {
  HINTERNET connect = nullptr;
  HINTERNET request = nullptr;
  RequestHandles() = default;
  RequestHandles(const RequestHandles&) = delete;
  RequestHandles& operator=(const RequestHandles&) = delete;
  ~RequestHandles() { Close(); }
  // Closes both handles (those set), keeping the last error; the holder may then be used again.
  void Close();
};

// Sets the thread's last error and returns false.
bool FailWithError(DWORD error);

// Waits for the reply and reads its status code.
bool ReceiveStatus(HINTERNET request, int& status);

// Appends the reply body to out, reserving its length first; a body longer than limit fails
// (ERROR_INSUFFICIENT_BUFFER).
bool ReadReplyBody(HINTERNET request, std::string& out,
                   std::size_t limit = std::numeric_limits<std::size_t>::max());
