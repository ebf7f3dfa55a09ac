#pragma once
// Short commands between processes (or parts of the program) over WM_COPYDATA: the sender names a
// registered window and a text; the process whose host window has the target title keeps the text
// and passes the code on to that window as UM_PROCESS_COMMAND.
#include <cstdint>
#include <string>

#include "platform/win/WinStructs.h"

class IProcessSendMegMgr {
 public:
  virtual void SetTargetWindowTitle(const std::wstring& title) = 0;
  virtual void GetReceivedText(std::string& out) = 0;
  // The answer of the host window; 0 when no top-level window has the target title.
  virtual int Send(std::int32_t code, const std::string& text, const std::string& windowName) = 0;
  // False, forwarding nothing, for a text that is not such a message or a window not registered.
  virtual bool OnCopyData(const COPYDATASTRUCT* data) = 0;
  virtual ~IProcessSendMegMgr() = default;
};
