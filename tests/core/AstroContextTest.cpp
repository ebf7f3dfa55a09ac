#include "core/CAstroContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <functional>
#include <thread>
#include <vector>

#include "core/AstroContextHelpers.h"
#include "core/DbTypes.h"
#include "core/IUserProfileMgr.h"
#include "core/ProgramFolderFixture.h"
#include "core/SqliteDbAccess.h"
#include "support/PeopleDbFile.h"
#include "core/IPeopleList.h"
#include "pack/Tirsel.h"
#include "platform/base/Guid.h"
#include "platform/base/CodePage.h"
#include "tools/packwriter/PackWriter.h"
#include "platform/win/WinUser.h"

namespace {

namespace fs = std::filesystem;

PeopleInfo Person(int id, const char* name) {
  PeopleInfo p;
  p.ipeopleId = id;
  p.sPersonName = name;
  return p;
}

class AstroContextTest : public ProgramFolderTest {};

TEST_F(AstroContextTest, ServicesNotInThisBuildAreReportedMissing) {
  CAstroContext context;
  auto* const marker = reinterpret_cast<void*>(std::uintptr_t{0x10});
  const std::pair<const char*, std::function<int(void**)>> getters[] = {
      {"GetPlayer", [&](void** p) { return context.GetPlayer(reinterpret_cast<IPlayer**>(p)); }},
      {"GetServer", [&](void** p) { return context.GetServer(reinterpret_cast<IServer**>(p)); }},
      {"GetSession", [&](void** p) { return context.GetSession(reinterpret_cast<CKivClient**>(p)); }},
      {"GetSessionApiMgr",
       [&](void** p) { return context.GetSessionApiMgr(reinterpret_cast<IAstroApiFacader**>(p)); }},
      {"GetAtRdApiManage",
       [&](void** p) { return context.GetAtRdApiManage(reinterpret_cast<IAtRdApiManage**>(p)); }},
  };
  for (const auto& [name, get] : getters) {
    SCOPED_TRACE(name);
    void* out = marker;
    EXPECT_EQ(get(&out), 0);
    EXPECT_EQ(out, marker);
  }
  // Before any module is loaded: the plug-in manager exists, a Flash object does not.
  IPlugInModuleMgr* plugIns = nullptr;
  EXPECT_EQ(context.GetPlugInModuleMgr(&plugIns), 1);
  EXPECT_NE(plugIns, nullptr);
  void* flash = marker;
  EXPECT_FALSE(context.GetFlashObject(&flash, false));
  EXPECT_EQ(flash, nullptr);
  std::wstring error = L"kept";
  // The server client exists only from the first sign-in, which needs the server in config.ini.
  EXPECT_EQ(context.LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 0), 0);
  EXPECT_EQ(error, L"读取配置信息失败");
  EXPECT_EQ(context.CheckUpdate(true), 0);
  EXPECT_EQ(context.GetModuleObject(nullptr), 0);

  IDbAccessMgr* databases = nullptr;
  EXPECT_EQ(context.GetDbAccessMgr(&databases), 1);
  EXPECT_EQ(databases, static_cast<IDbAccessMgr*>(&context));
  IDataProvide* city = nullptr;
  EXPECT_EQ(context.GetCityDataProvide(&city), 1);
  EXPECT_NE(city, nullptr);
  IUserProfileMgr* store = reinterpret_cast<IUserProfileMgr*>(marker);
  EXPECT_EQ(context.GetUserProfileMgr(&store), 1);
  EXPECT_EQ(store, nullptr);  // before InitContext
  EXPECT_EQ(fs::path(context.GetAppFolder()), program_);
}

TEST_F(AstroContextTest, InitContextMakesTheSettingsStoreAndReadsTheBackground) {
  CAstroContext context;
  ASSERT_EQ(context.InitContext(), 1);
  IUserProfileMgr* store = nullptr;
  ASSERT_EQ(context.GetUserProfileMgr(&store), 1);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(context.GetBackgroundImage(), L"skin/BG3.jpg");
  EXPECT_TRUE(fs::exists(program_ / "userprofile.ini"));
  EXPECT_EQ(context.ShutdownContext(), 1);
  EXPECT_EQ(context.GetUserProfileMgr(&store), 1);
  EXPECT_EQ(store, nullptr);
}

