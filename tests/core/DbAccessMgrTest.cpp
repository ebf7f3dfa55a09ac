#include "core/DbAccessMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/DbTypes.h"
#include "core/FolderOps.h"
#include "core/SqliteDbAccess.h"
#include "core/ProgramFolderFixture.h"
#include "core/UserFolders.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the SQL text of the people-database template, as the build does, into path.
void BuildTemplate(const fs::path& path) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(path.string(), "", ""));
  for (const auto& entry : fs::directory_iterator(fs::path(ALMANAC_SOURCE_DIR) / "data/sql/mb.db")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(db.Exec(text.str())) << entry.path();
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeResultDb(const fs::path& path) {
  fs::create_directories(path.parent_path());
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(path.string(), "", ""));
  ASSERT_TRUE(db.Exec("CREATE TABLE marker(name TEXT); INSERT INTO marker VALUES(?)", {path.filename().string()}));
}

class DbAccessMgrTest : public ProgramFolderTest {
 protected:
  void MakeWritable() { std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n"; }

  std::string Marker(IDbAccess* db) {
    DbRows rows;
    if (!db || !db->Query("SELECT name FROM marker", {}, rows) || rows.size() != 1) return "<none>";
    return rows[0][0];
  }

  const fs::path local_ = temp_.Path() / "local";
};

TEST_F(DbAccessMgrTest, EveryTypeIdHasItsFileAndAccessor) {
  struct Case {
    int type;
    const char* file;  // below the program folder; null: no file
  };
  const Case cases[] = {
      {1, "data/MainResult.db"},  {2, "data/ZwResult.db"},     {3, "data/BzResult.db"},
      {4, "data/NameResult.db"},  {5, "data/MatchResult.db"},  {6, "data/CustomResult.db"},
      {7, "data/MentalResult.db"}, {8, "mybook.db"},            {10, nullptr},
      {11, "data/SimpleResult.db"}, {12, "data/ProResult.db"}, {13, nullptr},
      {0, nullptr},               {14, nullptr},               {-1, nullptr},
  };
  for (const auto& c : cases) {
    if (c.file) MakeResultDb(program_ / c.file);
  }
  MakeWritable();
  CUserFolders folders(program_);
  CDbAccessMgr mgr(folders, std::string(kShippedResultDbKey));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::wstring expected = c.file ? platform::PathToWide(program_ / c.file) : L"";
    EXPECT_EQ(fs::path(mgr.GetDbPath(c.type)).lexically_normal(), fs::path(expected).lexically_normal());
    IDbAccess* first = nullptr;
    IDbAccess* second = nullptr;
    EXPECT_EQ(mgr.GetDbAccess(c.type, &first), 1);
    EXPECT_EQ(mgr.GetDbAccess(c.type, &second), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    if (c.file) {
      EXPECT_EQ(Marker(first), fs::path(c.file).filename().string());
    } else {
      // No file: an empty path gives a private scratch database.
      EXPECT_TRUE(first->Exec("CREATE TABLE scratch(a)"));
    }
  }
  EXPECT_EQ(mgr.GetDbPath(kUnopenedDb), L"");
  IDbAccess* a = nullptr;
  IDbAccess* b = nullptr;
  const std::size_t before = mgr.Count();
  EXPECT_EQ(mgr.GetDbAccess(kUnopenedDb, &a), 1);
  EXPECT_EQ(mgr.GetDbAccess(kUnopenedDb, &b), 1);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->Exec("CREATE TABLE x(a)"));  // never opened by the manager
  EXPECT_TRUE(b->Open((temp_.Path() / "own.db").string(), "", ""));
  EXPECT_EQ(mgr.Count(), before + 2);
  mgr.CloseAll();
  EXPECT_EQ(mgr.Count(), 0u);
}

