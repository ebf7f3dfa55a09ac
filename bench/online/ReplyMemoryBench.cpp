// Peak memory of one people-list download (DownloadPeopleList, from the request to the filled
// list) for replies of 1 MB and 4 MB, served whole over loopback as the program's server writes
// them (compact JSON, \uXXXX for every character beyond ASCII): lists of whole persons, and a list
// of empty elements ("{}"), the shape that makes the most records of a reply (it is refused past
// the list's count bound). Reported: the reply's size, the persons read (-1 for a refused reply),
// the peak resident memory the download added (VmHWM, reset before each run, over VmRSS before it)
// and that peak as a multiple of the reply.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CAstroContext.h"
#include "online/SolClient.h"
#include "platform/base/ProgramFolder.h"
#include "support/RawReplyServer.h"

namespace {

// A value of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  return 0;
}

// Resets the peak resident size to the present one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// One person as the server writes it: a Chinese name and title, a birthplace, the numbers.
std::string Person(int i) {
  char guid[40];
  std::snprintf(guid, sizeof guid, "%08X-2B3D-4E6F-8091-%012X", i, i * 7);
  return std::string("{\"dGuid\":\"") + guid +
         "\",\"sPersonName\":\"\\u5f20\\u4e09\\u4e30\",\"sPersonTitle\":\"\\u670b\\u53cb\",\"bIsHost\":" +
         (i == 0 ? "1" : "0") +
         ",\"iVerType\":0,\"sHeadPor\":\"000-1.png\",\"sSex\":\"M\",\"sBirthplace\":\"\\u5317\\u4eac\\u5e02"
         "\\u6d77\\u6dc0\\u533a\",\"sTimeZone\":\"E\",\"sWdZone\":\"N\",\"iTimeZone\":-8,\"iLongitude\":116,"
         "\"iLongitude_ex\":24,\"iLatitude\":39,\"iLatitude_ex\":54,\"iDifRealTime\":0,\"bLeap\":0,\"iYear\":1985,"
         "\"iMonth\":6,\"iDay\":15,\"iHour\":8,\"iMinute\":30,\"iLlYear\":1985,\"iLlMonth\":4,\"iLlDay\":27,"
         "\"sLlHour\":\"\\u8fb0\",\"sSaveUserInput\":\"\",\"iGroupId\":3,\"iDelFlag\":0,\"iVersion\":" +
         std::to_string(i % 50) + "}";
}

// A people-list reply of about bytes, of whole persons or of empty elements, and the count of
// elements in it.
std::string PeopleReply(std::size_t bytes, bool empty, int* persons) {
  std::string body = "[";
  int n = 0;
  while (body.size() < bytes) {
    if (n > 0) body += ",";
    body += empty ? std::string("{}") : Person(n);
    ++n;
  }
  body += "]";
  *persons = n;
  return body;
}

// A program folder whose server is the raw reply server, and a server client signed in by ticket.
struct Setup {
  explicit Setup(std::string body) : server("") {
    char folder[] = "/tmp/almanac-reply-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    program = folder;
    server.SetReply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    body.clear();
    body.shrink_to_fit();
    std::ofstream(program / "config.ini") << "[KivClient]\nserver=127.0.0.1\nport=" << server.Port()
                                          << "\nurl=/svc/\n[Account]\nTimeoutMs=30000\nAttempts=1\n";
    setenv("XDG_DATA_HOME", (program / "local").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (program / "config").c_str(), 1);
    platform::SetProgramFolderForTesting(program);
    context = std::make_unique<CAstroContext>();
    client = std::make_unique<SolClient>(*context);
    client->LoginByJson(L"{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":7,\"sid\":\"S1\"}");
  }
  ~Setup() {
    client.reset();
    context.reset();
    platform::SetProgramFolderForTesting({});
    std::error_code ec;
    if (!program.empty()) std::filesystem::remove_all(program, ec);
  }
  testsupport::RawReplyServer server;
  std::filesystem::path program;
  std::unique_ptr<CAstroContext> context;
  std::unique_ptr<SolClient> client;
};

void PeakMemoryOfPeopleList(benchmark::State& state, bool empty) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  int persons = 0;
  std::string body = PeopleReply(bytes, empty, &persons);
  const double replyMb = static_cast<double>(body.size()) / (1 << 20);
  Setup setup(std::move(body));
  double peakMb = 0;
  int read = 0;
  for (auto _ : state) {
    PeopleInfoList list;
    malloc_trim(0);
    const long before = StatusKb("VmRSS");
    ResetPeak();
    const int ok = setup.client->DownloadPeopleList(&list, 0);
    const long peak = StatusKb("VmHWM");
    peakMb = std::max(peakMb, static_cast<double>(peak - before) / 1024.0);
    read = ok ? static_cast<int>(list.vecPeople.size()) : -1;
    benchmark::DoNotOptimize(list);
  }
  if (!empty && read != persons) state.SkipWithError("the people list was not read whole");
  state.counters["reply_MB"] = replyMb;
  state.counters["persons"] = read;
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_per_reply"] = peakMb / replyMb;
}

void BM_PeopleListReplyPeakMemory(benchmark::State& state) { PeakMemoryOfPeopleList(state, false); }
void BM_EmptyElementsReplyPeakMemory(benchmark::State& state) { PeakMemoryOfPeopleList(state, true); }

BENCHMARK(BM_PeopleListReplyPeakMemory)->Arg(1)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyElementsReplyPeakMemory)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
