#pragma once
// The central context of the program: the one road from windows, workers and plug-in modules to
// every shared service, the state windows share, and the registry through which windows find
// each other. Most operations return 1 (or true) on success and fill out-parameters; a service
// that does not exist (yet) is reported with 0 and leaves the output as it was.
#include <cstdint>
#include <string>

#include "calendar/DateInfo.h"
#include "core/commands/PeopleInfo.h"
#include "platform/base/WinTypes.h"

namespace kivclient {
class CKivClient;
}
using kivclient::CKivClient;
class CTirsel;
class IAstroApiFacader;
class IAtRdApiManage;
class IDataProvide;
class IDbAccessMgr;
class IPeopleList;
class IPlayer;
class IPlugInModuleMgr;
class IProcessSendMegMgr;
class IServer;
class IUserProfileMgr;
struct WindowSkinInfo;

// Private message to the main window counting one use of a module: wParam kReportModuleTag,
// lParam the module code.
constexpr UINT UM_REPORT_MODULE = 0x0400 + 2000;
constexpr WPARAM kReportModuleTag = 0x10002000;

class IAstroContext {
 public:
  virtual ~IAstroContext() = default;

  // Start-up: settings store, image pack, background picture. 1 when ready.
  virtual int InitContext() = 0;
  // Signs the user in through the server client; 1 on success, else 0 with error filled.
  virtual int LoginUser(const std::wstring& user, const std::wstring& password, const std::wstring& third,
                        int value, std::wstring* error, void* output, int loginType) = 0;
  virtual int LoginByJson(const std::string& ticket) = 0;
  // Opens the user's people database and loads the user's data; 0 with error filled on failure.
  virtual int LoadUserData(const std::wstring& user, const std::wstring& second, std::wstring* error) = 0;
  // Saves and releases everything at the end of the program.
  virtual int ShutdownContext() = 0;
  // 0 failure, 1 a newer version exists, 2 guest user, 3 up to date.
  virtual int CheckUpdate(bool askedByUser) = 0;

  virtual HINSTANCE GetInstanceHandle() = 0;
  virtual HWND GetMainWnd() = 0;
  virtual void SetMainWnd(HWND window) = 0;
  // The program folder, without a trailing separator.
  virtual std::wstring GetAppFolder() = 0;
  // Reports one use of a module to the main window; the window's answer.
  virtual LRESULT NotifyMainWnd(int moduleCode) = 0;
  virtual void ReservedOperation(std::uint32_t) = 0;
  virtual bool GetFlashObject(void** object, bool shared) = 0;

  virtual int GetPlayer(IPlayer** out) = 0;
  virtual int GetServer(IServer** out) = 0;
  virtual int GetDbAccessMgr(IDbAccessMgr** out) = 0;
  virtual int GetPeopleList(IPeopleList** out) = 0;
  virtual int GetImagePack(CTirsel** out) = 0;
  virtual int GetPlugInModuleMgr(IPlugInModuleMgr** out) = 0;
  // The settings store (null before InitContext); 1.
  virtual int GetUserProfileMgr(IUserProfileMgr** out) = 0;
  virtual int GetProcessSendMegMgr(IProcessSendMegMgr** out) = 0;
  virtual int GetCityDataProvide(IDataProvide** out) = 0;
  virtual int GetAstroApiMgr(IAstroApiFacader** out) = 0;
  virtual int GetSessionApiMgr(IAstroApiFacader** out) = 0;
  virtual int GetModuleObject(void* argument) = 0;
  virtual int GetAtRdApiManage(IAtRdApiManage** out) = 0;
  virtual int GetSession(CKivClient** out) = 0;

  virtual void SetStateFlag(int flag) = 0;  // keeps the low byte
  virtual BYTE GetStateFlag() = 0;

  // Window registry (WindowRegistry.h).
  virtual bool RegisterWnd(HWND window, const std::wstring& name) = 0;
  virtual bool FindWnd(HWND* out, const std::wstring& name) = 0;
  virtual bool RegisterPanel(WindowSkinInfo* record, const std::wstring& name) = 0;
  virtual bool RefreshRegisteredWindows() = 0;
  virtual bool UnregisterWnd(const std::wstring& name) = 0;

  virtual void SetStateFlag2(int flag) = 0;
  virtual BYTE GetStateFlag2() = 0;

  // Person records, copied in and out whole. SetHostPerson completes missing lunar birth fields
  // from the solar birth date. GetCurPerson gives the owner person while the current person is
  // not stored (ipeopleId -1).
  virtual void SetHostPerson(PeopleInfo person) = 0;
  virtual void GetHostPerson(PeopleInfo* out) = 0;
  virtual void SetCurPerson(PeopleInfo person) = 0;
  virtual void GetCurPerson(PeopleInfo* out) = 0;
  virtual void SetOptPerson(PeopleInfo person) = 0;
  virtual void GetOptPerson(PeopleInfo* out) = 0;

  virtual void SetStateValue(std::int32_t value) = 0;
  virtual void GetStateValue(std::int32_t* out) = 0;
  virtual void SetBackgroundImage(const std::wstring& picture) = 0;
  virtual std::wstring GetBackgroundImage() = 0;

  // Login record: returns the remember flag.
  virtual bool GetLoginInfo(std::wstring* user, std::wstring* password, std::wstring* ticket,
                            std::wstring* ticket2) = 0;
  virtual void SetLoginInfo(const std::wstring& user, const std::wstring& password, const std::wstring& ticket,
                            const std::wstring& ticket2, bool remember) = 0;
  virtual void SetLoginTicket(const std::wstring& ticket) = 0;
  virtual std::wstring GetLoginTicket() = 0;
  virtual bool SetRememberLogin(int remember) = 0;

  // Makes the window layered with the constant alpha (0-255); non-zero on success.
  virtual int SetWindowAlpha(HWND window, int alpha) = 0;
  virtual void SetCurrentDate(DateInfo date) = 0;
  virtual DateInfo GetCurrentDate() = 0;
  virtual int IsProgramFolderWritable() = 0;
  // Closes the current user's people database; 1.
  virtual int ClosePeopleDb() = 0;

  // Removes the skin record of a window that goes away (see CWindowRegistry::UnregisterPanel).
  virtual bool UnregisterPanel(const WindowSkinInfo* record, const std::wstring& name) = 0;
};