TEST_F(DbAccessMgrTest, AMissingDatabaseIsReportedAndNotCreated) {
  CUserFolders folders(program_);
  CDbAccessMgr mgr(folders, "key");
  IDbAccess* db = nullptr;
  EXPECT_EQ(mgr.GetDbAccess(kMainResultDb, &db), 0);
  ASSERT_NE(db, nullptr);
  EXPECT_FALSE(db->HasRows("SELECT 1"));
  EXPECT_FALSE(fs::exists(program_ / "data/MainResult.db"));

  // The next request tries again, with the same accessor.
  MakeResultDb(program_ / "data/MainResult.db");
  IDbAccess* again = nullptr;
  EXPECT_EQ(mgr.GetDbAccess(kMainResultDb, &again), 1);
  EXPECT_EQ(again, db);
  EXPECT_EQ(Marker(db), "MainResult.db");

  // A file that is no database fails to open as well.
  fs::create_directories(program_ / "data");
  std::ofstream(program_ / "data/ZwResult.db") << "not a database, only some text that fills a header";
  EXPECT_EQ(mgr.GetDbAccess(2, &db), 0);
}

TEST_F(DbAccessMgrTest, PeopleDbIsMadeOnceFromTheTemplate) {
  MakeWritable();
  BuildTemplate(program_ / "mb.db");
  CUserFolders folders(program_);
  folders.SetUserName(L"parvel");
  CDbAccessMgr mgr(folders, "key");
  fs::permissions(program_ / "mb.db", fs::perms(0644));
  EXPECT_EQ(mgr.OpenPeopleDb(), 1);
  const fs::path file = program_ / "parvel" / "mybook.db";
  ASSERT_TRUE(fs::exists(file));
  // The user's people are private to the user.
  EXPECT_EQ(fs::status(program_ / "parvel").permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
  IDbAccess* db = nullptr;
  ASSERT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 1);
  DbRows rows;
  ASSERT_TRUE(db->Query("SELECT iClientDbVersion, iPepListVersion FROM CLIENT_CONFIG", {}, rows));
  EXPECT_EQ(rows, (DbRows{{"1", "0"}}));
  EXPECT_TRUE(db->TableExists("PEOPLE_LIST"));
  ASSERT_TRUE(db->Exec("INSERT INTO PEOPLE_LIST(dGuid, sPersonName) VALUES(?, ?)", {"G", "张三"}));
  EXPECT_EQ(db->LastRowId(), 1);

  // Loading the same user again changes nothing.
  EXPECT_EQ(mgr.OpenPeopleDb(), 1);
  db->FreeRows(rows);
  ASSERT_TRUE(db->Query("SELECT count(*) FROM CLIENT_CONFIG", {}, rows));
  EXPECT_EQ(rows, (DbRows{{"1"}}));
  db->FreeRows(rows);
  ASSERT_TRUE(db->Query("SELECT sPersonName FROM PEOPLE_LIST", {}, rows));
  EXPECT_EQ(rows, (DbRows{{"张三"}}));

  // Another user, after the people database is closed, gets a database of its own.
  mgr.ClosePeopleDb();
  mgr.ClosePeopleDb();
  folders.SetUserName(L"other");
  EXPECT_EQ(mgr.OpenPeopleDb(), 1);
  EXPECT_TRUE(fs::exists(program_ / "other" / "mybook.db"));
  ASSERT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 1);
  db->FreeRows(rows);
  ASSERT_TRUE(db->Query("SELECT count(*) FROM PEOPLE_LIST", {}, rows));
  EXPECT_EQ(rows, (DbRows{{"0"}}));
}

TEST_F(DbAccessMgrTest, AFailedCreationLeavesNothingBehind) {
  MakeWritable();
  CUserFolders folders(program_);
  folders.SetUserName(L"parvel");
  CDbAccessMgr mgr(folders, "key");
  // No template: the database cannot be made.
  EXPECT_EQ(mgr.OpenPeopleDb(), 0);
  // A template without CLIENT_CONFIG: the first row cannot be written.
  {
    SqliteDbAccess broken;
    ASSERT_TRUE(broken.Open((program_ / "mb.db").string(), "", ""));
    ASSERT_TRUE(broken.Exec("CREATE TABLE other(a)"));
  }
  EXPECT_EQ(mgr.OpenPeopleDb(), 0);
  ASSERT_TRUE(fs::is_directory(program_ / "parvel"));
  EXPECT_TRUE(fs::is_empty(program_ / "parvel"));
  IDbAccess* db = nullptr;
  EXPECT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 0);
  EXPECT_FALSE(fs::exists(program_ / "parvel" / "mybook.db"));

  // With a sound template the next start succeeds.
  fs::remove(program_ / "mb.db");
  BuildTemplate(program_ / "mb.db");
  EXPECT_EQ(mgr.OpenPeopleDb(), 1);
  EXPECT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 1);
  EXPECT_TRUE(db->HasRows("SELECT 1 FROM CLIENT_CONFIG"));
}

