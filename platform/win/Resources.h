#pragma once
// Resources that are not dialogs or menus: string tables and icons, registered by id as C++ data,
// and the module handles MFC code passes around (one process image here, so all are the same
// value; switching the resource handle is kept so that code that saves and restores it works).
#include <cstddef>

#include "platform/base/StringResources.h"
#include "platform/win/WinUser.h"

namespace platform::win {
using platform::RegisterStrings;
using platform::StringResource;
}  // namespace platform::win

// Copies the string resource id into buffer (truncated to max - 1 characters); 0 when unknown.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max);
// Icons are identified by their resource number (as standard cursors are).
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
#define IDI_APPLICATION (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32512)))

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
