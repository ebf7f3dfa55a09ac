#include "CalendarScene.h"

#include <cstdlib>
#include <fstream>

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CAboutDlgTemplate.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CAtRdDateInfoDlgTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/CDdvertisWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CQuickReminWndTemplate.h"
#include "ui/CReminWndTemplate.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/CSkinSetDlgTemplate.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/CTimeWndTemplate.h"
#include "ui/CWeatherAndDayInfoWndTemplate.h"

namespace uiscene {

namespace fs = std::filesystem;

void RegisterCalendarWindowTemplates() {
  ui::RegisterTimeWndTemplates();
  ui::RegisterClockWndTemplates();
  ui::RegisterJiXiongPopWndTemplates();
  ui::RegisterAlendarHelpPopViewTemplates();
  ui::RegisterDayYunshiParticWndTemplates();
  ui::RegisterDdvertisWndTemplates();
  ui::RegisterTodayHuaLiTemplates();
  ui::RegisterSubTodayHlTemplates();
  ui::RegisterHlComUseNameTemplates();
  ui::RegisterHlResultTemplates();
  ui::RegisterReminWndTemplates();
  ui::RegisterAtRdDateInfoDlgTemplates();
  ui::RegisterQuickReminWndTemplates();
  ui::RegisterStenographyPopWndTemplates();
  ui::RegisterCalendarWindowTemplates();
  ui::RegisterSkinSetTemplates();
  ui::RegisterSetConfigTemplates();
  ui::RegisterAboutTemplates();
  ui::RegisterRewardTemplates();
  ui::RegisterWeatherStripTemplates();
}

ProgramFolder::ProgramFolder(const fs::path& root) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  hadRuntime_ = runtime != nullptr;
  savedRuntime_ = runtime ? runtime : "";
  fs::create_directories(root / "runtime");
  fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  // The skin of the build, seen through links; the settings and the server address are this folder's.
  program_ = root / "app";
  fs::create_directories(program_);
  for (const char* shared : {"Image", "skin", "Image.vq", "ImageHelp.vq"})
    if (fs::exists(fs::path(ALMANAC_APP_DIR) / shared)) fs::create_symlink(fs::path(ALMANAC_APP_DIR) / shared, program_ / shared);
  // The result databases are copied: the window's panels read the day from them, and a test may
  // change what they hold.
  fs::copy(fs::path(ALMANAC_APP_DIR) / "data", program_ / "data", fs::copy_options::recursive);
  std::ofstream(program_ / "config.ini") << "[KivClient]\nserver=127.0.0.1\nport=9\nurl=/none\n";
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n";
  platform::SetProgramFolderForTesting(program_);
}

ProgramFolder::~ProgramFolder() {
  if (hadRuntime_)
    setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

std::string OpenCalendarWindow(CAstroContext& context, const fs::path& program, CParvelCalendarWnd& wnd,
                               ICalendarHost* host) {
  if (context.InitContext() != 1) return "the context did not start";
  if (!fs::exists(program / "mb.db")) fs::copy_file(fs::path(ALMANAC_APP_DIR) / "mb.db", program / "mb.db");
  std::wstring error;
  if (context.LoadUserData(L"parvel", L"", &error) != 1) return "the user's data: " + platform::WideToUtf8(error);
  if (!wnd.Create(IDD_CALENDAR_WINDOW, nullptr)) return "the calendar window was not made";
  wnd.SetHost(host);
  PlaceCalendarWindow(wnd);
  wnd.ShowWindow(SW_SHOW);
  return {};
}

void PlaceCalendarWindow(CParvelCalendarWnd& wnd) {
  const int height = wnd.ComputeWindowHeight();
  wnd.MoveWindow(1920 - CParvelCalendarWnd::kWidth, 0, CParvelCalendarWnd::kWidth, height);
}

}  // namespace uiscene