TEST_F(DbAccessMgrTest, AReadOnlyProgramFolderMovesUserFilesToLocalData) {
  // Without userprofile.ini the program folder counts as not writable.
  BuildTemplate(program_ / "mb.db");
  fs::create_directories(program_ / "skin" / "sub");
  std::ofstream(program_ / "skin" / "sub" / "BG3.jpg") << "picture";
  CUserFolders folders(program_);
  folders.SetUserName(L"parvel");
  EXPECT_EQ(folders.IsProgramFolderWritable(), 0);
  CDbAccessMgr mgr(folders, "key");
  const fs::path base = local_ / "KetraSolenHelp";
  EXPECT_EQ(fs::path(mgr.GetDbPath(kPeopleDb)), base / "parvel" / "mybook.db");
  EXPECT_EQ(mgr.OpenPeopleDb(), 1);
  EXPECT_TRUE(fs::exists(base / "parvel" / "mybook.db"));
  EXPECT_EQ(fs::status(base / "parvel").permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(base).permissions(), fs::perms(0700));
  EXPECT_TRUE(fs::exists(base / "skin" / "sub" / "BG3.jpg"));
  EXPECT_FALSE(fs::exists(program_ / "parvel"));
}

// A program folder that others can write (an install left open to everyone): a people database
// planted there for the user is never opened, nothing is written there (not even the write test),
// and the user's own database is made in the local data folder. The same for a folder above the
// program folder that others can write, which lets them put another program folder in its place.
TEST_F(DbAccessMgrTest, APeopleDatabasePlantedInASharedProgramFolderIsLeftAlone) {
  BuildTemplate(program_ / "mb.db");
  MakeWritable();
  fs::create_directories(program_ / "parvel");
  BuildTemplate(program_ / "parvel" / "mybook.db");
  const std::string planted = ReadAll(program_ / "parvel" / "mybook.db");
  const std::string settings = ReadAll(program_ / "userprofile.ini");
  struct Case {
    const char* what;
    fs::path folder;
    fs::perms mode;
  };
  const Case cases[] = {
      {"program folder writable by all", program_, fs::perms(0777)},
      {"program folder writable by others", program_, fs::perms(0757)},
      {"folder above writable by all", temp_.Path(), fs::perms(0777)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(local_);
    fs::permissions(c.folder, c.mode);
    CUserFolders folders(program_);
    folders.SetUserName(L"parvel");
    EXPECT_EQ(folders.IsProgramFolderWritable(), 0);
    CDbAccessMgr mgr(folders, "key");
    const fs::path own = local_ / "KetraSolenHelp" / "parvel" / "mybook.db";
    EXPECT_EQ(fs::path(mgr.GetDbPath(kPeopleDb)), own);
    EXPECT_EQ(mgr.OpenPeopleDb(), 1);
    IDbAccess* db = nullptr;
    ASSERT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 1);
    EXPECT_TRUE(db->Exec("INSERT INTO CLIENT_CONFIG ([iClientDbVersion],[iPepListVersion]) values(2,0)"));
    EXPECT_TRUE(fs::exists(own));
    EXPECT_EQ(ReadAll(program_ / "parvel" / "mybook.db"), planted);
    EXPECT_EQ(ReadAll(program_ / "userprofile.ini"), settings);
    EXPECT_FALSE(fs::exists(program_ / "testUAC"));
    fs::permissions(c.folder, fs::perms(0755));
  }
  // The same folder, the user's own again: it holds the user's data.
  CUserFolders folders(program_);
  EXPECT_NE(folders.IsProgramFolderWritable(), 0);
}

