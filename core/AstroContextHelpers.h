#pragma once
// The application's context pointer and the helpers through which the rest of the program
// reaches the context.
#include <string>

#include "core/IAstroContext.h"

class IDbAccess;

// The context the application works with (set at start-up, and again by the tool host); null
// before.
IAstroContext* GetAppContext();
void SetAppContext(IAstroContext* context);

// The database of the type; null without a context or when the database could not be opened.
IDbAccess* GetDbAccessByType(int type);
IPlayer* GetPlayerHelper();
IUserProfileMgr* GetUserProfileMgrHelper();
CTirsel* GetImagePackHelper();
// False without a context; else registers and gives true.
bool RegisterWndHelper(HWND window, const std::wstring& name);
// Null without a context or when the name is not registered.
HWND FindWndHelper(const std::wstring& name);
// True without a context (nothing to do); else the registry's answer.
bool RegisterPanelHelper(WindowSkinInfo* record, const std::wstring& name);
// For a window that goes away: takes its skin record out of the registry; true without a context.
bool UnregisterPanelHelper(const WindowSkinInfo* record, const std::wstring& name);