// A context that goes without its ordered shutdown takes the settings store along: the next
// context reads the settings of its own program folder, not the store the first one left.
TEST_F(AstroContextTest, AContextGoneWithoutShutdownLeavesNoSettingsStoreBehind) {
  {
    CAstroContext first;
    ASSERT_EQ(first.InitContext(), 1);
  }
  const fs::path other = temp_.Path() / "other";
  fs::create_directories(other);
  std::ofstream(other / "userprofile.ini") << "[userprofile]\r\nskin_Bk=skin/BG7.jpg\r\n";
  platform::SetProgramFolderForTesting(other);
  CAstroContext second;
  ASSERT_EQ(second.InitContext(), 1);
  EXPECT_EQ(second.GetBackgroundImage(), L"skin/BG7.jpg");
  EXPECT_EQ(second.ShutdownContext(), 1);
}

// The context maps the pack that setting 7 names (the name also names the mapping) and hands the
// reader out; a pack that is missing leaves the reader empty and the start goes on.
TEST_F(AstroContextTest, InitContextMapsTheImagePackOfTheSettings) {
  const std::string packName = "ctx-" + std::to_string(::getpid()) + ".vq";
  ASSERT_TRUE(packwriter::WriteFile(program_ / packName,
                                    packwriter::BuildPack({{u8"skin", {{u8"skin/a.png", "picture bytes"}}}}, true)));
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\r\nskin_path=" << packName << "\r\n";
  CAstroContext* context = GetAstroContext();
  SetAppContext(context);
  ASSERT_EQ(context->InitContext(), 1);
  CTirsel* pack = nullptr;
  ASSERT_EQ(context->GetImagePack(&pack), 1);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(GetImagePackHelper(), pack);
  EXPECT_TRUE(pack->IsOpen());
  std::wstring entry = L"skin/a.png";
  std::wstring out = platform::PathToWide(temp_.Path() / "a.png");
  ASSERT_TRUE(pack->CreateTempFile(entry.data(), out.data()));
  EXPECT_EQ(packwriter::ReadFile(temp_.Path() / "a.png"), "picture bytes");
  context->ShutdownContext();
  SetAppContext(nullptr);
  DeleteAstroContext();
}

TEST_F(AstroContextTest, AMissingImagePackLeavesTheReaderEmpty) {
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\r\nskin_path=no-such-pack.vq\r\n";
  CAstroContext context;
  ASSERT_EQ(context.InitContext(), 1);
  CTirsel* pack = nullptr;
  ASSERT_EQ(context.GetImagePack(&pack), 1);
  ASSERT_NE(pack, nullptr);
  EXPECT_FALSE(pack->IsOpen());
  std::wstring entry = L"skin/a.png";
  std::wstring out = platform::PathToWide(temp_.Path() / "a.png");
  EXPECT_FALSE(pack->CreateTempFile(entry.data(), out.data()));
  EXPECT_FALSE(fs::exists(temp_.Path() / "a.png"));
  EXPECT_EQ(context.GetBackgroundImage(), L"skin/BG3.jpg");
  context.ShutdownContext();
}

TEST_F(AstroContextTest, PersonRecords) {
  CAstroContext context;
  PeopleInfo out;
  context.SetOptPerson(Person(3, "owner"));
  context.SetCurPerson(Person(-1, "unsaved"));
  context.GetCurPerson(&out);
  EXPECT_EQ(out.sPersonName, "owner");
  context.SetCurPerson(Person(7, "current"));
  context.GetCurPerson(&out);
  EXPECT_EQ(out.sPersonName, "current");
  context.GetOptPerson(&out);
  EXPECT_EQ(out.sPersonName, "owner");

  // Missing lunar fields are filled from the solar birth date (2015-02-19 is lunar 2015-01-01).
  PeopleInfo host = Person(1, "host");
  host.iYear = 2015, host.iMonth = 2, host.iDay = 19, host.iHour = 13;
  host.iLlYear = 2000, host.iLlMonth = 5, host.iLlDay = -1, host.sLlHour = "子";
  context.SetHostPerson(host);
  context.GetHostPerson(&out);
  EXPECT_EQ(out.iLlYear, 2015);
  EXPECT_EQ(out.iLlMonth, 1);
  EXPECT_EQ(out.iLlDay, 1);
  EXPECT_EQ(out.sLlHour, "未");
  // Complete lunar fields are kept even when they do not match.
  host.iLlDay = 9;
  context.SetHostPerson(host);
  context.GetHostPerson(&out);
  EXPECT_EQ(out.iLlYear, 2000);
  EXPECT_EQ(out.iLlDay, 9);
  EXPECT_EQ(out.sLlHour, "子");
  // An empty hour name alone is enough to recompute.
  host.sLlHour.clear();
  host.iHour = 0;
  context.SetHostPerson(host);
  context.GetHostPerson(&out);
  EXPECT_EQ(out.iLlYear, 2015);
  EXPECT_EQ(out.sLlHour, "子");
}

