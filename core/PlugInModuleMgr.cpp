#include "core/PlugInModuleMgr.h"

#include <cstring>
#include <fstream>

#include "core/CAtRdApiManage.h"
#include "platform/base/DynamicLibrary.h"
#include "platform/base/ProgramFolder.h"

namespace {

void TrimSpaces(std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <class Fn>
Fn Export(HMODULE library, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(library, name));
}

}  // namespace

bool PlugInModuleMgr::ReadPlugInPaths() {
  augurPaths_.clear();
  customPaths_.clear();
  toolPaths_.clear();
  std::ifstream in(platform::ProgramFolder() / "PlugInPath.ini", std::ios::binary);
  std::vector<std::string> collected;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TrimSpaces(line);
    if (line == "[AUGUR_MODULE_PATH_BEGIN]" || line == "[CUSTOM_MODULE_PATH_BEGIN]" ||
        line == "[TOOL_MODULE_PATH_BEGIN]") {
      collected.clear();
    } else if (line == "[AUGUR_MODULE_PATH_END]") {
      augurPaths_ = std::move(collected);
      collected.clear();
    } else if (line == "[CUSTOM_MODULE_PATH_END]") {
      customPaths_ = std::move(collected);
      collected.clear();
    } else if (line == "[TOOL_MODULE_PATH_END]") {
      toolPaths_ = std::move(collected);
      break;
    } else if (!line.empty()) {
      collected.push_back(line);
    }
  }
  return true;
}

// Loads one module library: false when it loaded but could not be set up (then nothing of it
// stays); entry.library is null afterwards unless the module is ready. A module whose Init fails
// is asked to Uninit and is released before its library goes, so nothing it registered while
// initialising (windows, observers) is left pointing into freed code.
template <class Object, class GetFn, class ReleaseFn, class Init>
bool PlugInModuleMgr::LoadModule(const std::string& path, const char* getName, const char* releaseName,
                                 Entry<Object>& entry, Init init) {
  entry.library = LoadLibraryA(path.c_str());
  if (entry.library == nullptr) return true;
  auto get = Export<GetFn>(entry.library, getName);
  auto release = Export<ReleaseFn>(entry.library, releaseName);
  bool ready = get != nullptr && release != nullptr && get(&entry.object) && entry.object != nullptr;
  if (ready && !init(entry.object)) {
    entry.object->Uninit();
    release(entry.object);
    ready = false;
  }
  if (!ready) {
    FreeLibrary(entry.library);
    entry = {};
    return false;
  }
  entry.get = reinterpret_cast<void*>(get);
  entry.release = reinterpret_cast<void*>(release);
  return true;
}

bool PlugInModuleMgr::LoadModules() {
  if (!augurModules_.empty() || !customModules_.empty() || !toolModules_.empty()) {
    UnloadModules();
    augurModules_.clear();
    customModules_.clear();
    toolModules_.clear();
  }
  ReadPlugInPaths();
  LoadFlashLibrary();
  toolHost_ = GetAtRdApiManageInstance();
  if (toolHost_ != nullptr) toolHost_->Init(&context_);
  LoadAlmanaModule();

  bool result = true;
  for (const std::string& path : augurPaths_) {
    AugurEntry entry;
    result &= LoadModule<IAugurModule, GetAugurObjectFn, ReleaseAugurObjectFn>(
        path, "DllGetAugurObject", "DllReleaseAugurObject", entry,
        [&](IAugurModule* object) { return object->Init(&entry.info, &context_); });
    if (entry.library != nullptr) augurModules_.push_back(entry);
  }
  for (std::size_t i = 0; i < customPaths_.size(); ++i) {
    const auto id = static_cast<std::int32_t>(kFirstCustomId + kIdStep * i);
    Entry<ICustomModule> entry;
    result &= LoadModule<ICustomModule, GetCustomObjectFn, ReleaseCustomObjectFn>(
        customPaths_[i], "DllGetCustomObject", "DllReleaseCustomObject", entry, [&](ICustomModule* object) {
          void* flash = nullptr;
          if (flashGet_ != nullptr && flashGet_(&flash) != 0) flashObjects_.push_back(flash);
          return object->Init(id, &context_);
        });
    if (entry.library != nullptr) customModules_.push_back(entry);
  }
  for (std::size_t i = 0; i < toolPaths_.size(); ++i) {
    const auto id = static_cast<std::int32_t>(kFirstToolId + kIdStep * i);
    Entry<IToolModule> entry;
    result &= LoadModule<IToolModule, GetToolObjectFn, ReleaseToolObjectFn>(
        toolPaths_[i], "DllGetToolObject", "DllReleaseToolObject", entry,
        [&](IToolModule* object) { return object->Init(id, &context_); });
    if (entry.library != nullptr) toolModules_.push_back(entry);
  }
  return result;
}

