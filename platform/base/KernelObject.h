#pragma once
// The objects that callers hold by HANDLE and close with CloseHandle (events, semaphores, open
// files): one table for all of them, so CloseHandle works on each kind.
#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/base/WinTypes.h"

namespace platform {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

HandleTable<KernelObject>& KernelHandles();

void SetInvalidHandleError();

// The open object of a handle as the kind asked for; null with ERROR_INVALID_HANDLE otherwise.
template <typename Kind>
std::shared_ptr<Kind> FindKernelObject(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<Kind>(KernelHandles().Find(handle));
  if (!object) SetInvalidHandleError();
  return object;
}

}  // namespace platform

// Closes a handle of an event, semaphore or file; the object goes with its last handle. FALSE
// (ERROR_INVALID_HANDLE) when the handle is not open.
BOOL CloseHandle(HANDLE handle);