TEST_F(AstroContextTest, SmallStateAndTheLoginRecord) {
  CAstroContext context;
  EXPECT_EQ(context.GetStateFlag(), 1);
  EXPECT_EQ(context.GetStateFlag2(), 1);
  context.SetStateFlag(0x1234);
  context.SetStateFlag2(-1);
  EXPECT_EQ(context.GetStateFlag(), 0x34);
  EXPECT_EQ(context.GetStateFlag2(), 0xFF);
  std::int32_t value = 1;
  context.GetStateValue(&value);
  EXPECT_EQ(value, 0);
  context.SetStateValue(-5);
  context.GetStateValue(&value);
  EXPECT_EQ(value, -5);

  EXPECT_TRUE(context.SetRememberLogin(5));
  EXPECT_FALSE(context.SetRememberLogin(0));
  context.SetLoginInfo(L"user", L"secret", L"t1", L"t2", true);
  context.SetLoginTicket(L"t3");
  std::wstring user, password, ticket, ticket2;
  EXPECT_TRUE(context.GetLoginInfo(&user, &password, &ticket, &ticket2));
  EXPECT_EQ(user + L"," + password + L"," + ticket + L"," + ticket2, L"user,secret,t3,t2");
  EXPECT_EQ(context.GetLoginTicket(), L"t3");

  EXPECT_EQ(context.GetCurrentDate(), DateInfo());
  context.SetCurrentDate(DateInfo(2024, 2, 29, 23, 59, true));
  EXPECT_EQ(context.GetCurrentDate(), DateInfo(2024, 2, 29, 23, 59, true));
  context.SetMainWnd(reinterpret_cast<HWND>(std::uintptr_t{0x44}));
  EXPECT_EQ(context.GetMainWnd(), reinterpret_cast<HWND>(std::uintptr_t{0x44}));
}

