#include "core/CAstroContext.h"

#include <algorithm>
#include <atomic>

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "core/CProcessSendMegMgr.h"
#include "core/CUserProfileMgr.h"
#include "core/DamagedFile.h"
#include "core/DbTypes.h"
#include "core/IDbAccess.h"
#include "core/PeopleDb.h"
#include "core/ProcessSingleton.h"
#include "core/StringHelpers.h"
#include "core/UserProfileSettings.h"
#include "core/commands/CAstroApiMgr.h"
#include "online/SolClient.h"
#include "platform/base/FileApi.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/ShellExecute.h"
#include "platform/win/WinUser.h"

namespace {

std::atomic<CAstroContext*> g_context{nullptr};

}  // namespace

CAstroContext* GetAstroContext() { return GetOrMakeSingleton(g_context); }

void DeleteAstroContext() { delete g_context.load(); }

CAstroContext::CAstroContext()
    : programFolder_(platform::ProgramFolder()),
      folders_(programFolder_),
      databases_(folders_, ReadResultDbKey(programFolder_)),
      city_(*this),
      people_(CPeopleList::Services{[this] {
                                      IDbAccess* db = nullptr;
                                      return GetDbAccess(kPeopleDb, &db) == 1 ? db : nullptr;
                                    },
                                    [this] {
                                      IPlayer* player = nullptr;
                                      return GetPlayer(&player) == 1 ? player : nullptr;
                                    },
                                    [this] {
                                      IServer* server = nullptr;
                                      return GetServer(&server) == 1 ? server : nullptr;
                                    }}) {}

CAstroContext::~CAstroContext() {
  plugIns_.UnloadModules();
  serverClient_.reset();
  // The settings store is the process's, made by InitContext and reached only through a context: a
  // context that goes without an ordered shutdown takes it along, so the next one opens the settings
  // of its own program folder instead of finding this one's.
  if (settings_ != nullptr) DeleteUserProfileMgrSingleton(settings_);
  CAstroContext* self = this;
  g_context.compare_exchange_strong(self, nullptr);
}

int CAstroContext::InitContext() {
  CUserProfileMgr* store = GetUserProfileMgrSingleton();
  if (store == nullptr) return 0;
  settings_ = store;
  std::wstring pack;
  if (!settings_->GetString(kSettingSkinPath, &pack)) return 0;
  // The pack file's name also names its mapping; a missing pack does not stop the start.
  imagePack_.CreateMemoryFile(pack.c_str(), pack.c_str());
  std::wstring background;
  if (!settings_->GetString(kSettingSkinBackground, &background)) return 0;
  SetBackgroundImage(background);
  return 1;
}

SolClient* CAstroContext::ServerClient() {
  std::lock_guard guard(lock_);
  return serverClient_.get();
}

SolClient* CAstroContext::MakeServerClient() {
  std::lock_guard guard(lock_);
  if (!serverClient_) serverClient_ = std::make_unique<SolClient>(*this);
  return serverClient_.get();
}

int CAstroContext::LoginUser(const std::wstring& user, const std::wstring& password, const std::wstring& third,
                             int value, std::wstring* error, void* output, int loginType) {
  return MakeServerClient()->Login(user, password, third, value, error, static_cast<int*>(output), loginType);
}

int CAstroContext::LoginByJson(const std::string& ticket) {
  MakeServerClient()->LoginByJson(AnsiToWideStr(ticket));
  return 1;
}

int CAstroContext::LoadUserData(const std::wstring& user, const std::wstring&, std::wstring* error) {
  folders_.SetUserName(user);
  if (!OpenPeopleDb()) {
    if (error) *error = L"创建人员数据库失败";
    return 0;
  }
  // A file that is no people database (empty, foreign, cut short, damaged) is looked at before
  // the list's upgrade writes anything into it.
  IDbAccess* peopleDb = nullptr;
  if (GetDbAccess(kPeopleDb, &peopleDb) != 1 || peopleDb == nullptr || !IsSoundPeopleDb(*peopleDb)) {
    if (error) *error = kPeopleDbDamagedError;
    return 0;
  }
  if (people_.LoadPeople() != 1) {
    if (error) *error = L"获取人员列表失败";
    return 0;
  }
  {
    std::lock_guard guard(lock_);
    loginUser_ = user;
  }
  if (!plugIns_.LoadModules()) {
    if (error) *error = L"加载业务失败";
    return 0;
  }
  return 1;
}

