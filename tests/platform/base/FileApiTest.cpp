// Files and folders through the Windows calls: listings with patterns over names of mixed case,
// CFileFind, copies that must not overwrite, moves, deletes, attributes, folders, open files,
// the temp folder and the known folders.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/CFileFind.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/base/ShellFolders.h"

namespace fs = std::filesystem;

namespace {

// Every test gets a fresh tree: five files of mixed case at the top, one of them empty, and a
// folder with a Chinese name that holds one more. Names are written to disk as UTF-8, while the
// calls under test get wide or GBK text.
class FileApi : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("file-api-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    // Creates dir_ on the way, so the writes below have their folder.
    fs::create_directories(dir_ / Utf8(L"皮肤"));
    Write(L"BG1.jpg", "one");
    Write(L"photo.PNG", "png!");
    Write(L"Notes.txt", "notes");
    Write(L"a.b.Jpeg", "j");
    Write(L"noext", "");
    Write(L"皮肤/内.bmp", "bmp");
  }
  void TearDown() override { fs::remove_all(dir_); }
  static fs::path Utf8(const wchar_t* s) { return fs::path(platform::WideToUtf8(s)); }
  // The stream is a temporary and closes at once, so the content is on disk when Write returns.
  void Write(const wchar_t* name, const std::string& content) { std::ofstream(dir_ / Utf8(name)) << content; }
  std::string Read(const wchar_t* name) {
    std::ifstream in(dir_ / Utf8(name));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The system's path text, with the backslashes its code writes.
  std::wstring In(const wchar_t* name) { return platform::Utf8ToWide(dir_.string()) + L"\\" + name; }
  // Returns the names in the order the calls deliver them, which the tests compare as it is. If
  // the first call fails the result is empty and the last error is left for the caller.
  std::vector<std::wstring> Find(const wchar_t* pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(In(pattern).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    // The first call has already filled data with an entry, so the name is taken before asking for
    // the next.
    do names.emplace_back(data.cFileName);
    while (FindNextFileW(h, &data));
    // The listing must end because the entries ran out, not because of some other failure.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
  }
  fs::path dir_;
};

using Names = std::vector<std::wstring>;

TEST_F(FileApi, PatternsMatchWithoutRegardToCaseInSortedOrder) {
  // "*.*" behaves like "*": it also matches noext and the folder, which have no dot. Sorting
  // ignores case as well, so a.b.Jpeg comes before BG1.jpg, and noext before Notes.txt because e
  // sorts before t. The last pattern shows that only the part after the backslash is matched as a
  // pattern, inside the folder named before it.
  const struct {
    const wchar_t* pattern;
    Names expected;
  } cases[] = {
      {L"*.*", {L".", L"..", L"a.b.Jpeg", L"BG1.jpg", L"noext", L"Notes.txt", L"photo.PNG", L"皮肤"}},
      {L"*", {L".", L"..", L"a.b.Jpeg", L"BG1.jpg", L"noext", L"Notes.txt", L"photo.PNG", L"皮肤"}},
      {L"*.png", {L"photo.PNG"}},
      {L"*.JPG", {L"BG1.jpg"}},
      {L"*.jpeg", {L"a.b.Jpeg"}},
      {L"bg?.*", {L"BG1.jpg"}},
      {L"NOTES.TXT", {L"Notes.txt"}},
      {L"皮肤\\*.BMP", {L"内.bmp"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.pattern), c.expected) << platform::WideToUtf8(c.pattern);
}

TEST_F(FileApi, FindsNothingWithTheReason) {
  WIN32_FIND_DATAW data;
  // Two reasons are told apart: the folder exists but nothing in it matches, or the folder itself
  // is missing.
  EXPECT_EQ(FindFirstFileW(In(L"*.gif").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileW(In(L"missing\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
  EXPECT_FALSE(FindClose(nullptr));
}

TEST_F(FileApi, NarrowListingGivesGbkNames) {
  WIN32_FIND_DATAA data;
  // The narrow call takes its pattern in GBK and gives names back in GBK, so both sides are
  // converted the same way.
  const std::string pattern = platform::WideToGbk(In(L"皮肤\\*.bmp"));
  HANDLE h = FindFirstFileA(pattern.c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::string(data.cFileName), platform::WideToGbk(L"内.bmp"));
  // The size is that of the content "bmp", 3 bytes.
  EXPECT_EQ(data.nFileSizeLow, 3u);
  FindClose(h);
}

TEST_F(FileApi, CFileFindWalksEveryEntryIncludingTheLast) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile(In(L"*.*").c_str()));
  Names files, folders;
  ULONGLONG pngSize = 0;
  CStringW pngPath;
  BOOL more = TRUE;
  while (more) {
    // FindNextFile loads an entry and tells whether another follows. For the last entry it returns
    // FALSE although that entry is loaded, so the body must run once more before the loop
    // condition is tested.
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    (find.IsDirectory() ? folders : files).emplace_back(find.GetFileName().GetString());
    if (find.GetFileName() == L"photo.PNG") {
      pngSize = find.GetLength();
      pngPath = find.GetFilePath();
      // The title is the name without its extension.
      EXPECT_EQ(find.GetFileTitle(), CStringW(L"photo"));
    }
  }
  EXPECT_EQ(files, (Names{L"a.b.Jpeg", L"BG1.jpg", L"noext", L"Notes.txt", L"photo.PNG"}));
  EXPECT_EQ(folders, (Names{L"皮肤"}));
  EXPECT_EQ(pngSize, 4u);
  EXPECT_EQ(pngPath, CStringW(In(L"photo.PNG").c_str()));
  CFileFind narrow;
  ASSERT_TRUE(narrow.FindFile(platform::WideToGbk(In(L"皮肤\\*.*")).c_str()));
  // The empty loop stops on the call that loads the last entry, which leaves that entry current.
  while (narrow.FindNextFile()) {
  }
  EXPECT_EQ(narrow.GetFileName(), CStringW(L"内.bmp"));  // the last entry is still there to read
  CFileFind none;
  EXPECT_FALSE(none.FindFile(In(L"*.gif").c_str()));
  EXPECT_FALSE(none.FindNextFile());
}

TEST_F(FileApi, CopyWithFailIfExistsLeavesTheTargetAlone) {
  // TRUE as the last argument means fail if the target exists; the same copy with FALSE further
  // down replaces the content.
  EXPECT_FALSE(CopyFileW(In(L"Notes.txt").c_str(), In(L"BG1.jpg").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(Read(L"BG1.jpg"), "one");
  EXPECT_TRUE(CopyFileW(In(L"Notes.txt").c_str(), In(L"皮肤\\copy.txt").c_str(), TRUE));
  EXPECT_EQ(Read(L"皮肤/copy.txt"), "notes");
  EXPECT_TRUE(CopyFileW(In(L"Notes.txt").c_str(), In(L"BG1.jpg").c_str(), FALSE));
  EXPECT_EQ(Read(L"BG1.jpg"), "notes");
  EXPECT_FALSE(CopyFileW(In(L"gone.txt").c_str(), In(L"x.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A missing source is noticed without leaving an empty target behind.
  EXPECT_FALSE(fs::exists(dir_ / "x.txt"));
  // Nothing half-made is left beside a refused copy.
  EXPECT_EQ(Find(L".*copy*"), Names{});
}

TEST_F(FileApi, MoveDeleteAndAttributes) {
  // A move has no flag for replacing: an existing target makes it fail, and the source stays for
  // the next move.
  EXPECT_FALSE(MoveFileW(In(L"Notes.txt").c_str(), In(L"BG1.jpg").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileW(In(L"Notes.txt").c_str(), In(L"皮肤\\Notes.txt").c_str()));
  // The old name is gone after the move; the lookup doubles as a test for existence.
  EXPECT_EQ(GetFileAttributesW(In(L"Notes.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(In(L"皮肤\\Notes.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(In(L"皮肤").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  // Deleting files does not extend to folders, and the error differs from that for a missing name.
  EXPECT_FALSE(DeleteFileW(In(L"皮肤").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(DeleteFileW(In(L"皮肤\\Notes.txt").c_str()));
  EXPECT_FALSE(DeleteFileW(In(L"皮肤\\Notes.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The narrow delete finds a file with a Chinese name only if the GBK path is converted to the
  // UTF-8 name on disk.
  EXPECT_TRUE(DeleteFileA(platform::WideToGbk(In(L"皮肤\\内.bmp")).c_str()));
}

TEST_F(FileApi, CreateDirectoryMakesOnePrivateFolder) {
  EXPECT_TRUE(CreateDirectoryW(In(L"KetraSolen").c_str(), nullptr));
  struct stat st{};
  ASSERT_EQ(stat((dir_ / "KetraSolen").c_str(), &st), 0);
  // The mask leaves only the permission bits: the owner may do everything, group and others
  // nothing.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(CreateDirectoryW(In(L"KetraSolen").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last part of a path is created. Here the parent "no" is missing, which gives the path
  // error and not the file error.
  EXPECT_FALSE(CreateDirectoryW(In(L"no\\such").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileApi, OpenFilesReadWriteAndSize) {
  // CREATE_NEW succeeds only if the name is free, so the same call made after the close has to
  // fail with the file left as it is.
  HANDLE out = CreateFileW(In(L"Guid.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(out, "token-1234", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);
  // Starts at 99 so that the 0 seen afterwards must have been written by the call.
  DWORD high = 99;
  // The size already counts the bytes just written, while the handle is still open.
  EXPECT_EQ(GetFileSize(out, &high), 10u);
  EXPECT_EQ(high, 0u);
  CloseHandle(out);
  EXPECT_EQ(CreateFileW(In(L"Guid.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  HANDLE in = CreateFileW(In(L"Guid.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char buf[32] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(in, buf, sizeof buf, &read, nullptr));
  EXPECT_EQ(std::string(buf, read), "token-1234");
  // At the end of the file a read still succeeds; a count of 0 is the only sign that nothing is
  // left.
  EXPECT_TRUE(ReadFile(in, buf, sizeof buf, &read, nullptr));
  EXPECT_EQ(read, 0u);
  CloseHandle(in);
  // The value of a closed handle is recognised as invalid, and the failure shows in the returned
  // size.
  EXPECT_EQ(GetFileSize(in, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A folder cannot be opened as a file, not even for reading.
  EXPECT_EQ(CreateFileW(In(L"皮肤").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST(TempAndKnownFolders, TempPathEndsWithASeparatorAndReportsItsSize) {
  // With no room given the call returns the units needed, closing zero included; on success it
  // returns the length without it. For "/tmp/" that is 6 and then 5.
  const DWORD need = GetTempPathW(0, nullptr);
  std::wstring buf(need, L'\0');
  const DWORD n = GetTempPathW(need, buf.data());
  EXPECT_EQ(n + 1, need);
  // Cuts off the closing zero, so that back() is the separator and the conversion sees only the
  // path.
  buf.resize(n);
  EXPECT_EQ(buf.back(), L'/');
  EXPECT_TRUE(fs::is_directory(platform::WideToUtf8(buf)));
  wchar_t small[2] = {L'x', L'x'};
  // Too little room gives the needed size again and leaves the buffer alone, so a caller can tell
  // failure by a result that is not below the room it gave.
  EXPECT_EQ(GetTempPathW(2, small), need);
  EXPECT_EQ(small[0], L'x');
}

TEST(TempAndKnownFolders, KnownFoldersAreTheXdgFolders) {
  const fs::path base = fs::temp_directory_path() / ("known-folders-" + std::to_string(getpid()));
  fs::remove_all(base);
  const std::string data = (base / "data").string(), config = (base / "config").string();
  // The values are copied because setenv may make the pointers from getenv invalid. Afterwards the
  // pointers serve only to tell whether the variable was set at all.
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keepData = oldData ? oldData : "", keepConfig = oldConfig ? oldConfig : "";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  wchar_t path[MAX_PATH];
  // The folder does not exist yet, and without the create flag it is not made. The next call adds
  // the flag, gets the path and makes the folder.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_EQ(platform::WideToUtf8(path), data);
  EXPECT_TRUE(fs::is_directory(data));
  // Made by hand here because the narrow call below goes without the create flag.
  fs::create_directories(config);
  char narrow[MAX_PATH];
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, narrow), S_OK);
  EXPECT_EQ(std::string(narrow), config);
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005 /* CSIDL_PERSONAL */, nullptr, 0, path), E_INVALIDARG);
  // The environment belongs to the whole process, so it is put back for later tests. A variable
  // that was not set is removed, since an empty value would not be the same state.
  if (oldData) setenv("XDG_DATA_HOME", keepData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(base);
}

}  // namespace
