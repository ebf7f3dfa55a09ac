#include "platform/base/KernelObject.h"

#include "platform/base/LastError.h"

namespace platform {

HandleTable<KernelObject>& KernelHandles() { return HandleTableOf<KernelObject>(0x10000000); }

void SetInvalidHandleError() { SetLastError(ERROR_INVALID_HANDLE); }

}  // namespace platform

BOOL CloseHandle(HANDLE handle) {
  if (!platform::KernelHandles().Remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
