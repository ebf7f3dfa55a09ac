// The people file: its exact form, values that come back exactly, older files, damaged files, and
// an import that is all or nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/PeopleExportFile.h"
#include "tests/core/people/PeopleDbFixture.h"
#include "util/VqHelp.h"

namespace {

class PeopleFileTest : public PeopleDbTest {
 protected:
  void SetUp() override {
    PeopleDbTest::SetUp();
    // A failed assertion here makes gtest skip the test body, so no test runs on a list that was
    // not loaded.
    ASSERT_EQ(list_.LoadPeople(), 1);
  }
  std::wstring File(const char* name) { return platform::Utf8ToWide(temp_.File(name)); }
  // Binary mode keeps the \r\n line ends as they are. The unnamed stream closes at the end of the
  // statement, so the file is complete before the next statement opens it.
  void Write(const char* name, const std::string& bytes) { std::ofstream(temp_.File(name), std::ios::binary) << bytes; }
  std::string Read(const char* name) {
    std::ifstream in(temp_.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  CPeopleList list_ = MakeList();
};

TEST_F(PeopleFileTest, TheFileHasItsExactForm) {
  ASSERT_EQ(list_.ExportPeople(File("empty.txt")), 1);
  EXPECT_EQ(Read("empty.txt"), std::string(kPeopleFileSignature) + "\r\n");
  // This fixes the marker's length at 36 characters plus the two of the line end; the offsets into
  // the good text in the damage test rest on it.
  EXPECT_EQ(Read("empty.txt").size(), 38u);
  PeopleInfo p;
  p.dGuid = VqHelp::CSTR2GUID("46DBC598-4970-4A94-BD82-AEE8C702E965");
  // Only the GUID is set, so the other fields show their defaults. One space follows the GUID and
  // two follow each later field, the last one too; an empty text is written as null.
  EXPECT_EQ(WritePersonLine(p),
            "46DBC598-4970-4A94-BD82-AEE8C702E965 null  null  0  0  000-1.png  null  null  null  null  -8  -1  -1  "
            "-1  -1  0  0  -1  -1  -1  -1  -1  -1  -1  -1  null  null  -1  0  ");
}

TEST_F(PeopleFileTest, AwkwardTextsComeBackExactly) {
  PeopleInfo p = Person(L"");
  // A title that really reads null must not come back empty, although null is also how an empty
  // text is written.
  p.sPersonTitle = "null";
  p.sBirthplace = platform::WideToGbk(L"北京 朝阳\t区 淺癨 50%");
  // If the percent sign were written as it is and the reader decoded escapes, %41 would come back
  // as A.
  p.sSaveUserInput = std::string(300, 'x') + "%41";
  p.sLlHour = platform::WideToGbk(L"子");
  p.iLongitude = -123456;
  std::vector<PeopleInfo> read;
  PeopleInfoList list;
  list.vecPeople.push_back(MakePeopleInfoOpt(p));
  ASSERT_TRUE(ReadPeopleFileText(WritePeopleFileText(list), read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], p);
  // Files of the older form: raw texts and grouped thousands still read.
  const std::string older = std::string(kPeopleFileSignature) + "\r\n" + VqHelp::GUID2CSTR(p.dGuid) +
                            " Name  null  1  0  000-1.png  M  null  E  N  -8  1,234  -1  -1  -1  0  0  1,985  6  15  "
                            "-1  -1  -1  -1  -1  null  null  7  0  \r\n";
  read.clear();
  ASSERT_TRUE(ReadPeopleFileText(older, read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].sPersonName, "Name");
  EXPECT_EQ(read[0].sPersonTitle, "");
  EXPECT_TRUE(read[0].bIsHost);
  // The comma has to be skipped, not taken as the end of the number: 1,234 reads as 1234, not 1.
  EXPECT_EQ(read[0].iLongitude, 1234);
  EXPECT_EQ(read[0].iYear, 1985);
}

TEST_F(PeopleFileTest, DamagedFilesKeepWhatCameBeforeTheDamage) {
  PeopleInfoList list;
  for (const wchar_t* name : {L"一", L"二", L"三"}) list.vecPeople.push_back(MakePeopleInfoOpt(Person(name)));
  const std::string good = WritePeopleFileText(list);
  struct Case {
    const char* what;
    std::string text;
    bool isPeopleFile;
    std::size_t persons;
  };
  const std::string marker = kPeopleFileSignature;
  // A true result says only that the marker was accepted; the count tells how far the reading got.
  // The marker's line end stands at 36, so a search from 40 starts inside the first person's line
  // and finds that line's end. The third case thus keeps the first person whole and only 60
  // characters of the second: its GUID and a few fields.
  const Case cases[] = {
      {"whole", good, true, 3},
      {"cut inside the third person", good.substr(0, good.size() - 40), true, 2},
      {"a field missing in the second", good.substr(0, good.find("\r\n", 40)) + "\r\n" +
                                            good.substr(good.find("\r\n", 40) + 2, 60) + "\r\n",
       true, 1},
      {"a number that is no number", marker + "\r\n" + good.substr(40, 120) + "abc" + good.substr(163), true, 0},
      {"a null GUID ends the persons", marker + "\r\n null  null  0  0", true, 0},
      {"another marker", "46DBC598-4970-4a94-BD82-AEE8C702E966\r\n", false, 0},
      {"marker run into other characters", marker + "x\r\n", false, 0},
      {"empty", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PeopleInfo> read;
    EXPECT_EQ(ReadPeopleFileText(c.text, read), c.isPeopleFile);
    EXPECT_EQ(read.size(), c.persons);
  }
  Write("bad.txt", "46DBC598-4970-4a94-BD82-AEE8C702E966\r\n");
  EXPECT_EQ(list_.ImportPeople(File("bad.txt")), 0);
  EXPECT_EQ(list_.ImportPeople(File("missing.txt")), 0);
}

TEST_F(PeopleFileTest, ImportMergesByGuidOnce) {
  PeopleInfo a = Person(L"甲", true);
  PeopleInfo b = Person(L"乙");
  list_.AddPerson(a);
  list_.AddPerson(b);
  ASSERT_EQ(list_.ExportPeople(File("mine.txt")), 1);
  ASSERT_EQ(list_.ImportPeople(File("mine.txt")), 1);  // its own file changes nothing
  EXPECT_EQ(One("SELECT COUNT(*) FROM PEOPLE_LIST"), "2");
  // A new host, a changed person, and one new GUID twice.
  PeopleInfoList file;
  PeopleInfo changed = b;
  changed.sPersonName = "changed";
  PeopleInfo host = Person(L"新主人", true);
  PeopleInfo twice = Person(L"两次");
  PeopleInfo twiceAgain = twice;
  twiceAgain.sPersonTitle = "second";
  for (const PeopleInfo& p : {changed, host, twice, twiceAgain}) file.vecPeople.push_back(MakePeopleInfoOpt(p));
  Write("other.txt", WritePeopleFileText(file));
  ASSERT_EQ(list_.ImportPeople(File("other.txt")), 1);
  // Of the two persons already there, one is updated in its row; the host adds a row and the
  // doubled GUID adds just one more: 2 + 1 + 1 = 4.
  EXPECT_EQ(One("SELECT COUNT(*) FROM PEOPLE_LIST"), "4");
  EXPECT_EQ(One("SELECT COUNT(*) FROM PEOPLE_LIST WHERE bIsHost = 1"), "1");
  const PeopleInfoList people = list_.Snapshot();
  int hosts = 0;
  for (const auto& r : people.vecPeople) hosts += r.bIsHost;
  EXPECT_EQ(hosts, 1);
  ASSERT_GE(people.iHostIndex, 0);
  EXPECT_EQ(people.vecPeople[people.iHostIndex].dGuid, host.dGuid);
  PeopleInfo read;
  ASSERT_EQ(list_.GetPersonByGuid(twice.dGuid, read), 1);
  // When two entries share a GUID, the later one in the file wins.
  EXPECT_EQ(read.sPersonTitle, "second");
  ASSERT_EQ(list_.GetPersonByGuid(b.dGuid, read), 1);
  EXPECT_EQ(read.sPersonName, "changed");
}

TEST_F(PeopleFileTest, AFailedImportMergesNothing) {
  PeopleInfo a = Person(L"甲");
  list_.AddPerson(a);
  PeopleInfoList file;
  // Two good persons stand before the refused one, so an import that writes in file order has rows
  // to take back when it fails.
  for (const wchar_t* name : {L"一", L"二", L"BAD", L"三"}) file.vecPeople.push_back(MakePeopleInfoOpt(Person(name)));
  Write("file.txt", WritePeopleFileText(file));
  ASSERT_TRUE(db_.Exec("CREATE TRIGGER refuse BEFORE INSERT ON PEOPLE_LIST WHEN NEW.sPersonName = 'BAD' BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_EQ(list_.ImportPeople(File("file.txt")), 0);
  EXPECT_EQ(One("SELECT COUNT(*) FROM PEOPLE_LIST"), "1");
  EXPECT_EQ(list_.Snapshot().vecPeople.size(), 1u);
}

// A process killed while it imports leaves the old list or the new one, never a mix.
TEST_F(PeopleFileTest, AKilledImportLeavesTheOldOrTheNewList) {
  PeopleInfoList file;
  for (int i = 0; i < 300; ++i) file.vecPeople.push_back(MakePeopleInfoOpt(Person(L"人" + std::to_wstring(i))));
  Write("many.txt", WritePeopleFileText(file));
  // An open SQLite connection must not be carried across fork, so the parent closes its own and
  // each child opens a new one.
  db_.Close();
  for (int delayMs : {5, 40, 150}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SqliteDbAccess db;
      db.Open(temp_.File("mybook.db"), "", "");
      CPeopleList list(CPeopleList::Services{[&db] { return static_cast<IDbAccess*>(&db); }, {}, {}});
      list.LoadPeople();
      list.ImportPeople(File("many.txt"));
      // _exit skips destructors and exit handlers, and keeps the child from running on into the
      // parent's checks and the remaining tests.
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    kill(child, SIGKILL);
    // Once the child is reaped its file locks are gone, so the database can be opened again. A
    // child that finished before the kill is collected here too.
    waitpid(child, nullptr, 0);
    SqliteDbAccess check;
    ASSERT_TRUE(check.Open(temp_.File("mybook.db"), "", ""));
    DbRows rows;
    ASSERT_TRUE(check.Query("SELECT COUNT(*) FROM PEOPLE_LIST", {}, rows));
    const std::string count = rows[0][0];
    EXPECT_TRUE(count == "0" || count == "300") << count;
    if (count == "300") {
      // The next round needs an empty table: with the same 300 GUIDs already stored, the count
      // would be 300 whether or not the killed import had finished.
      ASSERT_TRUE(check.Exec("DELETE FROM PEOPLE_LIST"));
    }
  }
}

}  // namespace
