/*
 * Reads hexagram and pair-match texts, and saves, finds and matches friends. A friend lives in two
 * tables joined by lUid: FriendInfo holds the person and FriendMlInfo the match keys that
 * MatchFriends compares. SaveFriendInfo writes both within one transaction through WriteFriend,
 * while the six pair lookups share ReadPairScore. Friend rows are decoded by position, so
 * kFriendColumns, FriendFromRow, PersonValues and the SQL column lists must be changed together.
 * GetFriendInfo and MatchFriends also report a success flag, a code and a message, but not when no
 * database is attached.
 */
#include <ctime>

#include "readings/db/ProDbAccess.h"
#include "readings/db/QueryForms.h"

namespace {

using query_forms::ColumnInt;

// The 19 friend columns, in the order FriendFromRow reads them.
const char* const kFriendColumns =
    "f.sLoginID, f.lUid, f.sPepName, f.glYear, f.glMonth, f.glDay, f.glHour, f.glMinute, f.iSex, "
    "f.sPepXing, f.sPepMing, f.sCountry, f.sProvince, f.sCity, f.sBlood, f.sQQ, f.sKetraU, "
    "f.sPhone, f.sEmail";

// Widens the unsigned id before it is bound, so an id above the signed 32-bit range, such as
// 3000000000, stays positive in the database.
std::int64_t Uid(std::uint32_t uid) { return static_cast<std::int64_t>(uid); }

// The way back from Uid: parsing as unsigned 64-bit keeps ids above 2147483647 intact. Text that
// doesn't start with a number gives 0.
std::uint32_t UidColumn(const std::string& text) {
  return static_cast<std::uint32_t>(std::strtoull(text.c_str(), nullptr, 10));
}

// Expects the 19 columns of kFriendColumns; a shorter row would be indexed past its end.
StructFriendInfo FriendFromRow(const DbRow& row) {
  StructFriendInfo info;
  info.sLoginID = row[0];
  info.lUid = UidColumn(row[1]);
  info.sPepName = row[2];
  info.glDate = DateInfo(ColumnInt(row[3]), ColumnInt(row[4]), ColumnInt(row[5]), ColumnInt(row[6]),
                         ColumnInt(row[7]), false);
  info.iSex = ColumnInt(row[8]);
  // These ten texts take columns 9 to 18 in this order, so an entry added or moved here needs the
  // same change in kFriendColumns.
  std::string* texts[] = {&info.sPepXing, &info.sPepMing, &info.sCountry, &info.sProvince, &info.sCity,
                          &info.sBlood,   &info.sQQ,      &info.sKetraU,  &info.sPhone,    &info.sEmail};
  for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = row[9 + i];
  return info;
}

// Gives local time to the minute, sixteen characters for a four-digit year, which fits the buffer
// with its terminator.
std::string LocalMinuteStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

void SetOutcome(int success, int code, const char* message, int& outSuccess, int& outCode,
                std::string& outMessage) {
  outSuccess = success;
  outCode = code;
  outMessage = message;
}

// The person's columns after sLoginID and lUid, as statement values.
DbParams PersonValues(const StructFriendInfo& f) {
  // These 17 values follow the column order shared by the UPDATE and the INSERT in WriteFriend.
  return {f.sPepName, f.glDate.year,  f.glDate.month, f.glDate.day, f.glDate.hour,  f.glDate.minute,
          f.iSex,     f.sPepXing,     f.sPepMing,     f.sCountry,   f.sProvince,    f.sCity,
          f.sBlood,   f.sQQ,          f.sKetraU,      f.sPhone,     f.sEmail};
}

// The 13 match keys without lUid, because the UPDATE needs the id after them and the INSERT before
// them.
DbParams KeyValues(const FriendMlInfoRecord& k) {
  return {k.sBzInfo, k.sZwStar, k.sXz,      k.sSx,      k.sRg,     k.iSameBz,  k.iSameDay,
          k.iSameBirthday, k.iSameSx, k.iSameXz, k.iGoodXz, k.iGoodSx1, k.iGoodSx2};
}

}  // namespace

