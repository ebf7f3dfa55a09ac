#include "core/AstroContextHelpers.h"

#include <atomic>

#include "core/IDbAccessMgr.h"

namespace {

std::atomic<IAstroContext*> g_appContext{nullptr};

}  // namespace

IAstroContext* GetAppContext() { return g_appContext.load(); }
void SetAppContext(IAstroContext* context) { g_appContext.store(context); }

IDbAccess* GetDbAccessByType(int type) {
  IAstroContext* context = GetAppContext();
  IDbAccessMgr* mgr = nullptr;
  if (context == nullptr || !context->GetDbAccessMgr(&mgr) || mgr == nullptr) return nullptr;
  IDbAccess* db = nullptr;
  return mgr->GetDbAccess(type, &db) ? db : nullptr;
}

IPlayer* GetPlayerHelper() {
  IAstroContext* context = GetAppContext();
  IPlayer* player = nullptr;
  return context && context->GetPlayer(&player) ? player : nullptr;
}

IUserProfileMgr* GetUserProfileMgrHelper() {
  IAstroContext* context = GetAppContext();
  IUserProfileMgr* store = nullptr;
  return context && context->GetUserProfileMgr(&store) ? store : nullptr;
}

CTirsel* GetImagePackHelper() {
  IAstroContext* context = GetAppContext();
  CTirsel* pack = nullptr;
  return context && context->GetImagePack(&pack) ? pack : nullptr;
}

bool RegisterWndHelper(HWND window, const std::wstring& name) {
  IAstroContext* context = GetAppContext();
  if (context == nullptr) return false;
  context->RegisterWnd(window, name);
  return true;
}

HWND FindWndHelper(const std::wstring& name) {
  IAstroContext* context = GetAppContext();
  HWND window = nullptr;
  return context && context->FindWnd(&window, name) ? window : nullptr;
}

bool RegisterPanelHelper(WindowSkinInfo* record, const std::wstring& name) {
  IAstroContext* context = GetAppContext();
  return context == nullptr || context->RegisterPanel(record, name);
}

bool UnregisterPanelHelper(const WindowSkinInfo* record, const std::wstring& name) {
  IAstroContext* context = GetAppContext();
  return context == nullptr || context->UnregisterPanel(record, name);
}
