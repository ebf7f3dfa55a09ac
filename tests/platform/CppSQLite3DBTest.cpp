/*
 * Runs the SQLite wrapper against real database files in the temporary folder. A test opens a
 * database, passes SQL to CmdParams or Cmd, steps through the rows with More and reads the current
 * row with Get, which needs a row that More has just delivered. The cases pin down which misuses
 * throw CppSQLite3Exception, what change count a call returns, how nested transactions unwind, and
 * that a statement run again behaves like a fresh one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/dolvex/CppSQLite3DB.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a path inside it; no file exists at path_ until the test
// opens or writes one.
class CppSQLite3DBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs that run at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("dolvex-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that broke off may have left a folder of the same name, and its tables would make
    // CREATE TABLE fail.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "test.db").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Returns the first column of the first row as a number, replacing whatever result db held.
  // EXPECT_TRUE does not stop on a missing row; the Get after it then throws and ends the test.
  int Count(CppSQLite3DB& db, const std::string& sql) {
    db.CmdParams(sql, {});
    EXPECT_TRUE(db.More());
    return std::stoi(db.Get(0));
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(CppSQLite3DBTest, EveryCallOnAClosedDatabaseRaises) {
  CppSQLite3DB db;
  // The lambdas hold db by reference, so the same list serves the object in whatever state each
  // round finds it.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"Cmd", [&] { db.CmdParams("SELECT 1", {}); }},
      {"Cmd format", [&] { db.Cmd("%s", "SELECT 1"); }},
      {"More", [&] { db.More(); }},
      {"Get", [&] { db.Get(0); }},
      {"NumFields", [&] { db.NumFields(); }},
      {"TableExists", [&] { db.TableExists("t"); }},
      {"LastRowId", [&] { db.LastRowId(); }},
      {"BeginTransaction", [&] { db.BeginTransaction(); }},
      {"Commit", [&] { db.Commit(); }},
      {"Rollback", [&] { db.Rollback(); }},
  };
  // Round 0 meets an object that was never opened, round 1 one that has been opened and closed.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, call] : calls) {
      SCOPED_TRACE(name);
      EXPECT_THROW(call(), CppSQLite3Exception);
    }
    // The same after an open and a close.
    ASSERT_TRUE(db.Open(path_.c_str(), ""));
    db.Close();
    // Closing a closed database must not throw.
    db.Close();
  }
}

// SQLite itself looks at a file's content only on first access, so Open has to read from the file
// to fail here rather than at the first statement.
TEST_F(CppSQLite3DBTest, AFileThatIsNoDatabaseFailsToOpen) {
  std::ofstream(path_) << "this is a text file and no database at all, long enough to hold a header";
  CppSQLite3DB db;
  EXPECT_THROW(db.Open(path_.c_str(), "b2e07c4f1d93a6580f7e2c1b4d0a97xx"), CppSQLite3Exception);
  EXPECT_FALSE(db.IsOpen());
  // SQLite creates a missing file but not a missing folder.
  EXPECT_THROW(db.Open((folder_ / "missing" / "x.db").string().c_str(), ""), CppSQLite3Exception);
}

TEST_F(CppSQLite3DBTest, SeveralStatementsTakeTheirValuesInOrder) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), "any key"));
  // The values run on across statements: "one" and 2 go to the first INSERT, 3.5 to the second.
  // The columns have no declared type, so each value keeps its own, as typeof shows below.
  db.CmdParams("CREATE TABLE t(a, b); INSERT INTO t VALUES(?, ?); INSERT INTO t VALUES(?, 'x');",
         {std::string("one"), std::int64_t{2}, 3.5});
  db.CmdParams("SELECT a, b, typeof(a) FROM t ORDER BY rowid", {});
  EXPECT_EQ(db.NumFields(), 3);
  ASSERT_TRUE(db.More());
  EXPECT_EQ(db.Get(0), "one");
  EXPECT_EQ(db.Get(1), "2");
  EXPECT_EQ(db.Get(2), "text");
  ASSERT_TRUE(db.More());
  EXPECT_EQ(db.Get(0), "3.5");
  EXPECT_EQ(db.Get(2), "real");
  EXPECT_FALSE(db.More());
  // SQLite can restart a finished query when it is stepped again, so the end has to be remembered
  // or this call could deliver the first row once more.
  EXPECT_FALSE(db.More());
  EXPECT_THROW(db.Get(0), CppSQLite3Exception);
}

// Too few values, too many, and a value where there is no placeholder are each refused. The final
// count of 0 shows that neither refused INSERT left a row.
TEST_F(CppSQLite3DBTest, PlaceholderAndValueCountsMustMatch) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE t(a)", {});
  EXPECT_THROW(db.CmdParams("INSERT INTO t VALUES(?)", {}), CppSQLite3Exception);
  EXPECT_THROW(db.CmdParams("INSERT INTO t VALUES(?)", {std::int64_t{1}, std::int64_t{2}}),
               CppSQLite3Exception);
  EXPECT_THROW(db.CmdParams("DELETE FROM t", {std::int64_t{1}}), CppSQLite3Exception);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 0);
}

TEST_F(CppSQLite3DBTest, ARowlessStatementRunsOnceOnly) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE t(a INTEGER PRIMARY KEY, b)", {});
  EXPECT_EQ(db.CmdParams("INSERT INTO t(b) VALUES('x')", {}), 1);
  EXPECT_EQ(db.NumFields(), 0);
  // Stepping a finished insert must not run it again.
  EXPECT_FALSE(db.More());
  EXPECT_FALSE(db.More());
  // Column a is an alias of the rowid, so the first row gets 1; a second run of the insert would
  // show here as 2.
  EXPECT_EQ(db.LastRowId(), 1);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 1);
}

// A zero byte ends the text, as it ends a C string: what follows it is never read as SQL.
TEST_F(CppSQLite3DBTest, AZeroByteEndsTheStatements) {
  using namespace std::string_literals;
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE t(a)", {});
  // The s suffix keeps the bytes after the zero in the string, so DROP TABLE does reach CmdParams;
  // a plain literal would already be cut at the call.
  EXPECT_EQ(db.CmdParams("INSERT INTO t VALUES(1);\0DROP TABLE t"s, {}), 1);
  EXPECT_EQ(db.CmdParams("INSERT INTO t VALUES(2)\0\0"s, {}), 1);
  // Text that starts with the zero byte holds no statement: nothing runs and the count is 0.
  EXPECT_EQ(db.CmdParams("\0INSERT INTO t VALUES(3)"s, {}), 0);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 2);
}

// The count is that of the last statement: a query or a schema change after a write changed nothing.
TEST_F(CppSQLite3DBTest, TheChangeCountIsTheLastStatements) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE t(a)", {});
  // The inserts add one row each, then the UPDATE turns 1 and 2 into 2 and 3: the result is its 2
  // rows, not the sum of 4.
  EXPECT_EQ(db.CmdParams("INSERT INTO t VALUES(1); INSERT INTO t VALUES(2); UPDATE t SET a = a + 1", {}), 2);
  // SQLite's own change counter keeps the last write's number through queries and schema changes,
  // so passing it on unchecked would give 2 here.
  EXPECT_EQ(db.CmdParams("SELECT a FROM t", {}), 0);
  EXPECT_EQ(db.CmdParams("DELETE FROM t WHERE a = 3; SELECT count(*) FROM t", {}), 0);
  EXPECT_EQ(db.CmdParams("DELETE FROM t", {}), 1);
  EXPECT_EQ(db.CmdParams("INSERT INTO t VALUES(5); CREATE TABLE u(b)", {}), 0);
  EXPECT_EQ(db.CmdParams("DELETE FROM t WHERE a = 99", {}), 0);
}

TEST_F(CppSQLite3DBTest, NullReadsAsTheDefault) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("SELECT NULL, ''", {});
  ASSERT_TRUE(db.More());
  // Only NULL yields the default; the empty text in column 1 is a value and comes back as it is.
  // Indexes outside 0 to 1 throw.
  EXPECT_EQ(db.Get(0, "dflt"), "dflt");
  EXPECT_EQ(db.Get(1, "dflt"), "");
  EXPECT_THROW(db.Get(2), CppSQLite3Exception);
  EXPECT_THROW(db.Get(-1), CppSQLite3Exception);
}

TEST_F(CppSQLite3DBTest, FormatDirectivesAreExpanded) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  // The percent sign sits in the argument, not in the format. Formatting the expanded text a
  // second time would take %b for a directive.
  db.Cmd("%s", "SELECT 'a%b'");
  ASSERT_TRUE(db.More());
  EXPECT_EQ(db.Get(0), "a%b");
}

// SQLite refuses a BEGIN inside a transaction, so the inner level needs its own means of undoing.
// Rollback at depth 2 drops only row 2, and Commit at depth 1 then stores row 1. At depth 0 there
// is nothing to end, so both calls throw.
TEST_F(CppSQLite3DBTest, InnerRollbackKeepsTheOuterWork) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE t(a)", {});
  EXPECT_EQ(db.BeginTransaction(), 1);
  db.CmdParams("INSERT INTO t VALUES(1)", {});
  EXPECT_EQ(db.BeginTransaction(), 1);
  db.CmdParams("INSERT INTO t VALUES(2)", {});
  EXPECT_EQ(db.TransactionDepth(), 2);
  EXPECT_EQ(db.Rollback(), 1);
  EXPECT_EQ(db.TransactionDepth(), 1);
  EXPECT_EQ(db.Commit(), 1);
  EXPECT_EQ(db.TransactionDepth(), 0);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t WHERE a = 1"), 1);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t WHERE a = 2"), 0);
  EXPECT_THROW(db.Commit(), CppSQLite3Exception);
  EXPECT_THROW(db.Rollback(), CppSQLite3Exception);
}

TEST_F(CppSQLite3DBTest, AStatementRunAgainIsKeptPreparedAndSeesNewValuesAndSchemas) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE t(k INTEGER, v TEXT); INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')", {});
  const std::string query = "SELECT v FROM t WHERE k >= ? ORDER BY k";
  db.CmdParams(query, {std::int64_t{2}});
  ASSERT_TRUE(db.More());
  EXPECT_EQ(db.Get(0), "b");
  // Run again before its rows are used up: the kept statement starts over with the new value.
  db.CmdParams(query, {std::int64_t{1}});
  ASSERT_TRUE(db.More());
  EXPECT_EQ(db.Get(0), "a");
  // A schema change under the kept statement: it is prepared anew, or fails like a fresh one.
  db.CmdParams("DROP TABLE t", {});
  EXPECT_THROW(db.CmdParams(query, {std::int64_t{1}}), CppSQLite3Exception);
  // The new table has its columns in the other order. The query names them, so v must still be
  // read correctly: "x", as 5 >= 1.
  db.CmdParams("CREATE TABLE t(v TEXT, k INTEGER); INSERT INTO t VALUES ('x', 5)", {});
  db.CmdParams(query, {std::int64_t{1}});
  ASSERT_TRUE(db.More());
  EXPECT_EQ(db.Get(0), "x");
  EXPECT_FALSE(db.More());
  // A wrong count of values is still refused, and the statement still works afterwards.
  EXPECT_THROW(db.CmdParams(query, {}), CppSQLite3Exception);
  db.CmdParams(query, {std::int64_t{9}});
  EXPECT_FALSE(db.More());
  // More statements than are kept: every one still answers.
  for (int i = 0; i < 200; ++i) {
    // Each text is a statement of its own, and the answer i shows that no kept statement is served
    // for a different text.
    db.CmdParams("SELECT " + std::to_string(i), {});
    ASSERT_TRUE(db.More());
    EXPECT_EQ(db.Get(0), std::to_string(i));
  }
  // Open statements can keep an SQLite connection from closing, so the kept ones must be released
  // first. The reopened file still has its one row.
  db.Close();
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 1);
}

TEST_F(CppSQLite3DBTest, TableExistsBindsTheName) {
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open(path_.c_str(), ""));
  db.CmdParams("CREATE TABLE \"it's odd\"(a); CREATE TABLE People(a)", {});
  // Pasted into quoted SQL, the apostrophe would end the literal early; the name with OR below
  // would make the condition true for any table.
  EXPECT_TRUE(db.TableExists("it's odd"));
  EXPECT_TRUE(db.TableExists("PEOPLE"));
  EXPECT_FALSE(db.TableExists("x' OR '1'='1"));
  EXPECT_FALSE(db.TableExists(""));
}

}  // namespace