template <class EntryT, class ReleaseFn>
bool PlugInModuleMgr::UnloadList(std::vector<EntryT>& entries) {
  bool result = true;
  for (EntryT& entry : entries) {
    if (entry.object != nullptr) {
      if (!entry.object->Uninit()) result = false;
      if (!reinterpret_cast<ReleaseFn>(entry.release)(entry.object)) result = false;
    }
    if (entry.library != nullptr && !FreeLibrary(entry.library)) result = false;
    entry = {};
  }
  entries.clear();
  return result;
}

bool PlugInModuleMgr::UnloadModules() {
  bool result = UnloadList<AugurEntry, ReleaseAugurObjectFn>(augurModules_);
  augurPaths_.clear();
  result &= UnloadList<Entry<ICustomModule>, ReleaseCustomObjectFn>(customModules_);
  customPaths_.clear();
  result &= UnloadList<Entry<IToolModule>, ReleaseToolObjectFn>(toolModules_);
  toolPaths_.clear();
  UnloadFlashLibrary();
  if (almana_.object != nullptr) {
    almana_.object->Uninit();
    reinterpret_cast<ReleaseAlmanaObjectFn>(almana_.release)(almana_.object);
    FreeLibrary(almana_.library);
  }
  almana_ = {};
  if (toolHost_ != nullptr) {
    toolHost_->Release();
    DeleteAtRdApiManageInstance();
    toolHost_ = nullptr;
  }
  return result;
}

bool PlugInModuleMgr::LoadFlashLibrary() {
  if (flashLibrary_ != nullptr) return false;
  flashLibrary_ = LoadLibraryA(kFlashLibrary);
  if (flashLibrary_ == nullptr) return false;
  flashGet_ = Export<GetFlashObjectFn>(flashLibrary_, "DllGetFlashObject");
  flashRelease_ = Export<ReleaseFlashObjectFn>(flashLibrary_, "DllReleaseFlashObject");
  if (flashGet_ == nullptr || flashRelease_ == nullptr) {
    FreeLibrary(flashLibrary_);
    flashLibrary_ = nullptr;
    flashGet_ = nullptr;
    flashRelease_ = nullptr;
    return false;
  }
  flashObjects_.clear();
  return true;
}

// Loaded once: while a calendar-view module is held, a later load keeps it.
bool PlugInModuleMgr::LoadAlmanaModule() {
  if (almana_.object != nullptr) return true;
  HMODULE library = LoadLibraryA(kAlmanaLibrary);
  if (library == nullptr) return true;
  auto get = Export<GetAlmanaObjectFn>(library, "DllGetAlmanaObject");
  auto release = Export<ReleaseAlmanaObjectFn>(library, "DllReleaseAlmanaObject");
  IAlmanaModule* object = nullptr;
  if (get == nullptr || release == nullptr || !get(&object) || object == nullptr) {
    FreeLibrary(library);
    return false;
  }
  if (!object->Init(&context_)) {
    object->Uninit();
    release(object);
    FreeLibrary(library);
    return false;
  }
  almana_ = {library, object, reinterpret_cast<void*>(get), reinterpret_cast<void*>(release)};
  return true;
}

bool PlugInModuleMgr::UnloadFlashLibrary() {
  if (flashLibrary_ == nullptr) return true;
  bool result = true;
  if (sharedFlash_ != nullptr) flashRelease_(sharedFlash_);
  sharedFlash_ = nullptr;
  for (void* object : flashObjects_) {
    if (flashRelease_(object) == 0) {
      result = false;
      break;
    }
  }
  flashObjects_.clear();
  FreeLibrary(flashLibrary_);
  flashLibrary_ = nullptr;
  flashGet_ = nullptr;
  flashRelease_ = nullptr;
  return result;
}

