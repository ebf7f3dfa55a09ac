// URLDownloadToFile from a loopback server: the body of a good reply lands in the file (private to
// the user); a failed download leaves an existing file as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/CodePage.h"
#include "platform/net/UrlDownload.h"
#include "support/FakeHttpServer.h"

namespace fs = std::filesystem;

namespace {

// Each test starts from an emptied folder named after the process id, so parallel runs of the
// program keep apart. file_ is the wide form of the path that Content() reads back, and server_
// lives as long as one test.
class UrlDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("url-download-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = platform::Utf8ToWide((dir_ / "Guid.txt").string());
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, not
  // as an error.
  std::string Content() {
    std::ifstream in(dir_ / "Guid.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
  std::wstring file_;
  testsupport::FakeHttpServer server_;
};

TEST_F(UrlDownload, StoresTheBodyOfAGoodReply) {
  static constexpr char kBody[] = "check\0code-\xE4\xB8\xAD";
  // The length comes from the array, less its closing zero, so the zero after "check" stays in the
  // body: 5 + 1 + 5 + 3 = 14 bytes. Built from the pointer alone, the string would stop at 5.
  const std::string body(kBody, sizeof kBody - 1);
  server_.Reply(testsupport::MakeReply(200, body));
  const std::wstring url = server_.BaseUrlW() + L"/Api/ApiGuid.aspx?uin=42";
  EXPECT_TRUE(DeleteUrlCacheEntryW(url.c_str()));
  EXPECT_EQ(URLDownloadToFileW(nullptr, url.c_str(), file_.c_str(), 0, nullptr), S_OK);
  EXPECT_EQ(Content(), body);
  EXPECT_EQ(server_.LastRequest().method, "GET");
  EXPECT_EQ(server_.LastRequest().target, "/Api/ApiGuid.aspx?uin=42");
  struct stat st{};
  ASSERT_EQ(stat((dir_ / "Guid.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(UrlDownload, AFailedDownloadKeepsTheOldFile) {
  // The temporary stream closes at the end of the statement, so "old" is on disk before the
  // download starts.
  std::ofstream(dir_ / "Guid.txt") << "old";
  server_.Reply(testsupport::MakeReply(404, "not here"));
  const std::wstring url = server_.BaseUrlW() + L"/missing";
  EXPECT_EQ(URLDownloadToFileW(nullptr, url.c_str(), file_.c_str(), 0, nullptr), INET_E_DOWNLOAD_FAILURE);
  EXPECT_EQ(Content(), "old");
  const std::wstring refused = L"http://127.0.0.1:" + std::to_wstring(testsupport::RefusedPort()) + L"/x";
  EXPECT_EQ(URLDownloadToFileW(nullptr, refused.c_str(), file_.c_str(), 0, nullptr), INET_E_DOWNLOAD_FAILURE);
  EXPECT_EQ(URLDownloadToFileW(nullptr, L"ftp://example.test/x", file_.c_str(), 0, nullptr), E_FAIL);
  EXPECT_EQ(Content(), "old");
  // The folder "none" is never made, so here the reply is good and it is the target that fails.
  const std::wstring noFolder = platform::Utf8ToWide((dir_ / "none" / "Guid.txt").string());
  server_.Reply(testsupport::MakeReply(200, "x"));
  EXPECT_EQ(URLDownloadToFileW(nullptr, (server_.BaseUrlW() + L"/x").c_str(), noFolder.c_str(), 0, nullptr), E_FAIL);
  // One entry means that Guid.txt is alone: none of the failed downloads left a partial file
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
