#pragma once
// The plug-in manager as modules and the context reach it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlugInModules.h"

class IAtRdApiManage;

class IPlugInModuleMgr {
 public:
  virtual bool LoadModules() = 0;
  virtual bool UnloadModules() = 0;
  virtual bool GetAugurModuleNames(std::vector<std::string>& out) = 0;
  virtual bool NotifyAugurModules() = 0;
  virtual bool GetCustomModuleInfos(std::vector<CustomModuleInfo>& out) = 0;
  virtual bool FindCustomModuleId(const std::string& name, std::int32_t& id) = 0;
  virtual bool GetCustomModuleInfo(std::int32_t id, CustomModuleInfo& out) = 0;
  virtual bool GetCustomModule(std::int32_t id, ICustomModule*& out) = 0;
  virtual bool GetToolModuleInfos(std::vector<ToolModuleInfo>& out) = 0;
  virtual bool FindToolCommandId(const std::string& name, std::int32_t& id) = 0;
  virtual bool RouteToolCommand(std::uint32_t commandId) = 0;
  virtual bool FindAugurModule(const std::string& name, IAugurModule*& out) = 0;
  virtual bool GetAuxModule(void** out) = 0;
  virtual bool GetAlmanaObject(IAlmanaModule*& out) = 0;
  virtual bool HasAuxModule() = 0;
  virtual bool GetAtRdApiManage(IAtRdApiManage** out) = 0;
  virtual bool GetFlashObject(void** out, bool shared) = 0;
  virtual bool GetModuleObject(void** out) = 0;

 protected:
  ~IPlugInModuleMgr() = default;
};
