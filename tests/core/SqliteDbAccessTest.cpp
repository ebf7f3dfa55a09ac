/*
 * Runs the SQLite accessor against real database files in a temporary folder. Statements and
 * values go in as GBK text, are stored as UTF-8 and come back as GBK strings, whatever type the
 * column holds. Most tests write through Exec, read back through Query and ask the engine itself,
 * with typeof, hex or count, what was stored. The rest cover the accessor's states: closed,
 * reopened, inside nested transactions and shared by threads.
 */
#include "core/SqliteDbAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/TempFolder.h"

namespace {

class SqliteDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(folder_.File("t.db"), "", ""));
    // Columns a and b have no declared type, so SQLite keeps each value in the type it was bound
    // with. A typed column could convert it and hide a wrong binding.
    ASSERT_TRUE(db_.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, a, b)"));
  }

  // Gives the single value of a query. Any other shape comes back as a text such as "<0 rows>",
  // which matches no expected value and shows up in the failure message.
  std::string One(const std::string& sql, const DbParams& params = {}) {
    DbRows rows;
    EXPECT_TRUE(db_.Query(sql, params, rows));
    return rows.size() == 1 && rows[0].size() == 1 ? rows[0][0] : "<" + std::to_string(rows.size()) + " rows>";
  }

  TempFolder folder_;
  SqliteDbAccess db_;
};

TEST_F(SqliteDbAccessTest, EveryValueTypeIsBoundAsItsType) {
  struct Case {
    DbValue value;
    const char* type;
    const char* text;
  };
  // "12" must stay text although it looks like a number. 9007199254740993 is 2^53 + 1, which a
  // double cannot hold, so a detour through floating point would change its last digit.
  const Case cases[] = {
      {DbValue("plain"), "text", "plain"},
      {DbValue(std::string()), "text", ""},
      {DbValue("it's \"quoted\"; DROP TABLE t; --"), "text", "it's \"quoted\"; DROP TABLE t; --"},
      {DbValue("100%_like"), "text", "100%_like"},
      {DbValue("12"), "text", "12"},
      {DbValue(42), "integer", "42"},
      {DbValue(-7), "integer", "-7"},
      {DbValue(std::int64_t{9007199254740993}), "integer", "9007199254740993"},
      {DbValue(2.25), "real", "2.25"},
      {DbValue(-0.5), "real", "-0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Two statements in one call: the DELETE has no placeholder, so the value goes to the INSERT.
    ASSERT_TRUE(db_.Exec("DELETE FROM t; INSERT INTO t(a) VALUES(?)", {c.value}));
    EXPECT_EQ(One("SELECT typeof(a) FROM t"), c.type);
    EXPECT_EQ(One("SELECT a FROM t"), c.text);
    // Without a column type SQLite does not treat the text '12' and the number 12 as equal, so a
    // match shows that the value is bound the same way in a comparison.
    EXPECT_EQ(One("SELECT count(*) FROM t WHERE a = ?", {c.value}), "1");
  }
  EXPECT_TRUE(db_.TableExists("t"));
}

TEST_F(SqliteDbAccessTest, GbkTextsRoundTripAndAreStoredAsUtf8) {
  // In the third from last position of "a\x81\x40z" stands a double-byte character whose second
  // byte is also the ASCII code of @, so the text must be converted by characters, not byte by
  // byte.
  const std::string texts[] = {"张三", "乙丑年 正月初一", "鍾離", "a\x81\x40z", "€"};
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(db_.Exec("DELETE FROM t; INSERT INTO t(a, b) VALUES(?, '甲子')", {text}));
    EXPECT_EQ(One("SELECT a FROM t"), text);
    // The literal inside the SQL is converted like the bound value; otherwise this comparison
    // would find no row.
    EXPECT_EQ(One("SELECT a FROM t WHERE b = '甲子'"), text);
  }
  // The file holds UTF-8: "张三" is 6 bytes there, 4 in GBK.
  ASSERT_TRUE(db_.Exec("DELETE FROM t; INSERT INTO t(a) VALUES(?)", {"张三"}));
  EXPECT_EQ(One("SELECT length(CAST(a AS BLOB)) FROM t"), "6");
  EXPECT_EQ(One("SELECT hex(a) FROM t"), "E5BCA0E4B889");
}

