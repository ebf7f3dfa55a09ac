#pragma once
// Menu data behind HMENU handles, shared by Menu.cpp and the menu loop. Internal.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Menu.h"

namespace platform::win::detail {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU sub = nullptr;
  std::wstring text;
  ULONG_PTR data = 0;
};

struct MenuData {
  bool popup = false;
  std::vector<MenuItem> items;
  HBRUSH background = nullptr;
};

extern std::mutex g_menuMutex;
std::map<HMENU, MenuData>& Menus();
MenuData* FindMenu(HMENU h);  // g_menuMutex held

}  // namespace platform::win::detail
