// Speed of the HTML page model, and of the gumbo parse alone on the same text: the search results
// the program writes into its result page's element (flat: one block per day), and whole pages of
// elements nested n deep, where the parser's own work grows with the square of n (each new
// element looks down the stack of open ones). The model refuses pages longer than 64 KiB (13,107
// "<div>"), so the deepest runs show the refusal and, parsed by gumbo alone, what it avoids. Each
// run parses a text it has not seen (the day texts and the nested tags change).
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <random>
#include <string>
#include <vector>

#include "platform/html/HtmlDom.h"

namespace {

std::mt19937 g_random(20261217);

std::string Word() {
  static const char* const kWords[] = {"祭祀", "祈福", "求嗣", "开光", "出行", "解除", "动土", "安葬", "嫁娶", "入宅"};
  return kWords[g_random() % std::size(kWords)];
}

// The result element's content with one block per day, as the search results are written into
// their page.
std::string ResultBlocks(int days) {
  std::string blocks;
  for (int d = 0; d < days; ++d) {
    std::string yi, ji;
    for (int w = 0; w < 12; ++w) yi += Word() + " ", ji += Word() + " ";
    blocks += "<div class=\"hlTable\"> <table><tr><td>2026-" + std::to_string(d % 12 + 1) + "-" +
              std::to_string(d % 28 + 1) +
              "</td></tr><tr><td><table><tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td>" + yi +
              "</td></tr><tr><td class=\"Ji\">忌</td><td>" + ji +
              "</td></tr></table></td></tr></table></div><div class=\"line\"></div>";
  }
  return blocks;
}

// Elements nested depth deep, tags of one length taken at random from a set of tags that each
// make the parser look down its stack (block tags look for an open paragraph, formatting tags
// count their open twins).
std::string Nested(const std::vector<const char*>& tags, int depth) {
  std::string page;
  for (int i = 0; i < depth; ++i) page += tags[g_random() % tags.size()];
  return page + "x";
}
const std::vector<const char*> kBlocks = {"<div>", "<nav>", "<dir>"};
const std::vector<const char*> kFormatting = {"<b>", "<i>", "<u>", "<s>"};

template <typename Make>
void ParseModel(benchmark::State& state, Make make) {
  platform::html::HtmlDom dom;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = make(static_cast<int>(state.range(0)));
    bytes += text.size();
    state.ResumeTiming();
    benchmark::DoNotOptimize(dom.Parse(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

template <typename Make>
void ParseGumboOnly(benchmark::State& state, Make make) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = make(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
    gumbo_destroy_output(&options, output);
  }
}

// The results written into the result page's element (the page itself is a few kilobytes).
void BM_ResultBlocks(benchmark::State& state) {
  platform::html::HtmlDom dom;
  dom.Parse("<html><body><div id=\"result\"></div></body></html>");
  platform::html::HtmlNode* result = dom.FindById("result");
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = ResultBlocks(static_cast<int>(state.range(0)));
    bytes += text.size();
    state.ResumeTiming();
    platform::html::HtmlDom::SetInnerHtml(*result, text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
void BM_ResultBlocksGumboOnly(benchmark::State& state) { ParseGumboOnly(state, ResultBlocks); }
void BM_NestedBlocks(benchmark::State& state) { ParseModel(state, [](int n) { return Nested(kBlocks, n); }); }
void BM_NestedBlocksGumboOnly(benchmark::State& state) {
  ParseGumboOnly(state, [](int n) { return Nested(kBlocks, n); });
}
void BM_NestedFormatting(benchmark::State& state) { ParseModel(state, [](int n) { return Nested(kFormatting, n); }); }
void BM_NestedFormattingGumboOnly(benchmark::State& state) {
  ParseGumboOnly(state, [](int n) { return Nested(kFormatting, n); });
}

}  // namespace

BENCHMARK(BM_ResultBlocks)->Arg(30)->Arg(365)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultBlocksGumboOnly)->Arg(30)->Arg(365)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedBlocks)->Arg(1000)->Arg(4000)->Arg(13000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedBlocksGumboOnly)->Arg(1000)->Arg(4000)->Arg(13000)->Arg(52000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedFormatting)->Arg(1000)->Arg(4000)->Arg(21000)->Arg(330000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedFormattingGumboOnly)->Arg(1000)->Arg(4000)->Arg(21000)->Arg(84000)->Unit(benchmark::kMillisecond);
