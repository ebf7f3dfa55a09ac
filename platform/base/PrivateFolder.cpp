#include "platform/base/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/ProgramFolder.h"

namespace platform {

std::filesystem::path PrivateRuntimeFolder(const char* name) {
  const std::filesystem::path folder = RuntimeFolder() / name;
  mkdir(folder.c_str(), 0700);
  struct stat st{};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077))
    return {};
  return folder;
}

}  // namespace platform
