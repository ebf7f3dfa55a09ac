#pragma once
// The program's context (IAstroContext) and its database manager part (IDbAccessMgr).
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "core/CCityDataProvide.h"
#include "core/CPeopleList.h"
#include "core/DbAccessMgr.h"
#include "core/IAstroContext.h"
#include "core/IDbAccessMgr.h"
#include "core/PlugInModuleMgr.h"
#include "core/UserFolders.h"
#include "core/WindowRegistry.h"
#include "pack/Tirsel.h"

class CAstroApiMgr;
class SolClient;

// What LoadUserData answers for a people database that is there but not a sound one
// (IsSoundPeopleDb): nothing has been written into it.
inline constexpr const wchar_t* kPeopleDbDamagedError = L"人员数据库已损坏";

class CAstroContext : public IAstroContext, public IDbAccessMgr {
 public:
  // The program folder is the running program's (platform::ProgramFolder) at construction.
  CAstroContext();
  ~CAstroContext() override;
  CAstroContext(const CAstroContext&) = delete;
  CAstroContext& operator=(const CAstroContext&) = delete;

  int InitContext() override;
  int LoginUser(const std::wstring& user, const std::wstring& password, const std::wstring& third, int value,
                std::wstring* error, void* output, int loginType) override;
  int LoginByJson(const std::string& ticket) override;
  int LoadUserData(const std::wstring& user, const std::wstring& second, std::wstring* error) override;
  int ShutdownContext() override;
  int CheckUpdate(bool askedByUser) override;

  HINSTANCE GetInstanceHandle() override;
  HWND GetMainWnd() override;
  void SetMainWnd(HWND window) override;
  std::wstring GetAppFolder() override;
  LRESULT NotifyMainWnd(int moduleCode) override;
  void ReservedOperation(std::uint32_t) override {}
  bool GetFlashObject(void** object, bool shared) override;

  int GetPlayer(IPlayer** out) override;
  int GetServer(IServer** out) override;
  int GetDbAccessMgr(IDbAccessMgr** out) override;
  int GetPeopleList(IPeopleList** out) override;
  int GetImagePack(CTirsel** out) override;
  int GetPlugInModuleMgr(IPlugInModuleMgr** out) override;
  int GetUserProfileMgr(IUserProfileMgr** out) override;
  int GetProcessSendMegMgr(IProcessSendMegMgr** out) override;
  int GetCityDataProvide(IDataProvide** out) override;
  int GetAstroApiMgr(IAstroApiFacader** out) override;
  int GetSessionApiMgr(IAstroApiFacader** out) override;
  int GetModuleObject(void* argument) override;
  int GetAtRdApiManage(IAtRdApiManage** out) override;
  int GetSession(CKivClient** out) override;

  void SetStateFlag(int flag) override;
  BYTE GetStateFlag() override;
  bool RegisterWnd(HWND window, const std::wstring& name) override;
  bool FindWnd(HWND* out, const std::wstring& name) override;
  bool RegisterPanel(WindowSkinInfo* record, const std::wstring& name) override;
  bool RefreshRegisteredWindows() override;
  bool UnregisterWnd(const std::wstring& name) override;
  bool UnregisterPanel(const WindowSkinInfo* record, const std::wstring& name) override;
  void SetStateFlag2(int flag) override;
  BYTE GetStateFlag2() override;

  void SetHostPerson(PeopleInfo person) override;
  void GetHostPerson(PeopleInfo* out) override;
  void SetCurPerson(PeopleInfo person) override;
  void GetCurPerson(PeopleInfo* out) override;
  void SetOptPerson(PeopleInfo person) override;
  void GetOptPerson(PeopleInfo* out) override;
  void SetStateValue(std::int32_t value) override;
  void GetStateValue(std::int32_t* out) override;
  void SetBackgroundImage(const std::wstring& picture) override;
  std::wstring GetBackgroundImage() override;
  bool GetLoginInfo(std::wstring* user, std::wstring* password, std::wstring* ticket, std::wstring* ticket2) override;
  void SetLoginInfo(const std::wstring& user, const std::wstring& password, const std::wstring& ticket,
                    const std::wstring& ticket2, bool remember) override;
  void SetLoginTicket(const std::wstring& ticket) override;
  std::wstring GetLoginTicket() override;
  bool SetRememberLogin(int remember) override;
  int SetWindowAlpha(HWND window, int alpha) override;
  void SetCurrentDate(DateInfo date) override;
  DateInfo GetCurrentDate() override;
  int IsProgramFolderWritable() override;
  int ClosePeopleDb() override;

  int GetDbAccess(int type, IDbAccess** out) override;
  // The file of a database type (see CDbAccessMgr::GetDbPath).
  std::wstring GetDbPath(int type);
  // 1 when the current user's people database exists or was made from its template.
  int OpenPeopleDb();
  std::wstring GetUserName();
  // Where the user's files are (CUserFolders: decided once, by the program folder).
  const CUserFolders& Folders() const { return folders_; }
  // Closes the current user's people database and moves it, with a journal beside it, out of the
  // way (SetAsideDamagedFile), so the next LoadUserData makes a fresh one from the template. The
  // new path of the old file, or empty when it could not be moved.
  std::filesystem::path SetAsidePeopleDb();

  static constexpr int kProgramVersion = 10405;

 private:
  const std::filesystem::path programFolder_;
  CUserFolders folders_;
  CDbAccessMgr databases_;
  CCityDataProvide city_;
  CPeopleList people_;  // works on this context's people database
  CWindowRegistry windows_;
  PlugInModuleMgr plugIns_{*this};  // loaded with the user's data, unloaded at shutdown
  CTirsel imagePack_;  // the skin's pack, mapped by InitContext; holds nothing when it is missing
  IUserProfileMgr* settings_ = nullptr;  // the settings singleton, from InitContext to shutdown
  // The server client: made by the first sign-in or ticket, kept until shutdown.
  std::unique_ptr<SolClient> serverClient_;
  SolClient* ServerClient();
  SolClient* MakeServerClient();
  // Starts update/Quellan.exe of the program folder; StartUpdaterIfAuto only when setting 4
  // (automatic update) is on or cannot be read.
  void StartUpdater();
  void StartUpdaterIfAuto();
  // The local command facade: made on its first request, released at shutdown. The server facade:
  // made on its first request once the server client holds an account client, which it borrows.
  std::mutex astroApiLock_;
  std::unique_ptr<CAstroApiMgr> astroApi_;
  std::unique_ptr<CAstroApiMgr> sessionApi_;

  // State shared by the UI thread and the workers: copied in and out whole under the lock.
  mutable std::mutex lock_;
  HWND mainWnd_ = nullptr;
  BYTE stateFlag_ = 1;
  BYTE stateFlag2_ = 1;
  std::int32_t stateValue_ = 0;
  PeopleInfo hostPerson_;
  PeopleInfo curPerson_;
  PeopleInfo optPerson_;
  std::wstring loginUser_;
  std::wstring loginPassword_;
  std::wstring background_;
  std::wstring loginTicket_;
  std::wstring loginTicket2_;
  bool rememberLogin_ = false;
  DateInfo currentDate_;
};

// The context singleton, made on the first call.
CAstroContext* GetAstroContext();
// Deletes the singleton (the program's exit).
void DeleteAstroContext();
