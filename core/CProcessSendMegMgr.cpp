#include "core/CProcessSendMegMgr.h"

#include <cstring>
#include <vector>

#include "core/AstroContextHelpers.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "platform/base/CodePage.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

namespace {

CProcessSendMegMgr* g_messenger = nullptr;

// A member as text: strings, booleans and null (also a missing member) read; anything else does not.
bool MemberText(const Json::Value& root, const char* key, std::string& out) {
  const Json::Value& value = root[key];
  if (!value.isString() && !value.isBool() && !value.isNull()) return false;
  out = value.isNull() ? std::string() : value.asString();
  return true;
}

}  // namespace

int CProcessSendMegMgr::Send(std::int32_t code, const std::string& text, const std::string& windowName) {
  Json::Value root(Json::objectValue);
  root["strWndName"] = windowName;
  root["strSend"] = text;
  const std::string json = WriteJson(root);
  std::vector<char> bytes(json.begin(), json.end());
  bytes.push_back('\0');
  COPYDATASTRUCT data{static_cast<ULONG_PTR>(static_cast<std::uint32_t>(code)), static_cast<DWORD>(bytes.size()),
                      bytes.data()};
  HWND target = FindWindowW(nullptr, targetTitle_.c_str());
  if (target == nullptr) return 0;
  return static_cast<int>(SendMessageW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
}

bool ReadProcessMessage(const COPYDATASTRUCT* data, std::string* windowName, std::string* text) {
  if (data == nullptr || data->lpData == nullptr) return false;
  const char* bytes = static_cast<const char*>(data->lpData);
  const std::string json(bytes, strnlen(bytes, data->cbData));
  Json::Value root;
  if (!ParseJsonGbk(json, root) || !root.isObject()) return false;
  std::string window, sent;
  if (!MemberText(root, "strWndName", window) || !MemberText(root, "strSend", sent)) return false;
  if (windowName) *windowName = std::move(window);
  if (text) *text = std::move(sent);
  return true;
}

bool CProcessSendMegMgr::OnCopyData(const COPYDATASTRUCT* data) {
  std::string windowName, sent;
  if (!ReadProcessMessage(data, &windowName, &sent)) return false;
  received_ = sent;
  HWND window = FindWndHelper(platform::GbkToWide(windowName));
  if (window == nullptr) return false;
  SendMessageW(window, UM_PROCESS_COMMAND, 0, static_cast<LPARAM>(data->dwData));
  return true;
}

CProcessSendMegMgr* GetProcessSendMegMgrSingleton() {
  if (g_messenger == nullptr) g_messenger = new CProcessSendMegMgr();
  return g_messenger;
}

void DeleteProcessSendMegMgrSingleton() {
  delete g_messenger;
  g_messenger = nullptr;
}

LRESULT SendMessageToWnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}
