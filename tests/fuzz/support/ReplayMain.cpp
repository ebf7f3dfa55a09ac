// Runs a fuzz target over saved inputs without libFuzzer: every argument is a file or a folder
// whose files (in name order) are each one input. The ordinary test build links this main to each
// target, so the committed corpora run under that build's sanitizers. Fails when no input was
// found, so a corpus that went missing does not pass unseen. As in a fuzz run (run-fuzz.sh), a
// single allocation over 2 GB is a finding: under a sanitizer it stops the replay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// Present when a sanitizer runtime is linked.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMallocLimit = std::size_t{2048} << 20;

void CheckAllocation(const volatile void*, std::size_t size) {
  if (size <= kMallocLimit) return;
  std::fprintf(stderr, "an allocation of %zu bytes, over the limit of %zu\n", size, kMallocLimit);
  std::abort();
}

// The runtime takes the hooks only in pairs.
void IgnoreFree(const volatile void*) {}

std::vector<fs::path> Inputs(int argc, char** argv) {
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    if (fs::is_directory(arg)) {
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(arg);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (__sanitizer_install_malloc_and_free_hooks) __sanitizer_install_malloc_and_free_hooks(CheckAllocation, IgnoreFree);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<fs::path> files = Inputs(argc, argv);
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An exact-size heap copy, so that the sanitizer sees a read past the input's end.
    const auto input = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), input.get());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
  }
  std::printf("replayed %zu inputs\n", files.size());
  return files.empty() ? 1 : 0;
}
