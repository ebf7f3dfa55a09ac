#pragma once
// What the plug-in manager expects of the modules in outside libraries: their descriptions, their
// objects' operations and the factory exports each kind of library provides (C linkage).
#include <cstdint>
#include <string>
#include <vector>

class IAstroContext;

struct AugurModuleInfo {
  char texts[3][260] = {};  // the second is the module's name; the others are the module's own
  const char* Name() const { return texts[1]; }
};

struct CustomModuleInfo {
  char name[260] = {};
  char texts[5][260] = {};  // the module's own
  std::int32_t value1 = 0;
  std::int32_t id = 0;
  std::int32_t values[3] = {};
};

struct ToolCommandInfo {
  std::int32_t id = 0;
  std::string name;
};

struct ToolModuleInfo {
  char texts[6][260] = {};
  std::int32_t values[3] = {};
  std::vector<ToolCommandInfo> commands;
};

class IAugurModule {
 public:
  virtual bool Init(AugurModuleInfo* info, IAstroContext* context) = 0;
  // Undoes Init (also after an Init that failed).
  virtual bool Uninit() = 0;
  virtual void Notify() = 0;

 protected:
  ~IAugurModule() = default;
};

class ICustomModule {
 public:
  virtual bool Init(std::int32_t id, IAstroContext* context) = 0;
  virtual bool GetInfo(CustomModuleInfo* info) = 0;
  virtual bool Uninit() = 0;

 protected:
  ~ICustomModule() = default;
};

class IToolModule {
 public:
  virtual bool Init(std::int32_t id, IAstroContext* context) = 0;
  virtual bool GetInfo(ToolModuleInfo* info) = 0;
  virtual bool GetIdRange(std::uint32_t* low, std::uint32_t* high) = 0;
  virtual bool RunCommand(std::uint32_t commandId) = 0;
  virtual bool Uninit() = 0;

 protected:
  ~IToolModule() = default;
};

class IAlmanaModule {
 public:
  virtual bool Init(IAstroContext* context) = 0;
  virtual void Uninit() = 0;

 protected:
  ~IAlmanaModule() = default;
};

// The exports, by kind.
using GetAugurObjectFn = bool (*)(IAugurModule** object);
using ReleaseAugurObjectFn = bool (*)(IAugurModule* object);
using GetCustomObjectFn = bool (*)(ICustomModule** object);
using ReleaseCustomObjectFn = bool (*)(ICustomModule* object);
using GetToolObjectFn = bool (*)(IToolModule** object);
using ReleaseToolObjectFn = bool (*)(IToolModule* object);
using GetAlmanaObjectFn = bool (*)(IAlmanaModule** object);
using ReleaseAlmanaObjectFn = void (*)(IAlmanaModule* object);
using GetFlashObjectFn = std::int32_t (*)(void** object);
using ReleaseFlashObjectFn = std::int32_t (*)(void* object);
