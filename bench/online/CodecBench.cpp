// MD5 and Base64 of the online services against OpenSSL's on the same input.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "online/Base64.h"
#include "online/MD5Checksum.h"

namespace {

// Fills the buffer by a fixed formula, so both implementations get identical bytes for a given
// size. Each byte is bits 13 to 20 of the index times the multiplier: index 0 gives 0 and index 1
// gives 187.
std::string Input(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 2654435761u) >> 13);
  return s;
}

void Md5Own(benchmark::State& state) {
  const std::string in = Input(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(CMD5Checksum::Digest(reinterpret_cast<const BYTE*>(in.data()), in.size()));
  }
  // The input size times the iterations, which makes the throughput of both sides comparable at
  // each size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void Md5OpenSsl(benchmark::State& state) {
  const std::string in = Input(static_cast<std::size_t>(state.range(0)));
  unsigned char digest[16];
  unsigned int size = 0;
  for (auto _ : state) {
    // The one-shot call sets up, feeds and finishes the digest, so its context handling is part of
    // the time on each iteration.
    EVP_Digest(in.data(), in.size(), digest, &size, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void Base64Own(benchmark::State& state) {
  const std::string in = Input(static_cast<std::size_t>(state.range(0)));
  const Base64Alphabet alphabet;
  std::string out;
  for (auto _ : state) benchmark::DoNotOptimize(Base64Encode(in, out, alphabet));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void Base64OpenSsl(benchmark::State& state) {
  const std::string in = Input(static_cast<std::size_t>(state.range(0)));
  // Base64 writes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a terminating
  // NUL: 64 bytes need 66 / 3 * 4 + 1 = 89.
  std::vector<unsigned char> out((in.size() + 2) / 3 * 4 + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()),
                                             static_cast<int>(in.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

// With 64 bytes the fixed cost of a call weighs most; with 1 MiB the speed of the inner loop does.
BENCHMARK(Md5Own)->Arg(64)->Arg(1 << 20);
BENCHMARK(Md5OpenSsl)->Arg(64)->Arg(1 << 20);
BENCHMARK(Base64Own)->Arg(64)->Arg(1 << 20);
BENCHMARK(Base64OpenSsl)->Arg(64)->Arg(1 << 20);
