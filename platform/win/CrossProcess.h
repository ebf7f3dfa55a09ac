#pragma once
// Window messages between processes of one user. Every process that owns a top-level window
// listens on a Unix-domain socket "<pid>.sock" in a folder of the per-user runtime folder that only
// that user can open; the sockets there are the registry of processes with windows, and each one
// answers which of its top-level windows match a class name and title. A window of another process
// is known here by a handle that names its process and its handle there; WM_COPYDATA sent to such
// a handle is copied over the socket, handled on the window's own thread, and its result returned.
#include <filesystem>

#include "platform/base/WinTypes.h"

namespace platform::win {

// The folder holding the sockets (created mode 0700); empty when it is not safe to use.
std::filesystem::path CrossProcessFolder();
// How long SendMessageW to a window of another process waits for its answer before giving up
// with 0 (a hung receiver must not hang the sender). Default 5000 ms.
void SetCrossProcessSendTimeout(DWORD milliseconds);

}  // namespace platform::win

namespace platform::win::detail {

// The first top-level window of this process that matches (FindWindowW without the other processes).
HWND FindLocalWindow(LPCWSTR className, LPCWSTR title);
// Starts this process's listener (once); called when a top-level window is made.
void StartCrossProcessListener();
bool IsRemoteWindow(HWND hwnd);
// The first top-level window of another process that matches; null when none does.
HWND FindRemoteWindow(LPCWSTR className, LPCWSTR title);
// Sends to a window of another process: WM_COPYDATA only (other messages carry pointers or
// meanings that cannot cross); 0 when refused, undeliverable or timed out.
LRESULT SendRemoteMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform::win::detail