Json::Value StructFriendInfo::ToJson() const {
  Json::Value json(Json::objectValue);
  json["sLoginID"] = sLoginID;
  json["lUid"] = static_cast<Json::Int>(lUid);
  json["sPepName"] = sPepName;
  json["glDate"] = glDate.ToJson();
  json["iSex"] = iSex;
  json["sPepXing"] = sPepXing;
  json["sPepMing"] = sPepMing;
  json["sCountry"] = sCountry;
  json["sProvince"] = sProvince;
  json["sCity"] = sCity;
  json["sBlood"] = sBlood;
  json["sQQ"] = sQQ;
  json["sKetraU"] = sKetraU;
  json["sPhone"] = sPhone;
  json["sEmail"] = sEmail;
  return json;
}

// The hexagram and at least one line must be found. record is filled by the first query, so it may
// already have changed when the lines fail; lines is replaced only on success.
bool CProDbAccess::GetGuaInfo(const int& code, GuaInfoRecord& record, std::vector<GuaYaoLine>& lines) {
  if (!Attached()) return false;
  if (!ReadFirstRow("SELECT sGuaName, sGuaDesc, sYjOrder, sYjDesc FROM GuaInfo WHERE Code = ?", {code},
                    {&record.sGuaName, &record.sGuaDesc, &record.sYjOrder, &record.sYjDesc}))
    return false;
  std::vector<GuaYaoLine> read;
  // The query states no sort order, so a caller that needs the lines in sequence has to go by
  // iOrder.
  if (!ReadRows("SELECT iOrder, sYaoDesc, sXiangDesc FROM GuaInfos WHERE Code = ?", {code},
                [&](const DbRow& row) { read.push_back({ColumnInt(row[0]), row[1], row[2]}); }) ||
      read.empty())
    return false;
  lines = std::move(read);
  return true;
}

// SQLite's changes() counts the rows touched by the latest completed INSERT, UPDATE or DELETE on
// the connection, so this must directly follow the write it checks. It is needed because an UPDATE
// that matches no row still runs without error.
bool CProDbAccess::WroteRow() {
  std::string changes;
  return ReadFirstRow("SELECT changes()", {}, {&changes}) && ColumnInt(changes) > 0;
}