// Workers read the date and the person records while the UI thread writes them: a reader sees
// either the old or the new value whole, never a mix.
TEST_F(AstroContextTest, RecordsAreCopiedWholeAcrossThreads) {
  CAstroContext context;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 1; i <= 3000; ++i) {
      context.SetCurrentDate(DateInfo(i, i, i, i, i, i % 2 == 1));
      PeopleInfo p = Person(i, std::string(static_cast<std::size_t>(i % 50 + 1), 'a').c_str());
      p.iYear = i;
      context.SetOptPerson(p);
    }
    stop = true;
  });
  int torn = 0;
  while (!stop) {
    const DateInfo d = context.GetCurrentDate();
    if (d.month != d.year || d.day != d.year || d.minute != d.year || (d.year && d.isRunYue != (d.year % 2 == 1))) {
      ++torn;
    }
    PeopleInfo p;
    context.GetOptPerson(&p);
    if (p.ipeopleId != -1 && (p.iYear != p.ipeopleId ||
                              p.sPersonName.size() != static_cast<std::size_t>(p.ipeopleId % 50 + 1))) {
      ++torn;
    }
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

TEST_F(AstroContextTest, UserDataOpensThePeopleDatabaseInsideTheProgramFolder) {
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n";
  {
    SqliteDbAccess tmpl;
    ASSERT_TRUE(tmpl.Open((program_ / "mb.db").string(), "", ""));
    ASSERT_TRUE(tmpl.Exec("CREATE TABLE CLIENT_CONFIG (iClientDbVersion INTEGER, iPepListVersion INTEGER)"));
  }
  CAstroContext context;
  EXPECT_NE(context.IsProgramFolderWritable(), 0);
  std::wstring error;
  // This template lacks the people table, so the database made from it is no people database.
  EXPECT_EQ(context.LoadUserData(L"../escape", L"", &error), 0);
  EXPECT_EQ(error, kPeopleDbDamagedError);
  EXPECT_EQ(context.GetUserName(), L"../escape");
  EXPECT_TRUE(fs::exists(program_ / "..%2Fescape" / "mybook.db"));
  EXPECT_FALSE(fs::exists(temp_.Path() / "escape"));
  IDbAccess* db = nullptr;
  ASSERT_EQ(context.GetDbAccess(kPeopleDb, &db), 1);
  // The load found that out before the list's upgrade wrote anything.
  EXPECT_FALSE(db->HasRows("SELECT 1 FROM CLIENT_CONFIG WHERE iClientDbVersion = 8"));
  EXPECT_EQ(context.ClosePeopleDb(), 1);
  EXPECT_EQ(context.ClosePeopleDb(), 1);
  EXPECT_EQ(context.ShutdownContext(), 1);

  // Without the template the database cannot be made.
  fs::remove(program_ / "mb.db");
  EXPECT_EQ(context.LoadUserData(L"other", L"", &error), 0);
  EXPECT_EQ(error, L"创建人员数据库失败");
}

TEST_F(AstroContextTest, TheResultKeyIsAnInstallationSetting) {
  EXPECT_EQ(ReadResultDbKey(program_), "b2e07c4f1d93a6580f7e2c1b4d0a97xx");
  std::ofstream(program_ / "config.ini") << "[Database]\nResultKey=0123456789abcdef0123456789abcdef\n";
  EXPECT_EQ(ReadResultDbKey(program_), "0123456789abcdef0123456789abcdef");
}

TEST_F(AstroContextTest, SingletonAndHelpers) {
  SetAppContext(nullptr);
  EXPECT_FALSE(RegisterWndHelper(reinterpret_cast<HWND>(std::uintptr_t{1}), L"CParvelCalendarDlg"));
  EXPECT_EQ(FindWndHelper(L"CParvelCalendarDlg"), nullptr);
  EXPECT_TRUE(RegisterPanelHelper(nullptr, L"x"));
  EXPECT_TRUE(UnregisterPanelHelper(nullptr, L"x"));
  EXPECT_EQ(GetDbAccessByType(kMainResultDb), nullptr);
  EXPECT_EQ(GetPlayerHelper(), nullptr);
  EXPECT_EQ(GetUserProfileMgrHelper(), nullptr);
  EXPECT_EQ(GetImagePackHelper(), nullptr);

  CAstroContext* context = GetAstroContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(GetAstroContext(), context);
  SetAppContext(context);
  EXPECT_TRUE(RegisterWndHelper(reinterpret_cast<HWND>(std::uintptr_t{1}), L"CParvelCalendarDlg"));
  EXPECT_TRUE(RegisterWndHelper(reinterpret_cast<HWND>(std::uintptr_t{2}), L"CParvelCalendarDlg"));
  EXPECT_EQ(FindWndHelper(L"CParvelCalendarDlg"), reinterpret_cast<HWND>(std::uintptr_t{1}));
  // The main result database is missing: no accessor is handed to the helper's callers.
  EXPECT_EQ(GetDbAccessByType(kMainResultDb), nullptr);
  fs::create_directories(program_ / "data");
  {
    SqliteDbAccess db;
    ASSERT_TRUE(db.Open((program_ / "data" / "MainResult.db").string(), "", ""));
  }
  EXPECT_NE(GetDbAccessByType(kMainResultDb), nullptr);
  context->ShutdownContext();
  SetAppContext(nullptr);
  DeleteAstroContext();
  CAstroContext* again = GetAstroContext();
  ASSERT_NE(again, nullptr);
  HWND found = nullptr;
  EXPECT_FALSE(again->FindWnd(&found, L"CParvelCalendarDlg"));
  DeleteAstroContext();
}

}  // namespace

namespace {

struct Report {
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Report> g_reports;

LRESULT ModuleReportHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == UM_REPORT_MODULE) {
    g_reports.push_back({wParam, lParam});
    return wParam == kReportModuleTag ? 1 : 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A top-level window of the test's own class (registered once).
HWND MakeHostWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ModuleReportHostProc;
  wc.lpszClassName = L"AstroContextTestHost";
  RegisterClassW(&wc);
  return CreateWindowExW(0, L"AstroContextTestHost", L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                         nullptr);
}

TEST_F(AstroContextTest, ModuleUseIsReportedToTheMainWindow) {
  HWND host = MakeHostWindow();
  ASSERT_NE(host, nullptr);
  CAstroContext context;
  g_reports.clear();
  EXPECT_EQ(context.NotifyMainWnd(7), 0);  // no main window yet
  context.SetMainWnd(host);
  EXPECT_EQ(context.NotifyMainWnd(4012), 1);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].wParam, 0x10002000u);
  EXPECT_EQ(g_reports[0].lParam, 4012);
  DestroyWindow(host);
}

TEST_F(AstroContextTest, WindowAlphaMakesTheWindowLayered) {
  HWND window = MakeHostWindow();
  ASSERT_NE(window, nullptr);
  CAstroContext context;
  struct Case {
    int alpha;
    BYTE expected;
  };
  for (const Case c : {Case{128, 128}, Case{0, 0}, Case{255, 255}, Case{300, 255}, Case{-4, 0}}) {
    SCOPED_TRACE(c.alpha);
    EXPECT_NE(context.SetWindowAlpha(window, c.alpha), 0);
    EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    BYTE alpha = 1;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, c.expected);
    EXPECT_EQ(flags & LWA_ALPHA, LWA_ALPHA);
  }
  DestroyWindow(window);
  EXPECT_EQ(context.SetWindowAlpha(window, 10), 0);
}

}  // namespace

