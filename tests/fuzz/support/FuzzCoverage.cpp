// Coverage feedback for libFuzzer from code built by g++. With -fsanitize-coverage=trace-pc, g++
// calls __sanitizer_cov_trace_pc at the start of every basic block; libFuzzer no longer counts
// those calls itself, so the fuzz build links with -Wl,--wrap=__sanitizer_cov_trace_pc and the
// calls land here. Each block bumps one counter of a table in the section libFuzzer reads as extra
// counters, indexed by the block's address. g++ also traces floating comparisons, which libFuzzer
// does not use. Built without coverage instrumentation, or the counter would count itself.
#include <cstddef>
#include <cstdint>

namespace {
constexpr std::size_t kCounters = std::size_t{1} << 17;
}

__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t g_almanacFuzzCounters[kCounters];

extern "C" void __wrap___sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  ++g_almanacFuzzCounters[(pc ^ (pc >> 17)) & (kCounters - 1)];
}

extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