int CAstroContext::ShutdownContext() {
  // A module that cannot be unloaded may still use every service: nothing is saved or released.
  if (!plugIns_.UnloadModules()) return 0;
  // The people list is saved in one transaction.
  IDbAccess* peopleDb = nullptr;
  if (GetDbAccess(kPeopleDb, &peopleDb) == 1 && peopleDb != nullptr) {
    peopleDb->BeginTransaction();
    people_.SavePeople();
    peopleDb->Commit();
  }
  SolClient* client = ServerClient();
  if (client != nullptr && client->GetLoginState() != 0 && !client->IsGuest()) client->Logout();
  {
    // The server facade borrows the server client's account client: it goes first.
    std::lock_guard guard(astroApiLock_);
    sessionApi_.reset();
  }
  {
    std::lock_guard guard(lock_);
    serverClient_.reset();
  }
  {
    std::lock_guard guard(astroApiLock_);
    if (astroApi_) astroApi_->Uninit();
    astroApi_.reset();
  }
  if (settings_ != nullptr) {
    DeleteUserProfileMgrSingleton(settings_);
    settings_ = nullptr;
  }
  DeleteProcessSendMegMgrSingleton();
  databases_.CloseAll();
  return 1;
}

int CAstroContext::CheckUpdate(bool askedByUser) {
  SolClient* client = ServerClient();
  if (client == nullptr) return 0;
  if (client->IsGuest()) {
    if (!askedByUser) StartUpdaterIfAuto();
    return 2;
  }
  int updateFlag = 0;
  int serverVersion = 0;
  if (!client->GetVerInfo(kProgramVersion, &updateFlag, nullptr, &serverVersion, nullptr)) return 0;
  if (serverVersion <= kProgramVersion) return 3;
  if (updateFlag > 0 || askedByUser) {
    StartUpdater();
  } else {
    StartUpdaterIfAuto();
  }
  return 1;
}

void CAstroContext::StartUpdaterIfAuto() {
  bool automatic = true;
  if (settings_ != nullptr) settings_->GetBool(kSettingAutoUpdate, &automatic);
  if (automatic) StartUpdater();
}

