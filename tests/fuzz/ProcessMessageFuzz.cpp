// Fuzz target for the process messages another program hands the calendar (WM_COPYDATA): the
// bytes are the message's data as it arrives, of exactly that size. A message either is refused
// or names a window and a text; the same window and text sent by the messenger's own writing read
// back as they were.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <json/value.h>

#include "core/CProcessSendMegMgr.h"
#include "core/JsonWriter.h"
#include "platform/win/WinStructs.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

bool Read(const void* bytes, std::size_t size, std::string& window, std::string& text) {
  // A copy of exactly the data's size, so that a read past it is caught.
  const std::unique_ptr<char[]> copy(new char[size == 0 ? 1 : size]);
  if (size != 0) std::memcpy(copy.get(), bytes, size);
  COPYDATASTRUCT data{7, static_cast<DWORD>(size), size == 0 ? nullptr : copy.get()};
  return ReadProcessMessage(&data, &window, &text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string window = "kept", text = "kept";
  if (!Read(data, size, window, text)) {
    fuzz::Check(window == "kept" && text == "kept", "a refused message gives no window and no text");
    return 0;
  }
  Json::Value root(Json::objectValue);
  root["strWndName"] = window;
  root["strSend"] = text;
  const std::string sent = WriteJson(root);
  std::string windowAgain, textAgain;
  fuzz::Check(Read(sent.c_str(), sent.size() + 1, windowAgain, textAgain), "a message as sent is read");
  fuzz::Check(windowAgain == window && textAgain == text, "a message reads back as sent");
  return 0;
}
