// The account settings of config.ini: the shipped file, defaults, and values out of range.
#include <gtest/gtest.h>

#include <fstream>

#include "core/TempFolder.h"
#include "online/AccountSettings.h"
#include "platform/base/ProgramFolder.h"

namespace {

TEST(AccountSettings, ShippedConfigNamesThisMachine) {
  const AccountSettings s =
      ReadAccountSettings(platform::PathToWide(std::filesystem::path(ALMANAC_SOURCE_DIR) / "data/files/config.ini"));
  EXPECT_EQ(s.initKey, "Kt7pQ2xZ");
  // The fourth escape ends at the K, which is no hex digit, so the literal is four escaped bytes
  // plus eleven plain characters, 15 in all.
  EXPECT_EQ(s.passwordSalt, "\xA3\xAC\xA1\xA3KetraSolen1");  // 15 bytes in GBK
  EXPECT_EQ(s.passwordSalt.size(), 15u);
  EXPECT_EQ(s.productId, 301);
  EXPECT_EQ(s.appId, L"4b7e1a90c3");
  EXPECT_EQ(s.guestPassword, L"rumaxil");
  EXPECT_EQ(s.registrationUrl, L"https://127.0.0.1");
  EXPECT_EQ(s.attempts, 2);
  EXPECT_EQ(s.timeoutMs, 30000u);
}

TEST(AccountSettings, MissingOrBadValuesKeepTheDefaults) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  // The temporary stream closes at the end of this statement, so the whole text is in the file
  // before it is read. 70000 is past 65535, the most 16 bits hold; expecting 0 below also rules
  // out the wrapped value 4464.
  std::ofstream(file) << "[Account]\nAttempts=0\nTimeoutMs=-5\nProductId=70000\nAppId=\n";
  const AccountSettings s = ReadAccountSettings(platform::PathToWide(std::filesystem::path(file)));
  EXPECT_EQ(s.attempts, 2);
  EXPECT_EQ(s.timeoutMs, 30000u);
  EXPECT_EQ(s.productId, 0);
  EXPECT_EQ(s.appId, L"");
  EXPECT_EQ(s.guestPassword, L"rumaxil");
  EXPECT_EQ(s.registrationUrl, L"https://127.0.0.1");  // addresses default to this machine
  // A path with no file behind it gives the default too.
  EXPECT_EQ(ReadAccountSettings(L"/nonexistent/config.ini").attempts, 2);
}

}  // namespace
