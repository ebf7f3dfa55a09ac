// A module library for the plug-in manager's tests, built once per kind. It appends every call it
// receives, as "<name> <call>" lines, to the file that ALMANAC_TEST_PLUGIN_LOG names, and fails a
// call when ALMANAC_TEST_PLUGIN_FAIL holds "<name>.<call>". A tool module attaches an observer to
// the tool host in Init and detaches it in Uninit, so a manager that frees it while still attached
// leaves a dangling observer.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/IAstroContext.h"
#include "core/IAtRdApiManage.h"
#include "core/PlugInModules.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The name this copy of the module answers to: its library's file name without ".so".
std::string Name() {
  static const std::string name = [] {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&Name), &info);
    std::string file = info.dli_fname ? info.dli_fname : "?";
    file = file.substr(file.find_last_of('/') + 1);
    return file.substr(0, file.rfind(".so"));
  }();
  return name;
}

bool Record(const char* call) {
  if (const char* log = std::getenv("ALMANAC_TEST_PLUGIN_LOG")) {
    if (FILE* out = std::fopen(log, "a")) {
      std::fprintf(out, "%s %s\n", Name().c_str(), call);
      std::fclose(out);
    }
  }
  const char* fail = std::getenv("ALMANAC_TEST_PLUGIN_FAIL");
  return fail == nullptr || std::strstr(fail, (Name() + "." + call).c_str()) == nullptr;
}

[[maybe_unused]] void CopyText(char* target, const std::string& text) { std::snprintf(target, 260, "%s", text.c_str()); }

}  // namespace

#if defined(TEST_PLUGIN_AUGUR)

class Augur final : public IAugurModule {
 public:
  bool Init(AugurModuleInfo* info, IAstroContext*) override {
    CopyText(info->texts[1], Name());
    return Record("Init");
  }
  bool Uninit() override { return Record("Uninit"); }
  void Notify() override { Record("Notify"); }
};

EXPORT bool DllGetAugurObject(IAugurModule** object) {
  if (!Record("Get")) return false;
  *object = new Augur;
  return true;
}
#if !defined(TEST_PLUGIN_NO_RELEASE)
EXPORT bool DllReleaseAugurObject(IAugurModule* object) {
  delete static_cast<Augur*>(object);
  return Record("Release");
}
#endif

#elif defined(TEST_PLUGIN_CUSTOM)

class Custom final : public ICustomModule {
 public:
  bool Init(std::int32_t id, IAstroContext*) override {
    id_ = id;
    return Record("Init");
  }
  bool GetInfo(CustomModuleInfo* info) override {
    CopyText(info->name, Name());
    info->id = id_;
    return Record("GetInfo");
  }
  bool Uninit() override { return Record("Uninit"); }

 private:
  std::int32_t id_ = 0;
};

EXPORT bool DllGetCustomObject(ICustomModule** object) {
  if (!Record("Get")) return false;
  *object = new Custom;
  return true;
}
EXPORT bool DllReleaseCustomObject(ICustomModule* object) {
  delete static_cast<Custom*>(object);
  return Record("Release");
}

#elif defined(TEST_PLUGIN_TOOL)

class Tool final : public IToolModule, public IObserver {
 public:
  bool Init(std::int32_t id, IAstroContext* context) override {
    id_ = id;
    if (context->GetAtRdApiManage(&host_) == 1 && host_ != nullptr) host_->Attach(this);
    return Record("Init");
  }
  bool GetInfo(ToolModuleInfo* info) override {
    info->commands.push_back({id_ + 1, Name() + ".open"});
    return Record("GetInfo");
  }
  bool GetIdRange(std::uint32_t* low, std::uint32_t* high) override {
    // A module told to fail GetIdRange claims the next module's range as well.
    *low = static_cast<std::uint32_t>(id_);
    *high = static_cast<std::uint32_t>(id_ + (Record("GetIdRange") ? 999 : 1999));
    return true;
  }
  bool RunCommand(std::uint32_t command) override { return Record(("Run" + std::to_string(command)).c_str()); }
  bool Uninit() override {
    if (host_ != nullptr) host_->Detach(this);
    host_ = nullptr;
    return Record("Uninit");
  }
  void Update() override { Record("Update"); }

 private:
  std::int32_t id_ = 0;
  IAtRdApiManage* host_ = nullptr;
};

EXPORT bool DllGetToolObject(IToolModule** object) {
  if (!Record("Get")) return false;
  *object = new Tool;
  return true;
}
EXPORT bool DllReleaseToolObject(IToolModule* object) {
  delete static_cast<Tool*>(object);
  return Record("Release");
}

#elif defined(TEST_PLUGIN_ALMANA)

class Almana final : public IAlmanaModule {
 public:
  bool Init(IAstroContext*) override { return Record("Init"); }
  void Uninit() override { Record("Uninit"); }
};

EXPORT bool DllGetAlmanaObject(IAlmanaModule** object) {
  if (!Record("Get")) return false;
  *object = new Almana;
  return true;
}
EXPORT void DllReleaseAlmanaObject(IAlmanaModule* object) {
  delete static_cast<Almana*>(object);
  Record("Release");
}

#elif defined(TEST_PLUGIN_FLASH)

namespace {
int g_objects = 0;
}

EXPORT std::int32_t DllGetFlashObject(void** object) {
  if (!Record("Get")) return 0;
  *object = new int(++g_objects);
  return 1;
}
EXPORT std::int32_t DllReleaseFlashObject(void* object) {
  delete static_cast<int*>(object);
  return Record("Release") ? 1 : 0;
}

#endif
