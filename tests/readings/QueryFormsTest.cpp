// The condition forms of the accessors' queries, run on a real table, and the integer-column rule.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "readings/db/QueryForms.h"

namespace {

using namespace readings_test;
using namespace query_forms;

// Builds a five-row table in a temporary database and filters it with the condition strings and
// patterns of the query helpers, so that each form is judged by the rows SQLite returns. SetUp
// fills the table before each test; Names then puts a condition into a WHERE clause, binds its
// parameters and returns the matching names in insertion order. The integer rule at the end needs
// no table.
class QueryFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(temp_.File("forms.db"), "", ""));
    ASSERT_TRUE(db_.Exec(
        "CREATE TABLE t (name TEXT, cond TEXT);"
        "INSERT INTO t VALUES ('any-null', NULL), ('any-empty', ''), ('zi', '子'), ('zichou', '子丑'),"
        " ('ab', 'ab')"));
  }
  std::vector<std::string> Names(const std::string& condition, const DbParams& params) {
    DbRows rows;
    EXPECT_TRUE(db_.Query("SELECT name FROM t WHERE " + condition + " ORDER BY rowid", params, rows));
    std::vector<std::string> names;
    for (const DbRow& row : rows) names.push_back(row[0]);
    return names;
  }

  TempFolder temp_;
  SqliteDbAccess db_;
};

TEST_F(QueryFormsTest, OptionalConditionMatchesEmptyAndNullColumns) {
  EXPECT_EQ(Names(OptionalEquals("cond"), {"子"}), (std::vector<std::string>{"any-null", "any-empty", "zi"}));
  EXPECT_EQ(Names(OptionalEquals("cond"), {"午"}), (std::vector<std::string>{"any-null", "any-empty"}));
}

TEST_F(QueryFormsTest, PrefixConditionMatchesColumnsThatBeginTheValue) {
  EXPECT_EQ(Names(PrefixOf("cond"), {"子丑寅"}),
            (std::vector<std::string>{"any-null", "any-empty", "zi", "zichou"}));
  // A column longer than the value cannot begin it: 子丑 is left out here, though it matched 子丑寅
  // above.
  EXPECT_EQ(Names(PrefixOf("cond"), {"子"}), (std::vector<std::string>{"any-null", "any-empty", "zi"}));
  EXPECT_EQ(Names(PrefixOf("cond"), {"丑"}), (std::vector<std::string>{"any-null", "any-empty"}));
}

TEST_F(QueryFormsTest, ContainsMatchKeepsWildcardsAndFoldsAsciiCase) {
  EXPECT_EQ(Names("cond LIKE ?", {ContainsPattern("丑")}), std::vector<std::string>{"zichou"});
  EXPECT_EQ(Names("cond LIKE ?", {ContainsPattern("AB")}), std::vector<std::string>{"ab"});
  // The underscore still stands for one character, so the empty column fails, and NULL LIKE
  // anything is NULL, not true.
  EXPECT_EQ(Names("cond LIKE ?", {ContainsPattern("_")}), (std::vector<std::string>{"zi", "zichou", "ab"}));
  EXPECT_EQ(Names("cond LIKE ?", {ContainsPattern("'")}), std::vector<std::string>{});
}

TEST(QueryForms, IntegerColumnsReadByTheirLeadingDigits) {
  // A sign counts only directly before a digit, so "- 4" gives 0; reading stops at the first other
  // character, so "1.9" gives 1.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"42", 42}, {"  7x", 7}, {"-3", -3}, {"+5", 5}, {"", 0}, {"abc", 0}, {"1.9", 1}, {"- 4", 0}};
  for (const auto& c : cases) EXPECT_EQ(ColumnInt(c.text), c.value) << c.text;
}

}  // namespace
