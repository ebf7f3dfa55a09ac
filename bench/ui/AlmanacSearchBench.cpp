// The almanac term searches as the user meets them, through the context's local facade over the
// shipped CustomResult.db: the panel's search of a typed word over the next 30 days (one command
// CMD_SEARCH_DAYS_FOR_MATTER per matching term, two commands per day found), for a word naming one
// term, two, and the single character naming the most terms; the common-term window's widest query,
// a year of one term; and the result page built from such results and laid out in its window. Every
// run starts on another day, taken in a shuffled order, so no run repeats the last one's days.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "core/AstroContextHelpers.h"
#include "core/CAstroContext.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Backend.h"
#include "platform/win/Clock.h"
#include "platform/win/Screen.h"
#include "platform/win/UiThread.h"
#include "ui/AlmanacTemplates.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CHlResultWnd.h"

namespace {

class ProgramContext : public CAstroContext {
 public:
  int IsProgramFolderWritable() override { return 1; }
};

struct Program {
  Program() {
    // The context finds its databases below the program folder it starts with.
    platform::SetProgramFolderForTesting(ALMANAC_APP_DIR);
    context = std::make_unique<ProgramContext>();
    context->SetBackgroundImage(L"skin/BG3.jpg");
    SetAppContext(context.get());
    facade = ui::LocalFacade();
    ui::LoadAllTerms(*facade, terms);
    std::vector<int> offsets(730);
    for (int i = 0; i < 730; ++i) offsets[i] = i;
    std::shuffle(offsets.begin(), offsets.end(), std::mt19937(7));
    for (int offset : offsets) starts.push_back(ui::AddDays(DateInfo(2023, 1, 1), offset));
  }
  ~Program() { SetAppContext(nullptr); }
  DateInfo NextStart() { return starts[next++ % starts.size()]; }

  std::unique_ptr<ProgramContext> context;
  IAstroApiFacader* facade = nullptr;
  COMUSENAME terms;
  std::vector<DateInfo> starts;
  std::size_t next = 0;
};

Program& TheProgram() {
  static Program program;
  return program;
}

// The monotonic clock in milliseconds.
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The character of the term names that names the most terms.
std::wstring BroadestCharacter(const COMUSENAME& terms) {
  std::map<wchar_t, int> count;
  for (const auto& term : terms.vecComUseName) {
    std::wstring both = platform::GbkToWide(term.sDetailOriginalName) + L"|" + platform::GbkToWide(term.sDetailModernName);
    std::sort(both.begin(), both.end());
    both.erase(std::unique(both.begin(), both.end()), both.end());
    for (wchar_t c : both)
      if (c != L'|') ++count[c];
  }
  return std::wstring(1, std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

void PanelSearch(benchmark::State& state, const std::wstring& word) {
  Program& program = TheProgram();
  const std::vector<std::string> names = ui::MatchTermNames(program.terms, word);
  std::size_t days = 0;
  for (auto _ : state) {
    const auto found = ui::SearchTermDays(*program.facade, program.NextStart(), 30, names, true);
    for (const auto& record : found) days += record.vecDays.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["terms"] = static_cast<double>(names.size());
  state.counters["days_found"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kAvgIterations);
}

void BM_PanelSearchOneTerm(benchmark::State& state) { PanelSearch(state, L"理发"); }
void BM_PanelSearchTwoTerms(benchmark::State& state) { PanelSearch(state, L"订婚"); }
void BM_PanelSearchBroadestCharacter(benchmark::State& state) {
  const std::wstring c = BroadestCharacter(TheProgram().terms);
  state.SetLabel(platform::WideToUtf8(c));
  PanelSearch(state, c);
}

void BM_CommonTermYear(benchmark::State& state) {
  Program& program = TheProgram();
  const std::string term = platform::WideToGbk(L"祭祀");  // suitable on most days
  std::size_t days = 0;
  for (auto _ : state) {
    const auto found = ui::SearchTermDays(*program.facade, program.NextStart(), 365, {term}, false);
    days += found[0].vecDays.size();
  }
  state.counters["days_found"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kAvgIterations);
}

// The part that stays on the UI thread whatever runs the commands: the rows written into the page
// and the page laid out and painted in the result window. A long result shows its first screen
// at once and the rest in idle time: the first runs measure what the user waits for, up to the
// painted first screen; the "Whole" runs go on until every row is laid out and painted. Each
// search replaces the whole page of the search before it, as a user's next search does.
void ResultPage(benchmark::State& state, const std::wstring& word, int days, bool modern, bool whole) {
  Program& program = TheProgram();
  platform::win::UseBackend("offscreen");
  platform::win::MarkUiThread();
  ui::RegisterHlResultTemplates();
  CHlResultWnd own;
  CHlResultWnd* window = CHlResultWnd::FindOrCreate(own);
  platform::win::PumpPending();
  const std::vector<std::string> names = ui::MatchTermNames(program.terms, word);
  std::vector<std::vector<Dorrin_HDJR>> results;
  for (int i = 0; i < 8; ++i) results.push_back(ui::SearchTermDays(*program.facade, program.NextStart(), days, names, modern));
  // The window's first search measures the page's fonts too; it is reported on its own.
  const double firstStart = NowMs();
  window->ShowQueryResults(results.back());
  platform::win::PaintPending();
  if (whole) {
    window->Page().WriteRemainingRows();
    platform::win::PaintPending();
  }
  state.counters["first_search_ms"] = NowMs() - firstStart;
  std::size_t i = 0;
  for (auto _ : state) {
    if (!whole) {
      state.PauseTiming();
      window->Page().WriteRemainingRows();
      platform::win::PaintPending();
      state.ResumeTiming();
    }
    window->ShowQueryResults(results[i++ % results.size()]);
    platform::win::PaintPending();
    if (whole) {
      window->Page().WriteRemainingRows();
      platform::win::PaintPending();
    }
  }
  window->Page().WriteRemainingRows();
  state.counters["page_height"] = window->Page().View().PageHeight();
}

void BM_ResultPageMonthOfBroadestCharacter(benchmark::State& state) {
  ResultPage(state, BroadestCharacter(TheProgram().terms), 30, true, false);
}
void BM_ResultPageMonthOfBroadestCharacterWhole(benchmark::State& state) {
  ResultPage(state, BroadestCharacter(TheProgram().terms), 30, true, true);
}
void BM_ResultPageYearOfOneTerm(benchmark::State& state) { ResultPage(state, L"祭祀", 365, false, false); }
void BM_ResultPageYearOfOneTermWhole(benchmark::State& state) { ResultPage(state, L"祭祀", 365, false, true); }

BENCHMARK(BM_PanelSearchOneTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelSearchTwoTerms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelSearchBroadestCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonTermYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultPageMonthOfBroadestCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultPageMonthOfBroadestCharacterWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultPageYearOfOneTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultPageYearOfOneTermWhole)->Unit(benchmark::kMillisecond);

}  // namespace
