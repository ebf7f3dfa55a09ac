/*
 * Keeps the HTTP layer's process-wide settings in file-local variables behind one mutex. Setters
 * and getters copy whole values under the lock, so a copy already handed out stays valid when
 * another thread changes the setting.
 */
#include "platform/net/HttpSettings.h"

#include <cstdlib>
#include <mutex>

namespace platform::net {
namespace {

std::mutex gMutex;
std::string gCaFile;
std::vector<std::string> gConnectTo;
int gFailingConnects = 0;

}  // namespace

void SetTrustedCaFile(const std::string& pemFile) {
  std::lock_guard lock(gMutex);
  gCaFile = pemFile;
}

std::string TrustedCaFile() {
  {
    std::lock_guard lock(gMutex);
    // A file set by the program wins over the environment, which is read only after the lock is
    // gone.
    if (!gCaFile.empty()) return gCaFile;
  }
  // libcurl of some systems is built with a fixed bundle and would not look at the variable.
  const char* chosen = std::getenv("SSL_CERT_FILE");
  return chosen ? chosen : "";
}

void SetConnectToForTesting(const std::vector<std::string>& entries) {
  std::lock_guard lock(gMutex);
  gConnectTo = entries;
}

std::vector<std::string> ConnectToForTesting() {
  std::lock_guard lock(gMutex);
  return gConnectTo;
}

void SetFailingConnectsForTesting(int count) {
  std::lock_guard lock(gMutex);
  gFailingConnects = count;
}

bool TakeFailingConnect() {
  std::lock_guard lock(gMutex);
  // Test and decrement share one lock, so two threads cannot take the same failure; a count of 2
  // gives true, true, false.
  if (gFailingConnects <= 0) return false;
  --gFailingConnects;
  return true;
}

bool FailingConnectsPending() {
  std::lock_guard lock(gMutex);
  return gFailingConnects > 0;
}

}  // namespace platform::net
