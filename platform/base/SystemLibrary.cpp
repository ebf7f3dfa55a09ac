/*
 * Opens a system library and keeps the first failure as the reason it is unusable.
 */
#include "platform/base/SystemLibrary.h"

#include <dlfcn.h>

namespace platform {

SystemLibrary::SystemLibrary(const char* soname) : name_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : soname;
  }
}

SystemLibrary::~SystemLibrary() {
  if (handle_) dlclose(handle_);
}

void* SystemLibrary::Symbol(const char* name) {
  void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
  // An earlier reason stays, so a second missing name does not hide the first.
  if (!symbol && handle_ && error_.empty()) error_ = std::string(name_) + ": no function " + name;
  return symbol;
}

void SystemLibrary::Refuse(const std::string& why) {
  if (error_.empty()) error_ = std::string(name_) + ": " + why;
}

}  // namespace platform
