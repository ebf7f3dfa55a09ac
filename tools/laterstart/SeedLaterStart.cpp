// seed-later-start PROGRAM_FOLDER
// Stores in a program folder what a first start in the login-free mode leaves behind: the login
// mode "login-free" and an owner (host person) in the login-free account's people database, so
// that the next start of the program goes straight to the calendar window. An owner already
// stored is kept. The folders of the user's data follow XDG_DATA_HOME as the program's do.
// Exit status 0 on success; otherwise the reason goes to standard error.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/AstroContextHelpers.h"
#include "core/CAstroContext.h"
#include "core/IPeopleList.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "platform/base/ProgramFolder.h"

namespace {

constexpr int kLoginModeFree = 600;
constexpr const wchar_t* kLoginFreeAccount = L"parvel";

int Fail(const char* step, const std::wstring& reason = {}) {
  std::fprintf(stderr, "seed-later-start: %s%s%s\n", step, reason.empty() ? "" : ": ",
               platform::WideToUtf8(reason).c_str());
  return 1;
}

// The owner as the person form stores one: 李明, born 1990-05-06 08:30 in Beijing, no true solar
// time correction.
PeopleInfo SampleOwner() {
  PeopleInfo owner;
  owner.sPersonName = platform::WideToGbk(L"李-明");
  owner.sPersonTitle = platform::WideToGbk(L"先生");
  owner.sSex = platform::WideToGbk(L"男");
  owner.sBirthplace = platform::WideToGbk(L"否|A|北京|北京");
  owner.sTimeZone = "E";
  owner.sWdZone = "N";
  owner.iTimeZone = -8;
  owner.iLongitude = 116, owner.iLongitude_ex = 24;
  owner.iLatitude = 39, owner.iLatitude_ex = 54;
  owner.iYear = 1990, owner.iMonth = 5, owner.iDay = 6, owner.iHour = 8, owner.iMinute = 30;
  owner.iLlYear = 1990, owner.iLlMonth = 4, owner.iLlDay = 12;
  owner.sLlHour = platform::WideToGbk(L"辰");
  owner.bIsZeRurid = true;
  owner.bIsHost = true;
  CoCreateGuid(&owner.dGuid);
  return owner;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: seed-later-start PROGRAM_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  if (!std::filesystem::is_directory(folder)) return Fail("no program folder", platform::PathToWide(folder));
  platform::SetProgramFolderForTesting(folder);
  CAstroContext* context = GetAstroContext();
  SetAppContext(context);
  int status = 0;
  std::wstring error;
  IPeopleList* people = nullptr;
  IUserProfileMgr* settings = nullptr;
  if (context->InitContext() == 0) {
    status = Fail("the settings could not be read");
  } else if (context->GetUserProfileMgr(&settings) != 1 || !settings ||
             !settings->SetInt(kSettingLoginMode, kLoginModeFree)) {
    status = Fail("the login mode could not be stored");
  } else if (context->LoadUserData(kLoginFreeAccount, L"", &error) != 1) {
    status = Fail("the login-free account's data could not be opened", error);
  } else if (!context->GetPeopleList(&people) || !people) {
    status = Fail("no people list");
  } else {
    PeopleInfo host;
    if (people->GetHostPerson(host, true) != 1) {
      PeopleInfo owner = SampleOwner();
      if (people->AddPerson(owner) != 1) status = Fail("the owner could not be stored");
    }
  }
  context->ShutdownContext();
  SetAppContext(nullptr);
  DeleteAstroContext();
  return status;
}