TEST_F(AstroContextTest, UserDataLoadsThePeopleListOfTheUser) {
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n";
  {
    SqliteDbAccess tmpl;
    ASSERT_TRUE(tmpl.Open((program_ / "mb.db").string(), "", ""));
    std::ifstream in(std::string(ALMANAC_SOURCE_DIR) + "/data/sql/mb.db/10-people.sql");
    std::stringstream sql;
    sql << in.rdbuf();
    ASSERT_TRUE(tmpl.Exec(sql.str()));
  }
  CAstroContext context;
  std::wstring error;
  ASSERT_EQ(context.LoadUserData(L"parvel", L"", &error), 1) << platform::WideToUtf8(error);
  IPeopleList* people = nullptr;
  ASSERT_EQ(context.GetPeopleList(&people), 1);
  PeopleInfo host;
  CoCreateGuid(&host.dGuid);
  host.bIsHost = true;
  host.sPersonName = "host";
  ASSERT_EQ(people->AddPerson(host), 1);
  EXPECT_GT(host.ipeopleId, 0);
  // The upgrade brought the fresh copy to the current layout.
  IDbAccess* db = nullptr;
  ASSERT_EQ(context.GetDbAccess(kPeopleDb, &db), 1);
  EXPECT_TRUE(db->HasRows("SELECT 1 FROM CLIENT_CONFIG WHERE iClientDbVersion = 8"));
  EXPECT_TRUE(db->TableExists("stenography"));
  EXPECT_EQ(context.ShutdownContext(), 1);
}

namespace {

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A people database that is no people database (empty, foreign bytes, cut short, another
// program's database) fails the load before anything is written into it, with the text that says
// so; set aside, byte for byte and with a journal left beside it, it makes room for a fresh one.
TEST_F(AstroContextTest, ADamagedPeopleDatabaseIsNeverWrittenAndCanBeSetAside) {
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n";
  {
    SqliteDbAccess tmpl;
    ASSERT_TRUE(tmpl.Open((program_ / "mb.db").string(), "", ""));
    ASSERT_TRUE(testsupport::MakePeopleDb(tmpl));
  }
  const fs::path sound = temp_.Path() / "sound.db";
  {
    SqliteDbAccess full;
    ASSERT_TRUE(full.Open(sound.string(), "", ""));
    ASSERT_TRUE(testsupport::MakePeopleDb(full));
    for (int i = 0; i < 200; ++i)
      ASSERT_TRUE(full.Exec("INSERT INTO PEOPLE_LIST (sPersonName, sBirthplace) VALUES (?, ?)",
                            {"person " + std::to_string(i), std::string(200, 'x')}));
  }
  const std::string whole = FileBytes(sound);
  const fs::path other = temp_.Path() / "other.db";
  {
    SqliteDbAccess db;
    ASSERT_TRUE(db.Open(other.string(), "", ""));
    ASSERT_TRUE(db.Exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('kept')"));
  }
  std::string random(20000, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"foreign bytes", random},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"another program's database", FileBytes(other)},
  };
  const fs::path folder = program_ / "parvel";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "mybook.db", std::ios::binary) << c.bytes;
    CAstroContext context;
    std::wstring error;
    EXPECT_EQ(context.LoadUserData(L"parvel", L"", &error), 0);
    EXPECT_EQ(error, kPeopleDbDamagedError);
    EXPECT_EQ(FileBytes(folder / "mybook.db"), c.bytes);
    // A journal left beside the file belongs to it, never to the fresh one.
    std::ofstream(folder / "mybook.db-journal", std::ios::binary) << "journal";

    const fs::path aside = context.SetAsidePeopleDb();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), folder);
    EXPECT_EQ(aside.filename().string().rfind("mybook.db.damaged-", 0), 0u) << aside;
    EXPECT_EQ(FileBytes(aside), c.bytes);
    EXPECT_EQ(FileBytes(aside.string() + "-journal"), "journal");
    EXPECT_FALSE(fs::exists(folder / "mybook.db-journal"));
    error.clear();
    EXPECT_EQ(context.LoadUserData(L"parvel", L"", &error), 1) << platform::WideToUtf8(error);
    EXPECT_EQ(context.ShutdownContext(), 1);
  }
}

}  // namespace