bool PlugInModuleMgr::GetFlashObject(void** out, bool shared) {
  if (out == nullptr) return false;
  if (shared && sharedFlash_ != nullptr) {
    *out = sharedFlash_;
    return true;
  }
  *out = nullptr;
  void* object = nullptr;
  if (flashLibrary_ == nullptr || flashGet_(&object) == 0) return false;
  if (shared) {
    sharedFlash_ = object;
  } else {
    flashObjects_.push_back(object);
  }
  *out = object;
  return true;
}

bool PlugInModuleMgr::GetAugurModuleNames(std::vector<std::string>& out) {
  out.clear();
  for (const AugurEntry& entry : augurModules_) out.emplace_back(entry.info.Name(), strnlen(entry.info.Name(), 260));
  return true;
}

bool PlugInModuleMgr::NotifyAugurModules() {
  for (const AugurEntry& entry : augurModules_) entry.object->Notify();
  return true;
}

bool PlugInModuleMgr::GetCustomModuleInfos(std::vector<CustomModuleInfo>& out) {
  out.clear();
  CustomModuleInfo info;  // one description for the whole walk, as modules expect
  for (const auto& entry : customModules_) {
    entry.object->GetInfo(&info);
    out.push_back(info);
  }
  return !out.empty();
}

bool PlugInModuleMgr::FindCustomModuleId(const std::string& name, std::int32_t& id) {
  CustomModuleInfo info;
  for (const auto& entry : customModules_) {
    entry.object->GetInfo(&info);
    if (name == std::string(info.name, strnlen(info.name, sizeof info.name))) {
      id = info.id;
      return true;
    }
  }
  return false;
}

bool PlugInModuleMgr::GetCustomModuleInfo(std::int32_t id, CustomModuleInfo& out) {
  CustomModuleInfo info;
  for (const auto& entry : customModules_) {
    entry.object->GetInfo(&info);
    if (info.id == id) {
      out = info;
      return true;
    }
  }
  return false;
}

bool PlugInModuleMgr::GetCustomModule(std::int32_t id, ICustomModule*& out) {
  out = nullptr;
  CustomModuleInfo info;
  for (const auto& entry : customModules_) {
    if (entry.object->GetInfo(&info) && info.id == id) {
      out = entry.object;
      return true;
    }
  }
  return false;
}

bool PlugInModuleMgr::GetToolModuleInfos(std::vector<ToolModuleInfo>& out) {
  out.clear();
  ToolModuleInfo info;
  for (const auto& entry : toolModules_) {
    entry.object->GetInfo(&info);
    out.push_back(info);
  }
  return !out.empty();
}

bool PlugInModuleMgr::FindToolCommandId(const std::string& name, std::int32_t& id) {
  ToolModuleInfo info;
  for (const auto& entry : toolModules_) {
    entry.object->GetInfo(&info);
    for (const ToolCommandInfo& command : info.commands) {
      if (command.name == name) {
        id = command.id;
        return true;
      }
    }
  }
  return false;
}

bool PlugInModuleMgr::RouteToolCommand(std::uint32_t commandId) {
  for (const auto& entry : toolModules_) {
    std::uint32_t low = 0, high = 0;
    entry.object->GetIdRange(&low, &high);
    if (low <= commandId && commandId <= high) {
      entry.object->RunCommand(commandId);
      return true;
    }
  }
  return false;
}

bool PlugInModuleMgr::FindAugurModule(const std::string& name, IAugurModule*& out) {
  out = nullptr;
  for (const AugurEntry& entry : augurModules_) {
    if (name == std::string(entry.info.Name(), strnlen(entry.info.Name(), 260))) {
      out = entry.object;
      return true;
    }
  }
  return false;
}

bool PlugInModuleMgr::GetAuxModule(void** out) {
  if (out) *out = nullptr;
  return false;
}

bool PlugInModuleMgr::GetAlmanaObject(IAlmanaModule*& out) {
  out = almana_.object;
  return out != nullptr;
}

bool PlugInModuleMgr::GetAtRdApiManage(IAtRdApiManage** out) {
  if (toolHost_ == nullptr) return false;
  if (out) *out = toolHost_;
  return true;
}