TEST_F(SqliteDbAccessTest, QueryAppendsRowsAndReadsNullAsEmpty) {
  ASSERT_TRUE(db_.Exec("INSERT INTO t(a, b) VALUES(1, NULL), (2, 'x')"));
  // A row already in the list shows that Query appends and does not clear.
  DbRows rows = {{"kept"}};
  ASSERT_TRUE(db_.Query("SELECT a, b FROM t ORDER BY a", {}, rows));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], DbRow{"kept"});
  // A NULL reads as the empty string, so a caller cannot tell the two apart from the row alone.
  EXPECT_EQ(rows[1], (DbRow{"1", ""}));
  EXPECT_EQ(rows[2], (DbRow{"2", "x"}));

  EXPECT_TRUE(db_.Query("SELECT a FROM t WHERE a > 5", {}, rows));
  EXPECT_EQ(rows.size(), 3u);
  // False here means that the statement yields no columns. A SELECT that finds nothing, as above,
  // is a success.
  EXPECT_FALSE(db_.Query("UPDATE t SET b = 'y'", {}, rows));
  EXPECT_EQ(One("SELECT count(*) FROM t WHERE b = 'y'"), "2");  // it ran all the same
  EXPECT_FALSE(db_.Query("SELECT nosuchcolumn FROM t", {}, rows));
  EXPECT_EQ(rows.size(), 3u);
  db_.FreeRows(rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(SqliteDbAccessTest, PercentSignsReachTheEngineUnchanged) {
  ASSERT_TRUE(db_.Exec("INSERT INTO t(a) VALUES('50%'), ('5x'), ('%s%d')"));
  EXPECT_EQ(One("SELECT count(*) FROM t WHERE a LIKE '5%'"), "2");
  // The engine sees \%%, an escaped percent sign followed by a wildcard, so the one value that
  // starts with a percent sign matches.
  EXPECT_EQ(One("SELECT a FROM t WHERE a LIKE '\\%%' ESCAPE '\\'"), "%s%d");
  EXPECT_TRUE(db_.HasRows("SELECT 1 FROM t WHERE a = '%s%d'"));
  EXPECT_FALSE(db_.HasRows("SELECT 1 FROM t WHERE a = '%%'"));
}

TEST_F(SqliteDbAccessTest, TableExistsWithOddNames) {
  ASSERT_TRUE(db_.Exec("CREATE TABLE \"it's\"(x); CREATE TABLE \"a b\"(x); CREATE TABLE 人员(x); "
                       "CREATE TABLE \"%s\"(x)"));
  struct Case {
    const char* name;
    bool exists;
  };
  // Names are matched as plain text, quotes and percent signs included, but "T" finds t because
  // case is ignored. A part of a name, such as the first character of 人员, does not match.
  const Case cases[] = {
      {"it's", true},   {"a b", true}, {"人员", true},       {"%s", true},  {"T", true},
      {"t'--", false},  {"", false},   {"' OR 1=1 --", false}, {"sqlite_master", false},
      {"人", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(db_.TableExists(c.name), c.exists);
  }
}

TEST_F(SqliteDbAccessTest, AClosedAccessorAnswersFalse) {
  SqliteDbAccess closed;
  DbRows rows;
  const std::pair<const char*, std::function<bool()>> calls[] = {
      {"HasRows", [&] { return closed.HasRows("SELECT 1"); }},
      {"TableExists", [&] { return closed.TableExists("t"); }},
      {"Exec", [&] { return closed.Exec("CREATE TABLE z(a)"); }},
      {"Query", [&] { return closed.Query("SELECT 1", {}, rows); }},
      {"BeginTransaction", [&] { return closed.BeginTransaction() != 0; }},
      {"Commit", [&] { return closed.Commit() != 0; }},
      {"Rollback", [&] { return closed.Rollback() != 0; }},
  };
  // The first round uses an accessor that was never opened, the second one that was opened and
  // closed again; both must answer alike.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, call] : calls) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(call());
    }
    EXPECT_EQ(closed.LastRowId(), 0);
    EXPECT_TRUE(rows.empty());
    ASSERT_TRUE(closed.Open(folder_.File("c.db"), "", ""));
    closed.Close();
  }
}