// The folder decides, once per object: the test writes nothing into the settings file and leaves
// no test folder behind, and a folder that changes later does not move the user's data meanwhile.
TEST_F(DbAccessMgrTest, TheFolderTestLeavesNoMarksAndIsDecidedOnce) {
  CUserFolders before(program_);
  EXPECT_EQ(before.IsProgramFolderWritable(), 0);
  EXPECT_FALSE(before.CopySkinFolder());  // no skin folder to copy
  MakeWritable();
  EXPECT_EQ(before.IsProgramFolderWritable(), 0);
  CUserFolders folders(program_);
  EXPECT_NE(folders.IsProgramFolderWritable(), 0);
  EXPECT_FALSE(fs::exists(program_ / "testUAC"));
  EXPECT_EQ(ReadAll(program_ / "userprofile.ini"), "[userprofile]\n");
  EXPECT_FALSE(folders.CopySkinFolder());  // writable: nothing to copy
  fs::permissions(program_, fs::perms(0777));
  EXPECT_NE(folders.IsProgramFolderWritable(), 0);
  EXPECT_EQ(fs::path(folders.PeopleDbPath()), program_ / "mybook.db");
  fs::permissions(program_, fs::perms(0755));
}

// A settings file that cannot be read (a byte of no encoding, or no file at all in its place)
// says nothing about the folder: the user's people database stays in the program folder.
TEST_F(DbAccessMgrTest, AnUnreadableSettingsFileLeavesTheUsersDataWhereTheyAre) {
  BuildTemplate(program_ / "mb.db");
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& settings);
  };
  const Case cases[] = {
      {"a byte of no encoding", [](const fs::path& settings) { std::ofstream(settings, std::ios::app) << "note=caf\xe9\n"; }},
      {"a folder in its place", [](const fs::path& settings) {
         fs::remove(settings);
         fs::create_directory(settings);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(program_ / "userprofile.ini");
    MakeWritable();
    c.spoil(program_ / "userprofile.ini");
    CUserFolders folders(program_);
    folders.SetUserName(L"parvel");
    EXPECT_NE(folders.IsProgramFolderWritable(), 0);
    CDbAccessMgr mgr(folders, "key");
    EXPECT_EQ(fs::path(mgr.GetDbPath(kPeopleDb)), program_ / "parvel" / "mybook.db");
    EXPECT_EQ(mgr.OpenPeopleDb(), 1);
    EXPECT_TRUE(fs::exists(program_ / "parvel" / "mybook.db"));
    EXPECT_FALSE(fs::exists(local_ / "KetraSolenHelp"));
  }
}

TEST_F(DbAccessMgrTest, UserNamesStayInsideTheirFolder) {
  struct Case {
    const wchar_t* name;
    const wchar_t* folder;
  };
  const Case cases[] = {
      {L"parvel", L"parvel"},   {L"张三", L"张三"},         {L"a..b", L"a..b"},
      {L"a/b", L"a%2Fb"},       {L"../x", L"..%2Fx"},      {L"..\\..\\x", L"..%5C..%5Cx"},
      {L"..", L"%2E%2E"},       {L".", L"%2E"},            {L"...", L"%2E%2E%2E"},
      {L"/etc", L"%2Fetc"},     {L"50%", L"50%25"},        {L"a\nb", L"a%0Ab"},
      {L"한", L"%ED%95%9C"},    {L"a\U0001F600", L"a%F0%9F%98%80"}, {L"?", L"?"},
  };
  MakeWritable();
  CUserFolders folders(program_);
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.name));
    EXPECT_EQ(CUserFolders::FolderNameOf(c.name), c.folder);
    folders.SetUserName(c.name);
    const fs::path db = folders.PeopleDbPath().lexically_normal();
    EXPECT_EQ(db.parent_path().parent_path(), program_.lexically_normal());
    EXPECT_EQ(db.filename(), "mybook.db");
  }
  // Before any user is stored the database lies in the program folder itself.
  folders.SetUserName(L"");
  EXPECT_EQ(folders.PeopleDbPath().lexically_normal(), (program_ / "mybook.db").lexically_normal());
}

}  // namespace

