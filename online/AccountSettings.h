#pragma once
// The installation's settings of the account platform and of the exchanges with the maker's
// services, from the program folder's config.ini: the keys, ids and limits in section [Account],
// the addresses in [Services] beside those of the public services. A missing key keeps the default
// below: the addresses name this machine, so an installation that sets nothing never reaches out;
// the key, salt and ids have none, and such an installation cannot sign in to an account.
#include <string>

#include "platform/base/WinTypes.h"

struct AccountSettings {
  std::string initKey;        // "InitKey": 8 ASCII characters shared with the registration endpoint
  std::string passwordSalt;   // "PasswordSalt": appended to the password before its digest (GBK)
  WORD productId = 0;         // "ProductId": the product number of the login packets
  std::wstring appId;         // "AppId": 10 lowercase hex digits, the account service's "?appid="
  // "GuestPassword": the password of the fixed login-free account "parvel" (seven lower-case letters).
  std::wstring guestPassword = L"rumaxil";
  std::wstring registrationUrl = L"https://127.0.0.1";  // [Services] "AccountRegistration"
  std::wstring accountUrl = L"http://127.0.0.1";        // [Services] "AccountService"
  std::wstring versionUrl = L"http://127.0.0.1:80";     // [Services] "VersionService"
  std::wstring fortuneHost = L"127.0.0.1:80";           // [Services] "FortuneHost": host of the fortune page
  int attempts = 2;              // "Attempts": tries of a packet, account or version exchange (1..10)
  DWORD timeoutMs = 30000;       // "TimeoutMs": time-out of every text request to the services
};

// The settings of configFile; a missing file gives the defaults.
AccountSettings ReadAccountSettings(const std::wstring& configFile);

// The settings of config.ini in the program folder.
AccountSettings ReadInstalledAccountSettings();
