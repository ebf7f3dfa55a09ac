// Entry look-ups in a pack of 300 pictures in 10 folders, and opening the pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tools/packwriter/PackWriter.h"
#include "pack/Tirsel.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"

namespace {

// Writes the pack into a temporary folder named after the process id, so that concurrent runs do
// not share one, and makes it the program folder. The destructor resets the program folder before
// removing the directory.
struct PackFixture {
  PackFixture() {
    folder = std::filesystem::temp_directory_path() / ("almanac-pack-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    platform::SetProgramFolderForTesting(folder);
    std::vector<packwriter::Folder> folders;
    for (int f = 0; f < 10; ++f) {
      const std::string dir = "Image/Normal/Area" + std::to_string(f);
      packwriter::Folder folder{std::u8string(dir.begin(), dir.end()), {}};
      for (int e = 0; e < 30; ++e) {
        const std::string name = dir + "/picture-" + std::to_string(e) + ".png";
        // Sizes run from 2000 bytes for entry 0 to 2290 for entry 29.
        folder.entries.push_back({std::u8string(name.begin(), name.end()), std::string(2000 + e * 10, 'x')});
      }
      folders.push_back(std::move(folder));
    }
    packwriter::WriteFile(folder / "Image.vq", packwriter::BuildPack(folders, true));
  }
  ~PackFixture() {
    platform::SetProgramFolderForTesting({});
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

void BM_ExtractLastEntryOfLastFolder(benchmark::State& state) {
  // Declared before the reader and so destroyed after it: the reader is gone by the time the
  // folder is removed.
  PackFixture fixture;
  CTirsel reader;
  reader.CreateMemoryFile(L"Image.vq", L"Image.vq");
  // Folder 9 and entry 29 are the last that the fixture adds to the pack.
  std::wstring entry = L"Image/Normal/Area9/picture-29.png";
  std::wstring out = platform::PathToWide(fixture.folder / "out.png");
  for (auto _ : state) benchmark::DoNotOptimize(reader.CreateTempFile(entry.data(), out.data()));
}
BENCHMARK(BM_ExtractLastEntryOfLastFolder)->Unit(benchmark::kMicrosecond);

void BM_OpenPack(benchmark::State& state) {
  PackFixture fixture;
  for (auto _ : state) {
    // A new reader for each iteration, so its construction and destruction are timed together with
    // the opening.
    CTirsel reader;
    benchmark::DoNotOptimize(reader.CreateMemoryFile(L"Image.vq", L"Image.vq"));
  }
}
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMicrosecond);

}  // namespace