namespace {

// The UI thread and a login worker may both load a user's data: the people database is still made
// once, whole, and every caller gets it.
TEST_F(DbAccessMgrTest, ConcurrentCreationsMakeOneWholeDatabase) {
  MakeWritable();
  BuildTemplate(program_ / "mb.db");
  CUserFolders folders(program_);
  CDbAccessMgr mgr(folders, "key");
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    folders.SetUserName(L"user" + std::to_wstring(round));
    std::vector<std::thread> threads;
    std::atomic<int> made{0};
    for (int k = 0; k < 4; ++k) threads.emplace_back([&] { made += mgr.OpenPeopleDb(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(made, 4);
    IDbAccess* db = nullptr;
    ASSERT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 1);
    DbRows rows;
    ASSERT_TRUE(db->Query("SELECT count(*) FROM CLIENT_CONFIG", {}, rows));
    EXPECT_EQ(rows, (DbRows{{"1"}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.UserFolder()), fs::directory_iterator()), 1);
    mgr.ClosePeopleDb();
  }
}

}  // namespace

namespace {

TEST_F(DbAccessMgrTest, FolderOperationsOnWindowsPathTexts) {
  const fs::path from = program_ / "skin";
  const fs::path to = temp_.Path() / "base";
  fs::create_directories(from / "sub");
  fs::create_directories(to / "skin");
  std::ofstream(from / "a.png") << "new";
  std::ofstream(from / "sub" / "b.png") << "b";
  std::ofstream(to / "skin" / "a.png") << "old";
  std::ofstream(to / "skin" / "own.png") << "own";
  // Folder texts may use either separator.
  std::wstring fromText = platform::PathToWide(from);
  std::replace(fromText.begin(), fromText.end(), L'/', L'\\');

  struct Case {
    fs::path path;
    bool exists;
  };
  const Case before[] = {{from, true}, {from / "a.png", true}, {from / "none", false}, {fs::path(), false}};
  for (const auto& c : before) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(FileExists(platform::PathToWide(c.path)), c.exists);
  }
  EXPECT_TRUE(FileExists(fromText));

  ASSERT_TRUE(CopyFolder(fromText, platform::PathToWide(to)));
  EXPECT_EQ(ReadAll(to / "skin" / "a.png"), "new");     // replaced
  EXPECT_EQ(ReadAll(to / "skin" / "sub" / "b.png"), "b");
  EXPECT_EQ(ReadAll(to / "skin" / "own.png"), "own");   // kept
  EXPECT_FALSE(CopyFolder(platform::PathToWide(program_ / "none"), platform::PathToWide(to)));

  DeleteFolder(platform::PathToWide(to));
  EXPECT_FALSE(FileExists(platform::PathToWide(to)));
  DeleteFolder(platform::PathToWide(to));  // already gone: nothing happens
  EXPECT_TRUE(FileExists(platform::PathToWide(from / "sub" / "b.png")));
}

}  // namespace

namespace {

// Database paths cross the accessor in GBK: a user name with characters GBK cannot hold still
// gets a people database of its own, never another user's.
TEST_F(DbAccessMgrTest, UserNamesOutsideGbkGetTheirOwnDatabase) {
  MakeWritable();
  BuildTemplate(program_ / "mb.db");
  CUserFolders folders(program_);
  CDbAccessMgr mgr(folders, "key");
  const wchar_t* const names[] = {L"한국", L"조선", L"ab\U0001F600", L"张三"};
  for (const wchar_t* name : names) {
    SCOPED_TRACE(platform::WideToUtf8(name));
    folders.SetUserName(name);
    ASSERT_EQ(mgr.OpenPeopleDb(), 1);
    IDbAccess* db = nullptr;
    ASSERT_EQ(mgr.GetDbAccess(kPeopleDb, &db), 1);
    DbRows rows;
    ASSERT_TRUE(db->Query("SELECT count(*) FROM PEOPLE_LIST", {}, rows));
    EXPECT_EQ(rows, (DbRows{{"0"}}));  // a fresh database, not an earlier user's
    ASSERT_TRUE(db->Exec("INSERT INTO PEOPLE_LIST(sPersonName) VALUES(?)", {"x"}));
    const fs::path folder = folders.UserFolder();
    EXPECT_EQ(folder.parent_path().lexically_normal(), program_.lexically_normal());
    EXPECT_TRUE(fs::exists(folder / "mybook.db"));
    mgr.ClosePeopleDb();
  }
}

}  // namespace
