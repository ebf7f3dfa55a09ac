#pragma once
// The installation's settings of the account platform and of the exchanges with the maker's
// services: section [Account] of the program folder's config.ini. Keys that are missing keep the
// defaults below; the addresses, keys and ids have none, so an installation without them cannot
// sign in to an account (the requests fail to split their URL) but works offline.
#include <string>

#include "platform/base/WinTypes.h"

struct AccountSettings {
  std::string initKey;        // "InitKey": 8 ASCII characters shared with the registration endpoint
  std::string passwordSalt;   // "PasswordSalt": appended to the password before its digest (GBK)
  WORD productId = 0;         // "ProductId": the product number of the login packets
  std::wstring appId;         // "AppId": 10 lowercase hex digits, the account service's "?appid="
  std::wstring registrationUrl;  // "RegistrationUrl": https address of the registration endpoint
  std::wstring accountUrl;       // "AccountUrl": http address of the account service
  std::wstring versionUrl;       // "VersionUrl": http address of the version service
  std::wstring fortuneHost;      // "FortuneHost": host (and port) of the fortune web page
  int attempts = 2;              // "Attempts": tries of a packet, account or version exchange (1..10)
  DWORD timeoutMs = 30000;       // "TimeoutMs": time-out of every text request to the services
};

// The settings of configFile; a missing file gives the defaults.
AccountSettings ReadAccountSettings(const std::wstring& configFile);

// The settings of config.ini in the program folder.
AccountSettings ReadInstalledAccountSettings();
