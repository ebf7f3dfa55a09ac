#pragma once
// Loads the augur, custom and tool modules that PlugInPath.ini lists, the Flash factory and the
// calendar-view module, hands each module the context, routes tool commands, and unloads it all.
// Library names resolve inside the program folder only (platform/base/DynamicLibrary.h). No lock:
// loading and unloading run on the thread that loads user data and shuts the context down.
#include <string>
#include <vector>

#include "core/IPlugInModuleMgr.h"
#include "platform/base/WinTypes.h"

class CAtRdApiManage;
class IAstroContext;

class PlugInModuleMgr : public IPlugInModuleMgr {
 public:
  static constexpr const char* kFlashLibrary = "Flash.dll";
  static constexpr const char* kAlmanaLibrary = "Orlith.dll";
  static constexpr std::int32_t kFirstToolId = 20000;
  static constexpr std::int32_t kFirstCustomId = 30000;
  static constexpr std::int32_t kIdStep = 1000;

  explicit PlugInModuleMgr(IAstroContext& context) : context_(context) {}

  bool LoadModules() override;
  bool UnloadModules() override;
  bool GetAugurModuleNames(std::vector<std::string>& out) override;
  bool NotifyAugurModules() override;
  bool GetCustomModuleInfos(std::vector<CustomModuleInfo>& out) override;
  bool FindCustomModuleId(const std::string& name, std::int32_t& id) override;
  bool GetCustomModuleInfo(std::int32_t id, CustomModuleInfo& out) override;
  bool GetCustomModule(std::int32_t id, ICustomModule*& out) override;
  bool GetToolModuleInfos(std::vector<ToolModuleInfo>& out) override;
  bool FindToolCommandId(const std::string& name, std::int32_t& id) override;
  bool RouteToolCommand(std::uint32_t commandId) override;
  bool FindAugurModule(const std::string& name, IAugurModule*& out) override;
  bool GetAuxModule(void** out) override;
  bool GetAlmanaObject(IAlmanaModule*& out) override;
  bool HasAuxModule() override { return false; }
  bool GetAtRdApiManage(IAtRdApiManage** out) override;
  bool GetFlashObject(void** out, bool shared) override;
  bool GetModuleObject(void**) override { return false; }

  // The three path blocks of PlugInPath.ini in the program folder (a missing file gives none).
  bool ReadPlugInPaths();
  const std::vector<std::string>& AugurPaths() const { return augurPaths_; }
  const std::vector<std::string>& CustomPaths() const { return customPaths_; }
  const std::vector<std::string>& ToolPaths() const { return toolPaths_; }

  template <class Object>
  struct Entry {
    HMODULE library = nullptr;
    Object* object = nullptr;
    void* get = nullptr;
    void* release = nullptr;
  };
  struct AugurEntry : Entry<IAugurModule> {
    AugurModuleInfo info;
  };

 private:
  bool LoadFlashLibrary();
  bool LoadAlmanaModule();
  bool UnloadFlashLibrary();
  template <class Object, class GetFn, class ReleaseFn, class Init>
  bool LoadModule(const std::string& path, const char* getName, const char* releaseName, Entry<Object>& entry,
                  Init init);
  template <class EntryT, class ReleaseFn>
  static bool UnloadList(std::vector<EntryT>& entries);

  IAstroContext& context_;
  std::vector<AugurEntry> augurModules_;
  std::vector<std::string> augurPaths_;
  std::vector<Entry<ICustomModule>> customModules_;
  std::vector<std::string> customPaths_;
  std::vector<Entry<IToolModule>> toolModules_;
  std::vector<std::string> toolPaths_;
  CAtRdApiManage* toolHost_ = nullptr;
  Entry<IAlmanaModule> almana_;
  HMODULE flashLibrary_ = nullptr;
  void* sharedFlash_ = nullptr;
  std::vector<void*> flashObjects_;
  GetFlashObjectFn flashGet_ = nullptr;
  ReleaseFlashObjectFn flashRelease_ = nullptr;
};
