/*
 * Pins down the person record: the exact JSON it writes, which fields decide equality, and how the
 * person's own data stays apart from the state fields that PeopleInfoOpt adds. PersonExample
 * builds the same filled-in record afresh on each call, and the tests compare with it, change a
 * copy of it or copy it into a PeopleInfoOpt. The last test turns to the list type, which finds
 * its host through an index and has to cope with an index that points nowhere.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/commands/PeopleInfoOpt.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// The last eight bytes do not stay together in the text form: the first two make the fourth group
// and the other six the fifth, so 01 23 45 67 89 AB CD EF ends up as 0123-456789ABCDEF.
constexpr GUID kGuid = {0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// Gives each field a value that differs from its default, so a field lost in writing, copying or
// comparing shows up as a difference. Keep that property when a field is added or a value changed.
PeopleInfo PersonExample() {
  PeopleInfo p;
  p.ipeopleId = 7;
  p.iGroupId = 2;
  p.dGuid = kGuid;
  p.sPersonName = "张-三";
  p.sPersonTitle = kAwkward;
  p.bIsHost = true;
  p.bIsZeRurid = true;
  p.sHeadImg = "001-1.png";
  p.sSex = "男";
  p.sBirthplace = "北京 北京";
  p.sTimeZone = "E";
  p.sWdZone = "N";
  p.iTimeZone = 8;
  p.iLongitude = 116;
  p.iLongitude_ex = 28;
  p.iLatitude = 39;
  p.iLatitude_ex = 54;
  p.iDifRealTime = -840;
  p.bLeap = true;
  p.iYear = 1980;
  p.iMonth = 2;
  p.iDay = 29;
  p.iHour = 23;
  p.iMinute = 5;
  p.iLlYear = 1980;
  p.iLlMonth = 1;
  p.iLlDay = 14;
  p.sLlHour = "子";
  p.sSaveUserInput = "1980-2-29-23-5";
  return p;
}

// An unset date part or coordinate is written as -1, not 0 and not left out. The odd ones out are
// iTimeZone, which starts at -8, and iDifRealTime and iGroupId, which start at 0.
TEST(PeopleInfo, DefaultAsWritten) {
  EXPECT_EQ(PeopleInfo().GetType(), 0);
  EXPECT_EQ(PeopleInfoOpt().GetType(), 0);
  EXPECT_EQ(Text(PeopleInfo()),
            R"({"bIsHost":false,"bLeap":false,"dGuid":"","iDay":-1,"iDifRealTime":0,"iGroupId":0,"iHour":-1,)"
            R"("iLatitude":-1,"iLatitude_ex":-1,"iLlDay":-1,"iLlMonth":-1,"iLlYear":-1,"iLongitude":-1,)"
            R"("iLongitude_ex":-1,"iMinute":-1,"iMonth":-1,"iTimeZone":-8,"iVerType":false,"iYear":-1,)"
            R"("ipeopleId":-1,"sBirthplace":"","sHeadPor":"000-1.png","sLlHour":"","sPersonName":"",)"
            R"("sPersonTitle":"","sSaveUserInput":"","sSex":"","sTimeZone":"","sWdZone":""})");
}

TEST(PeopleInfo, FullRecordAsWritten) {
  // Two members are written under names other than their own: sHeadImg appears as sHeadPor, and
  // bIsZeRurid as iVerType, which is a boolean in the text despite its prefix. The keys come out
  // in sorted order, so the order in which the struct declares its members has no effect on the
  // text.
  const std::string expected =
      R"({"bIsHost":true,"bLeap":true,"dGuid":"0123ABCD-4567-89EF-0123-456789ABCDEF","iDay":29,"iDifRealTime":-840,)"
      R"("iGroupId":2,"iHour":23,"iLatitude":39,"iLatitude_ex":54,"iLlDay":14,"iLlMonth":1,"iLlYear":1980,)"
      R"("iLongitude":116,"iLongitude_ex":28,"iMinute":5,"iMonth":2,"iTimeZone":8,"iVerType":true,"iYear":1980,)"
      R"("ipeopleId":7,"sBirthplace":"北京 北京","sHeadPor":"001-1.png","sLlHour":"子","sPersonName":"张-三",)"
      R"("sPersonTitle":)" + kAwkwardQuoted + R"(,"sSaveUserInput":"1980-2-29-23-5","sSex":"男","sTimeZone":"E",)"
      R"("sWdZone":"N"})";
  EXPECT_EQ(Text(PersonExample()), expected);
  // The state fields of a PeopleInfoOpt are not part of its JSON form.
  PeopleInfoOpt opt = MakePeopleInfoOpt(PersonExample());
  opt.iDataOpt = kPeopleDeleted;
  opt.iVersion = 9;
  EXPECT_EQ(Text(opt), expected);
}

TEST(PeopleInfo, FormatGuid) {
  // A GUID of zeros gives an empty text instead of a row of zeros, which is also how dGuid looks
  // in the JSON of a default record.
  EXPECT_EQ(FormatGuid(GUID{}), "");
  EXPECT_EQ(FormatGuid(kGuid), "0123ABCD-4567-89EF-0123-456789ABCDEF");
  // One set bit in the very last byte is enough to get the full form, and each group keeps its
  // leading zeros.
  const GUID small = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_EQ(FormatGuid(small), "00000000-0000-0000-0000-000000000001");
  const GUID full = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(FormatGuid(full), "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF");
}

// Each entry changes one field of a fresh copy, so a comparison that skips a field fails under
// that field's name. Nothing ties the table to the struct: a new person field needs its own entry
// here, with a value that differs from the one in PersonExample. For the last GUID byte, for
// instance, the change turns 0xEF into 0xEE.
TEST(PeopleInfo, EveryPersonFieldTakesPartInEquality) {
  const PeopleInfo base = PersonExample();
  EXPECT_EQ(base, base);
  EXPECT_EQ(PeopleInfo(base), base);
  const std::pair<const char*, std::function<void(PeopleInfo&)>> changes[] = {
      {"ipeopleId", [](PeopleInfo& p) { p.ipeopleId = 8; }},
      {"iGroupId", [](PeopleInfo& p) { p.iGroupId = 0; }},
      {"dGuid last byte", [](PeopleInfo& p) { p.dGuid.Data4[7] ^= 1; }},
      {"dGuid first part", [](PeopleInfo& p) { p.dGuid.Data1 = 0; }},
      {"sPersonName", [](PeopleInfo& p) { p.sPersonName += " "; }},
      {"sPersonTitle", [](PeopleInfo& p) { p.sPersonTitle.clear(); }},
      {"bIsHost", [](PeopleInfo& p) { p.bIsHost = false; }},
      {"bIsZeRurid", [](PeopleInfo& p) { p.bIsZeRurid = false; }},
      {"sHeadImg", [](PeopleInfo& p) { p.sHeadImg = "000-1.png"; }},
      {"sSex", [](PeopleInfo& p) { p.sSex = "女"; }},
      {"sBirthplace", [](PeopleInfo& p) { p.sBirthplace.clear(); }},
      {"sTimeZone", [](PeopleInfo& p) { p.sTimeZone = 'W'; }},
      {"sWdZone", [](PeopleInfo& p) { p.sWdZone = 'S'; }},
      {"iTimeZone", [](PeopleInfo& p) { p.iTimeZone = -8; }},
      {"iLongitude", [](PeopleInfo& p) { p.iLongitude = 0; }},
      {"iLongitude_ex", [](PeopleInfo& p) { p.iLongitude_ex = 0; }},
      {"iLatitude", [](PeopleInfo& p) { p.iLatitude = 0; }},
      {"iLatitude_ex", [](PeopleInfo& p) { p.iLatitude_ex = 0; }},
      {"iDifRealTime", [](PeopleInfo& p) { p.iDifRealTime = 0; }},
      {"bLeap", [](PeopleInfo& p) { p.bLeap = false; }},
      {"iYear", [](PeopleInfo& p) { p.iYear = -1; }},
      {"iMonth", [](PeopleInfo& p) { p.iMonth = -1; }},
      {"iDay", [](PeopleInfo& p) { p.iDay = -1; }},
      {"iHour", [](PeopleInfo& p) { p.iHour = -1; }},
      {"iMinute", [](PeopleInfo& p) { p.iMinute = -1; }},
      {"iLlYear", [](PeopleInfo& p) { p.iLlYear = -1; }},
      {"iLlMonth", [](PeopleInfo& p) { p.iLlMonth = -1; }},
      {"iLlDay", [](PeopleInfo& p) { p.iLlDay = -1; }},
      {"sLlHour", [](PeopleInfo& p) { p.sLlHour = "丑"; }},
      {"sSaveUserInput", [](PeopleInfo& p) { p.sSaveUserInput.clear(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    PeopleInfo other = base;
    change(other);
    // Both operators are asked, because EXPECT_NE uses != and the next line uses ==, and the two
    // have to agree.
    EXPECT_NE(other, base);
    EXPECT_FALSE(other == base);
  }
}

TEST(PeopleInfo, StateFieldsTakeNoPartInEquality) {
  PeopleInfoOpt a = MakePeopleInfoOpt(PersonExample());
  PeopleInfoOpt b = a;
  // All five state fields of b move away from their starting values, and the two records must
  // still count as equal. The same rule lets a PeopleInfoOpt be compared with a plain PeopleInfo
  // below.
  b.iDataOpt = kPeopleChanged;
  b.iVersion = 3;
  b.iSynchronize = 1;
  b.iOrigin = kOriginDatabase;
  b.iPendingOp = kPendingDelete;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, PersonExample());
}

TEST(PeopleInfo, MakePeopleInfoOptCopiesThePersonAsJustBuilt) {
  const PeopleInfoOpt opt = MakePeopleInfoOpt(PersonExample());
  EXPECT_EQ(static_cast<const PeopleInfo&>(opt), PersonExample());
  EXPECT_EQ(opt.iDataOpt, 0);
  EXPECT_EQ(opt.iVersion, 0);
  EXPECT_EQ(opt.iSynchronize, 0);
  // The starting origin and pending operation are not zero like the other three state fields. They
  // are given as plain numbers, so renumbering the constants behind them would show here.
  EXPECT_EQ(opt.iOrigin, 5);
  EXPECT_EQ(opt.iPendingOp, 3);
}

TEST(PeopleInfo, AssigningThroughThePersonKeepsTheState) {
  PeopleInfoOpt stored;
  stored.ipeopleId = 42;
  stored.iGroupId = 9;
  stored.iDataOpt = kPeopleDeleted;
  stored.iVersion = 4;
  stored.iSynchronize = 1;
  stored.iOrigin = kOriginDatabase;
  stored.iPendingOp = kPendingUpdate;

  PeopleInfoOpt assigned = stored;
  // Assigning through the base reference runs only PeopleInfo's assignment, so the state fields of
  // the derived object are left alone. The row key belongs to the person part and is therefore
  // overwritten, from 42 to 7.
  static_cast<PeopleInfo&>(assigned) = PersonExample();
  EXPECT_EQ(assigned, PersonExample());
  EXPECT_EQ(assigned.ipeopleId, 7);
  EXPECT_EQ(assigned.iDataOpt, kPeopleDeleted);
  EXPECT_EQ(assigned.iVersion, 4);
  EXPECT_EQ(assigned.iOrigin, kOriginDatabase);

  // New data for a stored record: the row key stays, the GUID and group follow the source.
  PeopleInfoOpt kept = stored;
  AssignPersonData(PersonExample(), kept);
  EXPECT_EQ(kept.ipeopleId, 42);
  EXPECT_EQ(FormatGuid(kept.dGuid), FormatGuid(kGuid));
  EXPECT_EQ(kept.iGroupId, 2);
  EXPECT_EQ(kept.sPersonTitle, kAwkward);
  EXPECT_EQ(kept.iDataOpt, kPeopleDeleted);
  EXPECT_EQ(kept.iVersion, 4);
  EXPECT_EQ(kept.iSynchronize, 1);
  EXPECT_EQ(kept.iPendingOp, kPendingUpdate);
  // AssignPersonData may differ from the plain assignment above in the key alone. Comparing with a
  // full example whose key is set to 42 covers the fields not checked one by one.
  PeopleInfo expected = PersonExample();
  expected.ipeopleId = 42;
  EXPECT_EQ(kept, expected);
}

TEST(PeopleInfoList, HostRecordOnlyInsideTheList) {
  PeopleInfoList list;
  EXPECT_TRUE(list.vecPeople.empty());
  EXPECT_EQ(list.iHostIndex, -1);
  EXPECT_EQ(list.iVersion, 0);
  EXPECT_EQ(list.HostRecord(), nullptr);
  list.vecPeople.push_back(MakePeopleInfoOpt(PeopleInfo()));
  list.vecPeople.push_back(MakePeopleInfoOpt(PersonExample()));
  // The addresses are taken after both records are in the vector, since a later push_back could
  // move the elements and leave the pointers dangling. The indexes sit on both sides of each
  // bound: with two records, 0 and 1 are found, while -1, -2 and 2 give null.
  const std::pair<int, const PeopleInfoOpt*> cases[] = {
      {-1, nullptr}, {0, &list.vecPeople[0]}, {1, &list.vecPeople[1]}, {2, nullptr}, {-2, nullptr}};
  for (const auto& [index, expected] : cases) {
    SCOPED_TRACE(index);
    list.iHostIndex = index;
    EXPECT_EQ(list.HostRecord(), expected);
    EXPECT_EQ(static_cast<const PeopleInfoList&>(list).HostRecord(), expected);
  }
  list.iVersion = 12;
  // Clear has to reset the index and the version along with the records. At this point they hold
  // -2 and 12 from the lines above.
  list.Clear();
  EXPECT_TRUE(list.vecPeople.empty());
  EXPECT_EQ(list.iHostIndex, -1);
  EXPECT_EQ(list.iVersion, 0);
}

}  // namespace