TEST_F(SqliteDbAccessTest, OpenTwiceKeepsTheFirstFileAndFailedOpensMayBeRetried) {
  // A second Open reports success but changes nothing: the table made in the first file is still
  // visible.
  EXPECT_TRUE(db_.Open(folder_.File("other.db"), "", ""));
  EXPECT_TRUE(db_.TableExists("t"));

  SqliteDbAccess later;
  const std::string path = folder_.File("later/x.db");
  // SQLite creates a missing file but not a missing folder, so this open fails until the folder is
  // made below.
  EXPECT_FALSE(later.Open(path, "", ""));
  EXPECT_FALSE(later.IsOpen());
  std::filesystem::create_directories(folder_.Path() / "later");
  EXPECT_TRUE(later.Open(path, "", "key"));
  EXPECT_TRUE(later.Exec("CREATE TABLE n(a)"));
  later.Close();
  EXPECT_FALSE(later.IsOpen());
  EXPECT_FALSE(later.Exec("CREATE TABLE m(a)"));
}

TEST_F(SqliteDbAccessTest, LastRowIdIsTheInsertedRow) {
  ASSERT_TRUE(db_.Exec("INSERT INTO t(id, a) VALUES(41, 'x')"));
  ASSERT_TRUE(db_.Exec("INSERT INTO t(a) VALUES(?)", {"y"}));
  // The second insert gives no id, so SQLite takes the largest one plus one: 41 + 1.
  EXPECT_EQ(db_.LastRowId(), 42);
}

TEST_F(SqliteDbAccessTest, NestedTransactions) {
  struct Case {
    const char* name;
    bool innerCommits;
    bool outerCommits;
    const char* kept;  // values of a that survive
  };
  // An inner rollback undoes just the inner work, while an outer rollback also undoes what the
  // inner level committed.
  const Case cases[] = {
      {"inner rollback, outer commit", false, true, "outer"},
      {"inner commit, outer commit", true, true, "inner,outer"},
      {"inner commit, outer rollback", true, false, ""},
      {"inner rollback, outer rollback", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db_.Exec("DELETE FROM t"));
    ASSERT_EQ(db_.BeginTransaction(), 1);
    ASSERT_TRUE(db_.Exec("INSERT INTO t(a) VALUES('outer')"));
    ASSERT_EQ(db_.BeginTransaction(), 1);
    ASSERT_TRUE(db_.Exec("INSERT INTO t(a) VALUES('inner')"));
    EXPECT_EQ(c.innerCommits ? db_.Commit() : db_.Rollback(), 1);
    EXPECT_EQ(c.outerCommits ? db_.Commit() : db_.Rollback(), 1);
    // The inner SELECT fixes the order, so "inner" comes before "outer". Over no rows group_concat
    // gives NULL, which ifnull turns into the empty string.
    EXPECT_EQ(One("SELECT ifnull(group_concat(a, ','), '') FROM (SELECT a FROM t ORDER BY a)"), c.kept);
  }
  // With no transaction open, both calls answer 0.
  EXPECT_EQ(db_.Commit(), 0);
  EXPECT_EQ(db_.Rollback(), 0);
}

TEST_F(SqliteDbAccessTest, CommittedWorkIsInTheFile) {
  ASSERT_EQ(db_.BeginTransaction(), 1);
  ASSERT_TRUE(db_.Exec("INSERT INTO t(a) VALUES('kept')"));
  ASSERT_EQ(db_.Commit(), 1);
  ASSERT_EQ(db_.BeginTransaction(), 1);
  ASSERT_TRUE(db_.Exec("INSERT INTO t(a) VALUES('dropped')"));
  db_.Close();  // closing with a transaction open drops it

  SqliteDbAccess again;
  ASSERT_TRUE(again.Open(folder_.File("t.db"), "", ""));
  DbRows rows;
  ASSERT_TRUE(again.Query("SELECT a FROM t", {}, rows));
  EXPECT_EQ(rows, (DbRows{{"kept"}}));
}

TEST_F(SqliteDbAccessTest, ThreadsShareOneAccessor) {
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([this, k] {
      for (int i = 0; i < 50; ++i) {
        // Each thread writes its own number into a, so its query counts its own rows alone: i + 1
        // after insert number i, whatever the other threads do meanwhile.
        EXPECT_TRUE(db_.Exec("INSERT INTO t(a, b) VALUES(?, ?)", {k, i}));
        DbRows rows;
        EXPECT_TRUE(db_.Query("SELECT a, b FROM t WHERE a = ?", {k}, rows));
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(i + 1));
      }
    });
  }
  for (auto& t : threads) t.join();
  // Four threads with 50 inserts each make 200; a lost insert would show here.
  EXPECT_EQ(One("SELECT count(*) FROM t"), "200");
}

}  // namespace
