#pragma once
// The process messenger. The message is a JSON object {"strSend":text,"strWndName":name} in GBK
// with a zero byte; dwData carries the code. Runs on the calling thread; not locked.
#include <string>

#include "core/IProcessSendMegMgr.h"
#include "platform/base/WinTypes.h"

// WM_USER + 900: lParam carries the code of a process message.
constexpr UINT UM_PROCESS_COMMAND = 0x0400 + 900;

class CProcessSendMegMgr : public IProcessSendMegMgr {
 public:
  void SetTargetWindowTitle(const std::wstring& title) override { targetTitle_ = title; }
  void GetReceivedText(std::string& out) override { out = received_; }
  int Send(std::int32_t code, const std::string& text, const std::string& windowName) override;
  bool OnCopyData(const COPYDATASTRUCT* data) override;

 private:
  std::wstring targetTitle_;
  std::string received_;
};

// The target window's name and the text of a process message (both GBK); false for data that is
// not such a message (see CProcessSendMegMgr::OnCopyData).
bool ReadProcessMessage(const COPYDATASTRUCT* data, std::string* windowName, std::string* text);

// The messenger of this process, made on the first call; deleted by DeleteProcessSendMegMgrSingleton.
CProcessSendMegMgr* GetProcessSendMegMgrSingleton();
void DeleteProcessSendMegMgrSingleton();
// Sends a message to the window (the calendar window's use).
LRESULT SendMessageToWnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
