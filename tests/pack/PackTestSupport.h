#pragma once
// Shared by the reader's tests: a temporary program folder, text in the build's character width,
// and access to the reader's private look-ups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/packwriter/PackWriter.h"
#include "pack/Tirsel.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"

#ifdef TIRSEL_NARROW
constexpr bool kWide = false;
#else
constexpr bool kWide = true;
#endif

using Text = std::basic_string<TirselChar>;

// Text in the reader's character width from UTF-8 (GBK bytes in the narrow build).
inline Text T(std::u8string_view utf8) {
  const std::string s(utf8.begin(), utf8.end());
#ifdef TIRSEL_NARROW
  return platform::Utf8ToGbk(s);
#else
  return platform::Utf8ToWide(s);
#endif
}

struct TirselInspector {
  static char* Data(CTirsel& r, DWORD& size, const Text& name) { return r.GetDataBuff(size, name.c_str()); }
  static bool Folder(CTirsel& r, PAKC_INDEX_INFO& record, const Text& name) { return r.GetFilePost(record, name.c_str()); }
  static bool FullPath(const Text& name, TirselChar* out) { return CTirsel::GetFullPath(name.c_str(), out); }
  static const BYTE* View(const CTirsel& r) { return r.m_pView; }
  static DWORD Size(const CTirsel& r) { return r.m_dwSize; }
};

// Each test gets an empty program folder of its own.
class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() / ("almanac-pack-" + std::to_string(getpid())) /
              (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::SetProgramFolderForTesting(folder_);
  }
  void TearDown() override {
    platform::SetProgramFolderForTesting({});
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // Writes a pack into the program folder and returns its name.
  Text Put(const std::string& name, const std::string& bytes) {
    packwriter::WriteFile(folder_ / name, bytes);
    return T(std::u8string(name.begin(), name.end()));
  }
  std::string Lookup(CTirsel& reader, std::u8string_view name) {
    DWORD size = 0;
    const char* data = TirselInspector::Data(reader, size, T(name));
    return data ? std::string(data, size) : std::string("<none>");
  }
  std::filesystem::path folder_;
};