// Writes the friend row and then its keys, stopping at the first step that fails. It neither
// starts nor undoes a transaction: SaveFriendInfo does both, and a call outside one could leave
// the first write standing alone.
bool CProDbAccess::WriteFriend(const FriendSaveParam& param, const FriendMlInfoRecord& keys, bool exists) {
  const StructFriendInfo& f = param.friendInfo;
  // Source and time stamp lead the value list in both branches, as they lead both column lists.
  DbParams friendValues{param.iSour, LocalMinuteStamp()};
  const DbParams person = PersonValues(f);
  DbParams keyValues = KeyValues(keys);
  // The update finds the friend by lUid and leaves the stored sLoginID as it is. Its ids go last
  // because WHERE holds the final placeholder: 2 + 17 + 1 values for the 20 question marks.
  if (exists) {
    friendValues.insert(friendValues.end(), person.begin(), person.end());
    friendValues.emplace_back(Uid(f.lUid));
    keyValues.emplace_back(Uid(keys.lUid));
    return m_pDb->Exec(
               "UPDATE FriendInfo SET iSour = ?, dLastDate = ?, sPepName = ?, glYear = ?, glMonth = ?, "
               "glDay = ?, glHour = ?, glMinute = ?, iSex = ?, sPepXing = ?, sPepMing = ?, sCountry = ?, "
               "sProvince = ?, sCity = ?, sBlood = ?, sQQ = ?, sKetraU = ?, sPhone = ?, sEmail = ? "
               "WHERE lUid = ?",
               friendValues) &&
           WroteRow() &&
           // Keys whose lUid has no row update nothing: the friend's own update stands.
           m_pDb->Exec(
               "UPDATE FriendMlInfo SET sBzInfo = ?, sZwStar = ?, sXz = ?, sSx = ?, sRg = ?, iSameBz = ?, "
               "iSameDay = ?, iSameBirthday = ?, iSameSx = ?, iSameXz = ?, iGoodXz = ?, iGoodSx1 = ?, "
               "iGoodSx2 = ? WHERE lUid = ?",
               keyValues);
  }
  // The insert wants the login and user id between the time stamp and the person's columns, which
  // makes 2 + 2 + 17 = 21 values.
  friendValues.emplace_back(f.sLoginID);
  friendValues.emplace_back(Uid(f.lUid));
  friendValues.insert(friendValues.end(), person.begin(), person.end());
  // lUid is the first column of the key insert, so it goes in front of the 13 keys.
  keyValues.insert(keyValues.begin(), DbValue(Uid(keys.lUid)));
  // Unlike the update, the insert must write a row in both tables to succeed.
  return m_pDb->Exec(
             "INSERT INTO FriendInfo (iSour, dLastDate, sLoginID, lUid, sPepName, glYear, glMonth, glDay, "
             "glHour, glMinute, iSex, sPepXing, sPepMing, sCountry, sProvince, sCity, sBlood, sQQ, sKetraU, "
             "sPhone, sEmail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             friendValues) &&
         WroteRow() &&
         m_pDb->Exec(
             "INSERT INTO FriendMlInfo (lUid, sBzInfo, sZwStar, sXz, sSx, sRg, iSameBz, iSameDay, "
             "iSameBirthday, iSameSx, iSameXz, iGoodXz, iGoodSx1, iGoodSx2) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             keyValues) &&
         WroteRow();
}

// Updates the friend when its lUid is already stored and inserts it otherwise; a matching sLoginID
// alone doesn't count as stored.
bool CProDbAccess::SaveFriendInfo(const FriendSaveParam& param, const FriendMlInfoRecord& keys) {
  if (!Attached()) return false;
  std::string count;
  if (!ReadFirstRow("SELECT COUNT(*) FROM FriendInfo WHERE lUid = ?", {Uid(param.friendInfo.lUid)}, {&count}))
    return false;
  // A statement that fails undoes the save: a friend row is never left without the keys it was
  // saved with.
  if (m_pDb->BeginTransaction() != 1) return false;
  if (!WriteFriend(param, keys, ColumnInt(count) != 0)) {
    m_pDb->Rollback();
    return false;
  }
  // A failed commit can leave the transaction open, so it is rolled back before returning.
  if (m_pDb->Commit() != 1) {
    m_pDb->Rollback();
    return false;
  }
  return true;
}

// Finds a friend by either id or login. On failure out.friendInfo is left alone and the code tells
// why: -1 when the query failed, -2 when there was no row.
bool CProDbAccess::GetFriendInfo(const StructFriendInfo& key, FriendInfoResult& out) {
  if (!Attached()) return false;
  std::vector<StructFriendInfo> found;
  if (!ReadRows(std::string("SELECT ") + kFriendColumns + " FROM FriendInfo f WHERE f.lUid = ? OR f.sLoginID = ?",
                {Uid(key.lUid), key.sLoginID}, [&](const DbRow& row) {
                  // Both halves of the OR may match different friends; the first row read wins and
                  // later rows aren't decoded.
                  if (found.empty()) found.push_back(FriendFromRow(row));
                })) {
    SetOutcome(0, -1, "访问数据库失败", out.iSuccess, out.iErrorCode, out.sMessage);
    return false;
  }
  if (found.empty()) {
    SetOutcome(0, -2, "记录不存在", out.iSuccess, out.iErrorCode, out.sMessage);
    return false;
  }
  SetOutcome(1, 0, "成功", out.iSuccess, out.iErrorCode, out.sMessage);
  out.friendInfo = found[0];
  return true;
}

// Finds friends whose keys equal those of the account. Kinds 0 to 4 compare a single key; kind 5
// compares the three iGood keys among people of similar birth year. out.vecFriends is replaced
// only on success.
bool CProDbAccess::MatchFriends(const FriendMatchParam& param, FriendMatchResult& out) {
  if (!Attached()) return false;
  // Returns false itself, so each exit below can set the outcome and leave in one statement.
  auto fail = [&](int code, const char* message) {
    SetOutcome(0, code, message, out.iSuccess, out.iErrorCode, out.sMessage);
    return false;
  };
  // -1 stands for either sex and drops the sex filter below; 0 and 1 are compared with the stored
  // value.
  if (param.iSex < -1 || param.iSex > 1) return fail(-1, "性别参数错误");
  if (param.iKind < 0 || param.iKind > 5) return fail(-1, "操作码参数错误");

  // The account's keys in select order: iSameBz, iSameDay, iSameBirthday, iSameSx, iSameXz, iGoodXz,
  // iGoodSx1, iGoodSx2; then its sex, user id and birth year.
  std::vector<std::string> account;
  // The inner join means that an account without a FriendMlInfo row is reported as not found, even
  // if its friend row exists.
  if (!ReadRows("SELECT m.iSameBz, m.iSameDay, m.iSameBirthday, m.iSameSx, m.iSameXz, m.iGoodXz, "
                "m.iGoodSx1, m.iGoodSx2, f.iSex, f.lUid, f.glYear FROM FriendInfo f "
                "JOIN FriendMlInfo m ON f.lUid = m.lUid WHERE f.lUid = ? OR f.sLoginID = ?",
                {Uid(param.lUid), param.sLoginID}, [&](const DbRow& row) {
                  if (account.empty()) account = row;
                }))
    return fail(-1, "访问数据库失败");
  if (account.empty()) return fail(-2, "帐号记录不存在");
  // Taken from the row and not from param, because the account may have been found by its login
  // alone; this id keeps the account out of its own matches.
  const std::int64_t self = UidColumn(account[9]);
  const int year = ColumnInt(account[10]);

  // Builds and runs one search, adding at most six friends to into. The values must be appended in
  // the order of the placeholders: own id, sex when filtered, then those of the condition.
  auto candidates = [&](const std::string& condition, const DbParams& values,
                        std::vector<StructFriendInfo>& into) {
    std::string sql = std::string("SELECT ") + kFriendColumns +
                      " FROM FriendInfo f JOIN FriendMlInfo m ON f.lUid = m.lUid WHERE f.lUid <> ?";
    DbParams params{self};
    if (param.iSex != -1) {
      sql += " AND f.iSex = ?";
      params.emplace_back(param.iSex);
    }
    sql += " AND " + condition + " LIMIT 6";
    params.insert(params.end(), values.begin(), values.end());
    return ReadRows(sql, params, [&](const DbRow& row) { into.push_back(FriendFromRow(row)); });
  };

  std::vector<StructFriendInfo> found;
  if (param.iKind < 5) {
    // Kind 0 asks for iSameXz, the fifth key; each later kind for the key before.
    static const char* const kSameColumns[5] = {"iSameXz", "iSameSx", "iSameBirthday", "iSameDay", "iSameBz"};
    // The keys were selected in the reverse order of kSameColumns, hence 4 minus the kind: kind 1
    // takes account[3], iSameSx, and kind 4 takes account[0], iSameBz.
    const int key = ColumnInt(account[4 - param.iKind]);
    if (!candidates(std::string("m.") + kSameColumns[param.iKind] + " = ?", {key}, found))
      return fail(-3, "获取数据失败");
    if (found.empty()) return fail(-2, "找不到满足条件的记录");
  } else {
    // The window includes both ends: an account born in 1990 matches birth years 1982 to 1998.
    const std::string near = "ABS(f.glYear - ?) <= 8";
    // Serves both searches below, since each has the year first and then iGoodXz, iGoodSx1 and
    // iGoodSx2.
    const DbParams good{year, ColumnInt(account[5]), ColumnInt(account[6]), ColumnInt(account[7])};
    // The strict search comes first, so its matches lead the list: iGoodXz must agree together
    // with at least one of the other two keys.
    if (!candidates(near + " AND m.iGoodXz = ? AND (m.iGoodSx1 = ? OR m.iGoodSx2 = ?)", good, found))
      return fail(-3, "获取数据失败");
    // Only when the strict search gave fewer than six does the looser one run, where any one of
    // the three keys is enough; its rows are appended after the strict ones.
    if (found.size() < 6 &&
        !candidates(near + " AND (m.iGoodXz = ? OR m.iGoodSx1 = ? OR m.iGoodSx2 = ?)", good, found))
      return fail(-3, "获取数据失败");
  }
  SetOutcome(1, 0, "获取数据成功", out.iSuccess, out.iErrorCode, out.sMessage);
  out.vecFriends = std::move(found);
  return true;
}

// Collects the sDesc of every row with this code. No row counts as failure, and out is then left
// as it was; on success its former content is replaced.
bool CProDbAccess::GetFsPpInfo(int code, std::vector<std::string>& out) {
  if (!Attached()) return false;
  std::vector<std::string> texts;
  if (!ReadRows("SELECT sName, sDesc FROM FsPpInfo WHERE Code = ?", {code},
                [&](const DbRow& row) { texts.push_back(row[1]); }) ||
      texts.empty())
    return false;
  out = std::move(texts);
  return true;
}

// The SQL must select the score first and the text second. Both are read into locals, so score and
// result stay unchanged when the read fails. The attachment check here covers all the pair lookups
// below.
bool CProDbAccess::ReadPairScore(const std::string& sql, const DbParams& keys, int& score, std::string& result) {
  if (!Attached()) return false;
  std::string readScore, readResult;
  if (!ReadFirstRow(sql, keys, {&readScore, &readResult})) return false;
  score = ColumnInt(readScore);
  result = readResult;
  return true;
}

// The man's value is bound first in this and the following lookups, so swapping the arguments asks
// for a different pairing.
bool CProDbAccess::GetFrZwPp(const std::string& man, const std::string& woman, int& score, std::string& result) {
  return ReadPairScore("SELECT iScore, sPpResult FROM FrZwPpInfo WHERE sManStar = ? AND sWoManStar = ?",
                       {man, woman}, score, result);
}

bool CProDbAccess::GetFrSxPp(const std::string& man, const std::string& woman, int& score, std::string& result) {
  return ReadPairScore("SELECT iScore, sPpResult FROM FrSxPpInfo WHERE sManSx = ? AND sWoManSx = ?",
                       {man, woman}, score, result);
}

bool CProDbAccess::GetFrXzPp(const std::string& man, const std::string& woman, int& score, std::string& result) {
  return ReadPairScore("SELECT iScore, sPpResult FROM FrXzPpInfo WHERE sManXz = ? AND sWoManXz = ?",
                       {man, woman}, score, result);
}

bool CProDbAccess::GetFrYzPp(const std::string& man, const std::string& woman, int& score, std::string& result) {
  return ReadPairScore("SELECT iScore, sPpResult FROM FrYzPpInfo WHERE sManYz = ? AND sWoManYz = ?",
                       {man, woman}, score, result);
}

bool CProDbAccess::GetFrRgPp(const std::string& man, const std::string& woman, int& score, std::string& result) {
  return ReadPairScore("SELECT iScore, sPpResult FROM FrRgPpInfo WHERE sManRg = ? AND sWoManRg = ?",
                       {man, woman}, score, result);
}

// Two characters a side, interleaved as man, woman, man, woman; passing both of the man's first
// would fill the wrong columns.
bool CProDbAccess::GetFrXgPp(const std::string& man1, const std::string& woman1, const std::string& man2,
                             const std::string& woman2, int& score, std::string& result) {
  return ReadPairScore(
      "SELECT iScore, sPpResult FROM FrXgPpInfo WHERE sManXg1 = ? AND sWoManXg1 = ? AND sManXg2 = ? "
      "AND sWoManXg2 = ?",
      {man1, woman1, man2, woman2}, score, result);
}