void CAstroContext::StartUpdater() {
  // The updater is not waited for; whether it could be started does not matter to the caller.
  const std::wstring updater = platform::PathToWide(programFolder_ / "update" / "Quellan.exe");
  ShellExecuteW(GetMainWnd(), L"open", updater.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

HINSTANCE CAstroContext::GetInstanceHandle() { return nullptr; }  // null names the running program

HWND CAstroContext::GetMainWnd() {
  std::lock_guard guard(lock_);
  return mainWnd_;
}

void CAstroContext::SetMainWnd(HWND window) {
  std::lock_guard guard(lock_);
  mainWnd_ = window;
}

std::wstring CAstroContext::GetAppFolder() { return platform::PathToWide(programFolder_); }

LRESULT CAstroContext::NotifyMainWnd(int moduleCode) {
  return SendMessageW(GetMainWnd(), UM_REPORT_MODULE, kReportModuleTag, static_cast<LPARAM>(moduleCode));
}

bool CAstroContext::GetFlashObject(void** object, bool shared) { return plugIns_.GetFlashObject(object, shared); }
int CAstroContext::GetPlayer(IPlayer** out) {
  SolClient* client = ServerClient();
  if (client == nullptr) return 0;
  if (out) *out = client;
  return 1;
}

int CAstroContext::GetServer(IServer** out) {
  SolClient* client = ServerClient();
  if (client == nullptr) return 0;
  if (out) *out = client;
  return 1;
}

int CAstroContext::GetDbAccessMgr(IDbAccessMgr** out) {
  if (out) *out = this;
  return 1;
}

int CAstroContext::GetPeopleList(IPeopleList** out) {
  if (out) *out = &people_;
  return 1;
}
int CAstroContext::GetImagePack(CTirsel** out) {
  if (out) *out = &imagePack_;
  return 1;
}
int CAstroContext::GetPlugInModuleMgr(IPlugInModuleMgr** out) {
  if (out) *out = &plugIns_;
  return 1;
}

int CAstroContext::GetUserProfileMgr(IUserProfileMgr** out) {
  if (out) *out = settings_;
  return 1;
}

int CAstroContext::GetProcessSendMegMgr(IProcessSendMegMgr** out) {
  if (out) *out = GetProcessSendMegMgrSingleton();
  return 1;
}

int CAstroContext::GetCityDataProvide(IDataProvide** out) {
  if (out) *out = &city_;
  return 1;
}

int CAstroContext::GetAstroApiMgr(IAstroApiFacader** out) {
  std::lock_guard guard(astroApiLock_);
  if (!astroApi_) {
    auto facade = std::make_unique<CAstroApiMgr>(static_cast<IDbAccessMgr*>(this));
    // A facade that could not be initialised is not kept: the next request tries again.
    if (!facade->Init()) return 0;
    astroApi_ = std::move(facade);
  }
  if (out) *out = astroApi_.get();
  return 1;
}
int CAstroContext::GetSessionApiMgr(IAstroApiFacader** out) {
  std::lock_guard guard(astroApiLock_);
  if (!sessionApi_) {
    CKivClient* session = nullptr;
    if (!GetSession(&session)) return 0;
    sessionApi_ = std::make_unique<CAstroApiMgr>(session);
  }
  if (out) *out = sessionApi_.get();
  return 1;
}
int CAstroContext::GetModuleObject(void*) { return 0; }
int CAstroContext::GetAtRdApiManage(IAtRdApiManage** out) { return plugIns_.GetAtRdApiManage(out) ? 1 : 0; }
int CAstroContext::GetSession(CKivClient** out) {
  SolClient* client = ServerClient();
  CKivClient* session = client ? client->GetKivClient() : nullptr;
  if (session == nullptr) return 0;
  if (out) *out = session;
  return 1;
}

void CAstroContext::SetStateFlag(int flag) {
  std::lock_guard guard(lock_);
  stateFlag_ = static_cast<BYTE>(flag & 0xFF);
}

BYTE CAstroContext::GetStateFlag() {
  std::lock_guard guard(lock_);
  return stateFlag_;
}

void CAstroContext::SetStateFlag2(int flag) {
  std::lock_guard guard(lock_);
  stateFlag2_ = static_cast<BYTE>(flag & 0xFF);
}

BYTE CAstroContext::GetStateFlag2() {
  std::lock_guard guard(lock_);
  return stateFlag2_;
}

bool CAstroContext::RegisterWnd(HWND window, const std::wstring& name) { return windows_.RegisterWnd(window, name); }
bool CAstroContext::FindWnd(HWND* out, const std::wstring& name) { return windows_.FindWnd(out, name); }
bool CAstroContext::RegisterPanel(WindowSkinInfo* record, const std::wstring& name) {
  return windows_.RegisterPanel(record, name);
}
bool CAstroContext::RefreshRegisteredWindows() { return windows_.RefreshRegisteredWindows(); }
bool CAstroContext::UnregisterWnd(const std::wstring& name) { return windows_.UnregisterWnd(name); }
bool CAstroContext::UnregisterPanel(const WindowSkinInfo* record, const std::wstring& name) {
  return windows_.UnregisterPanel(record, name);
}

void CAstroContext::SetHostPerson(PeopleInfo person) {
  // The lunar birth fields are filled from the solar birth date when any of them is missing.
  if (person.iLlYear < 0 || person.iLlMonth < 0 || person.iLlDay < 0 || person.sLlHour.empty()) {
    const DateInfo lunar = SolarToLunar(DateInfo(person.iYear, person.iMonth, person.iDay, person.iHour, 0, false));
    person.iLlYear = lunar.year;
    person.iLlMonth = lunar.month;
    person.iLlDay = lunar.day;
    person.sLlHour = GetHourZhiName(person.iHour);
  }
  std::lock_guard guard(lock_);
  hostPerson_ = person;
}

void CAstroContext::GetHostPerson(PeopleInfo* out) {
  std::lock_guard guard(lock_);
  if (out) *out = hostPerson_;
}

void CAstroContext::SetCurPerson(PeopleInfo person) {
  std::lock_guard guard(lock_);
  curPerson_ = person;
}

void CAstroContext::GetCurPerson(PeopleInfo* out) {
  std::lock_guard guard(lock_);
  if (out) *out = curPerson_.ipeopleId == -1 ? optPerson_ : curPerson_;
}

void CAstroContext::SetOptPerson(PeopleInfo person) {
  std::lock_guard guard(lock_);
  optPerson_ = person;
}

void CAstroContext::GetOptPerson(PeopleInfo* out) {
  std::lock_guard guard(lock_);
  if (out) *out = optPerson_;
}

void CAstroContext::SetStateValue(std::int32_t value) {
  std::lock_guard guard(lock_);
  stateValue_ = value;
}

void CAstroContext::GetStateValue(std::int32_t* out) {
  std::lock_guard guard(lock_);
  if (out) *out = stateValue_;
}

void CAstroContext::SetBackgroundImage(const std::wstring& picture) {
  std::lock_guard guard(lock_);
  background_ = picture;
}

std::wstring CAstroContext::GetBackgroundImage() {
  std::lock_guard guard(lock_);
  return background_;
}

bool CAstroContext::GetLoginInfo(std::wstring* user, std::wstring* password, std::wstring* ticket,
                                 std::wstring* ticket2) {
  std::lock_guard guard(lock_);
  if (user) *user = loginUser_;
  if (password) *password = loginPassword_;
  if (ticket) *ticket = loginTicket_;
  if (ticket2) *ticket2 = loginTicket2_;
  return rememberLogin_;
}

void CAstroContext::SetLoginInfo(const std::wstring& user, const std::wstring& password, const std::wstring& ticket,
                                 const std::wstring& ticket2, bool remember) {
  std::lock_guard guard(lock_);
  loginUser_ = user;
  loginPassword_ = password;
  loginTicket_ = ticket;
  loginTicket2_ = ticket2;
  rememberLogin_ = remember;
}

void CAstroContext::SetLoginTicket(const std::wstring& ticket) {
  std::lock_guard guard(lock_);
  loginTicket_ = ticket;
}

std::wstring CAstroContext::GetLoginTicket() {
  std::lock_guard guard(lock_);
  return loginTicket_;
}

bool CAstroContext::SetRememberLogin(int remember) {
  std::lock_guard guard(lock_);
  rememberLogin_ = remember != 0;
  return rememberLogin_;
}

int CAstroContext::SetWindowAlpha(HWND window, int alpha) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
  return SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA);
}

