// Every header of the platform layer in one file: areas that a single window needs together (the
// registry and HTTP in the login dialog, files and windows in the file dialog) never clash.
#include "AllPlatformHeaders.inc"

#include <gtest/gtest.h>

TEST(AllHeaders, OneErrorNumberServesTheRegistryAndTheLastError) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  SetLastError(ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(WinHttpCloseHandle(nullptr), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}
