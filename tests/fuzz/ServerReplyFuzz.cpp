// Fuzz target for the program server's answers as the server client reads them: the first byte
// picks the request (with bit 0x40 an astro command, with bit 0x80 a "204 No Content" status), the
// rest is the body of the reply a loopback server sends back. The client is signed in by a JSON ticket; a ticket of the
// fuzzer's own is tried on a fresh client too. Every request must give a result or a refusal, and
// a refused reply leaves what the caller handed in as it was.
#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/CAstroContext.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CSeverApiFacaderMgr.h"
#include "core/commands/CharacterList.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/LoveRecords.h"
#include "core/commands/NatureRecords.h"
#include "core/JsonWriter.h"
#include "online/ServerQueries.h"
#include "online/SolClient.h"
#include "online/SuggestAnswers.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "tests/fuzz/support/FuzzSupport.h"
#include "tests/support/RawReplyServer.h"

namespace {

constexpr int kTimeoutMs = 2000;

struct Setup {
  testsupport::RawReplyServer server{""};
  std::unique_ptr<CAstroContext> context;
  std::unique_ptr<SolClient> client;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void SetFolder(const char* variable, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  chmod(folder.c_str(), 0700);
  setenv(variable, folder.c_str(), 1);
}

std::string HttpReply(bool noContent, const std::string& body) {
  if (noContent) return "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A command's reply read into a new result record of its class; a refused reply leaves the record
// as it was made.
template <class R, std::uint32_t cmd>
void CheckCommand() {
  CSeverApiFacaderMgr facade(Shared().client->GetKivClient());
  DateInfo param(2026, 12, 17, 8, 0, false);
  R result;
  const std::string before = WriteJson(result.ToJson());
  if (!facade.CallServer(cmd, &param, &result)) {
    fuzz::Check(WriteJson(result.ToJson()) == before, "a refused command reply leaves the result alone");
  }
}

// The commands whose replies are read into records: the character list, the day commands and
// the fortune commands.
constexpr void (*kCommands[])() = {
    CheckCommand<SP_CHARACTER_LIST, 2102>,
    CheckCommand<CCYjInfo, CMD_GET_DAY_YIJI>,
    CheckCommand<CEvyDayAdviceInfo, CMD_GET_EVY_DAY_ADVICE>,
    CheckCommand<DateInfoList, CMD_SEARCH_DAYS_FOR_MATTER>,
    CheckCommand<CTdyGoodTime, CMD_GET_GOOD_TIMES>,
    CheckCommand<COMUSENAME, CMD_GET_COMUSE_NAMES>,
    CheckCommand<CNatureResult, 5001>,
    CheckCommand<DZYS_FLOWYEAR_EXP, 5010>,
    CheckCommand<CLoveTaoHuaResult, 5013>,
    CheckCommand<CDzHeHunResult, 5014>,
    CheckCommand<HostPageInfo, 5015>,
    CheckCommand<PALACE_JXVALUE_FORMOBILE, 5016>,
    CheckCommand<TITLE_EXP, 5022>,
    CheckCommand<FlowLuckyInfo, 5025>,
};

void CheckTicket(const std::string& ticket) {
  SolClient fresh(*Shared().context);
  if (!fresh.LoginByJson(platform::GbkToWide(ticket))) {
    fuzz::Check(fresh.GetLoginState() == 0, "a refused ticket signs nobody in");
    return;
  }
  DateInfo date;
  fresh.GetServerDate(&date);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Replies come from the loopback server, never through a proxy of the environment.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);
  const std::filesystem::path& scratch = fuzz::ScratchFolder();
  const std::filesystem::path program = scratch / "app";
  std::filesystem::create_directories(program);
  platform::SetProgramFolderForTesting(program);
  SetFolder("XDG_DATA_HOME", scratch / "local");
  SetFolder("XDG_CONFIG_HOME", scratch / "config");
  SetFolder("XDG_RUNTIME_DIR", scratch / "run");
  Setup& setup = Shared();
  const std::string config = "[KivClient]\nserver=127.0.0.1\nport=" + std::to_string(setup.server.Port()) +
                             "\nurl=/svc/\n[Account]\nTimeoutMs=" + std::to_string(kTimeoutMs) + "\nAttempts=1\n";
  fuzz::WriteFile(program / "config.ini", config.data(), config.size());
  setup.context = std::make_unique<CAstroContext>();
  setup.client = std::make_unique<SolClient>(*setup.context);
  fuzz::Check(setup.client->LoginByJson(L"{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":7,"
                                        L"\"sysDate\":\"2026-12-17 8:00:00\",\"sid\":\"S1\"}") == 1,
              "the fuzz client signs in by its ticket");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  Setup& setup = Shared();
  setup.server.SetReply(HttpReply((data[0] & 0x80) != 0, body));
  SolClient& client = *setup.client;
  if ((data[0] & 0x40) != 0) {
    kCommands[(data[0] & 0x3F) % std::size(kCommands)]();
    return 0;
  }
  switch ((data[0] & 0x3F) % 9) {
    case 0: {
      PeopleInfoList list;
      list.vecPeople.emplace_back();
      list.iVersion = 3;
      if (!client.DownloadPeopleList(&list, 0)) {
        fuzz::Check(list.vecPeople.size() == 1 && list.iVersion == 3, "a refused people list adds nobody");
      }
      break;
    }
    case 1: {
      AtRdUserRecord profile;
      profile.m_sUserName = "kept";
      profile.m_iGlYear = 1980;
      if (!client.DownloadUserInfo(&profile)) {
        fuzz::Check(profile.m_sUserName == "kept" && profile.m_iGlYear == 1980, "a refused profile changes nothing");
      }
      break;
    }
    case 2: {
      std::vector<AtRdDateInfo> reminders(1);
      if (!client.DownloadRemindersByOp(&reminders, kSyncDownloadAllReminders)) {
        fuzz::Check(reminders.size() == 1, "a refused reminder list adds nothing");
      }
      break;
    }
    case 3: {
      int update = -1, show = -1, version = -1;
      std::string info = "kept";
      if (!client.GetVerInfo(10405, &update, &show, &version, &info)) {
        fuzz::Check(update == -1 && show == -1 && version == -1 && info == "kept",
                    "a refused version answer changes nothing");
      }
      break;
    }
    case 4: {
      std::array<std::string, 5> results;
      results.fill("kept");
      std::wstring code;
      if (!client.NameTest(NameTestQuery{"a", "b", "c", "all"}, &code, &results)) {
        for (const std::string& r : results) fuzz::Check(r == "kept", "a refused name test changes no result");
      }
      break;
    }
    case 5: {
      std::string title = "kept", url = "kept";
      if (!client.GetSuggestLink(SuggestLinkQuery{}, &title, &url)) {
        fuzz::Check(title == "kept" && url == "kept", "a refused link changes nothing");
      }
      break;
    }
    case 6: {
      SuggestAnswers answers;
      answers.iCode = -7;
      answers.sMsg = "kept";
      if (!client.GetSuggestAnswers(&answers)) {
        fuzz::Check(answers.iCode == -7 && answers.sMsg == "kept" && answers.vecEntries.empty(),
                    "refused feedback answers change nothing");
      }
      break;
    }
    case 7:
      client.GetVersionText();
      break;
    default:
      CheckTicket(body);
      break;
  }
  return 0;
}