void CAstroContext::SetCurrentDate(DateInfo date) {
  std::lock_guard guard(lock_);
  currentDate_ = DateInfo(date.year, date.month, date.day, date.hour, date.minute, date.isRunYue);
}

DateInfo CAstroContext::GetCurrentDate() {
  std::lock_guard guard(lock_);
  return currentDate_;
}

int CAstroContext::IsProgramFolderWritable() { return folders_.IsProgramFolderWritable(); }

int CAstroContext::ClosePeopleDb() {
  databases_.ClosePeopleDb();
  return 1;
}

int CAstroContext::GetDbAccess(int type, IDbAccess** out) { return databases_.GetDbAccess(type, out); }
std::wstring CAstroContext::GetDbPath(int type) { return databases_.GetDbPath(type); }
int CAstroContext::OpenPeopleDb() { return databases_.OpenPeopleDb(); }
std::wstring CAstroContext::GetUserName() { return folders_.UserName(); }

std::filesystem::path CAstroContext::SetAsidePeopleDb() {
  const std::filesystem::path db = folders_.PeopleDbPath();
  databases_.ClosePeopleDb();
  const std::filesystem::path aside = SetAsideDamagedFile(db);
  if (aside.empty()) return {};
  // A journal left beside the old file belongs to it: the fresh file must not take it up.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path companion = db, companionAside = aside;
    companion += suffix;
    companionAside += suffix;
    std::error_code ec;
    if (std::filesystem::exists(companion, ec))
      MoveFileW(platform::PathToWide(companion).c_str(), platform::PathToWide(companionAside).c_str());
  }
  return aside;
}
