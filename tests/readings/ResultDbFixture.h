#pragma once
// Result databases for the readings' tests: a small CustomResult.db made in a temporary folder from
// the shipped schema with rows a test writes itself, the shipped database as the build made it, and
// a database hand-out service over such files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "core/IDbAccessMgr.h"
#include "core/SqliteDbAccess.h"
#include "core/TempFolder.h"
#include "platform/base/CodePage.h"

namespace readings_test {

namespace fs = std::filesystem;

inline fs::path ShippedCustomResultDb() { return ALMANAC_SHIPPED_CUSTOM_RESULT; }

// Runs a UTF-8 SQL file of the data folder on db (statements are GBK at the accessor).
inline void RunSqlFile(IDbAccess& db, const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_TRUE(db.Exec(platform::Utf8ToGbk(text.str()))) << file;
}

// An empty CustomResult.db with the shipped schema, open for the test to fill.
class FixtureDb {
 public:
  explicit FixtureDb(const fs::path& file) {
    fs::remove(file);
    EXPECT_TRUE(db_.Open(file.string(), "", ""));
    // A scratch file: no need to wait for the disk after every row.
    EXPECT_TRUE(db_.Exec("PRAGMA synchronous = OFF"));
    RunSqlFile(db_, fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data/CustomResult.db/10-schema.sql");
  }

  SqliteDbAccess& Db() { return db_; }

  // One day row: keys, then appropriate/avoid (also used for the Xd and Order columns unless given).
  void AddDay(const std::string& monthDz, const std::string& month, const std::string& dayGZ,
              const std::string& yi, const std::string& ji, const std::string& yiXd = "",
              const std::string& jiXd = "", const std::string& yiOrder = "",
              const std::string& jiOrder = "") {
    const int code = ++codes_;
    ASSERT_TRUE(db_.Exec("INSERT INTO advices VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {code, monthDz, month, dayGZ, "胎" + dayGZ, "吉神" + dayGZ, "凶神" + dayGZ,
                          "纳音" + dayGZ, "值神" + dayGZ}));
    ASSERT_TRUE(db_.Exec("INSERT INTO advice VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {code, yi, ji, yiXd, jiXd, yiOrder, jiOrder}));
  }
  void AddTerm(const std::string& classic, const std::string& modern, int common) {
    ASSERT_TRUE(db_.Exec(
        "INSERT INTO HuangDaoJiRi (sDetailOriginalName, sDetailModernName, iCommonUse) VALUES (?, ?, ?)",
        {classic, modern, common}));
  }

 private:
  SqliteDbAccess db_;
  int codes_ = 0;
};

// An empty result database with the shipped schema of data/sql/data/<name>/10-schema.sql, open for
// the test to fill with the rows it needs.
class SchemaDb {
 public:
  SchemaDb(const fs::path& file, const std::string& name) {
    fs::remove(file);
    EXPECT_TRUE(db_.Open(file.string(), "", ""));
    EXPECT_TRUE(db_.Exec("PRAGMA synchronous = OFF"));
    RunSqlFile(db_, fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data" / name / "10-schema.sql");
  }
  SqliteDbAccess& Db() { return db_; }
  void Exec(const std::string& sql, const DbParams& params = {}) { ASSERT_TRUE(db_.Exec(sql, params)) << sql; }

 private:
  SqliteDbAccess db_;
};

// A shipped result database as the build made it in the program folder.
inline fs::path ShippedResultDb(const std::string& name) {
  return fs::path(ALMANAC_SHIPPED_CUSTOM_RESULT).parent_path() / name;
}

// A test over a shipped result database, read through its accessor.
template <typename Accessor>
class ShippedResultDbTest : public ::testing::Test {
 protected:
  explicit ShippedResultDbTest(std::string name) : name_(std::move(name)) {}
  void SetUp() override {
    ASSERT_TRUE(db_.Open(ShippedResultDb(name_).string(), "", ""));
    ASSERT_TRUE(access_.Init(&db_));
  }
  std::string name_;
  SqliteDbAccess db_;
  Accessor access_;
};

// Hands out one database per type, opened on the file given for it; a type without a file is
// refused (0, null).
class DbShelf : public IDbAccessMgr {
 public:
  void Put(int type, const fs::path& file) {
    auto db = std::make_unique<SqliteDbAccess>();
    opened_[type] = db->Open(file.string(), "", "");
    dbs_[type] = std::move(db);
  }
  int GetDbAccess(int type, IDbAccess** out) override {
    ++requests;
    auto found = dbs_.find(type);
    if (found == dbs_.end()) {
      *out = nullptr;
      return 0;
    }
    *out = found->second.get();
    return opened_[type] ? 1 : 0;
  }
  IDbAccess* Db(int type) { return dbs_.at(type).get(); }

  int requests = 0;

 private:
  std::map<int, std::unique_ptr<SqliteDbAccess>> dbs_;
  std::map<int, bool> opened_;
};

}  // namespace readings_test
