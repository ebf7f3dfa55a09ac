#pragma once
// The accessor of ProResult.db: hexagram texts, pairing scores and the friend register, the one
// accessor that writes. A friend is saved with its matching keys in one transaction; friends who
// share a key with an account, or match it well, are found again.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/commands/IAstroData.h"
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

// A friend's account and person.
class StructFriendInfo : public IAstroData {
 public:
  static constexpr int kType = 16000;
  int GetType() const override { return kType; }
  // The fifteen fields under their names; "glDate" is the date's own object.
  Json::Value ToJson() const override;

  std::string sLoginID;
  std::uint32_t lUid = 0;
  std::string sPepName;
  DateInfo glDate;
  int iSex = 0;
  std::string sPepXing, sPepMing, sCountry, sProvince, sCity, sBlood, sQQ, sKetraU, sPhone, sEmail;
};

struct FriendSaveParam {
  int iReserved = 0;  // neither read nor written
  int iSour = 0;
  StructFriendInfo friendInfo;
};

// The matching keys of a friend: equal codes mean a shared sign, animal, birthday, day or bazi.
struct FriendMlInfoRecord {
  int iReserved = 0;
  std::uint32_t lUid = 0;
  std::string sBzInfo, sZwStar, sXz, sSx, sRg;
  int iSameBz = 0, iSameDay = 0, iSameBirthday = 0, iSameSx = 0, iSameXz = 0, iGoodXz = 0,
      iGoodSx1 = 0, iGoodSx2 = 0;
};

struct FriendInfoResult {
  int iReserved = 0;
  int iSuccess = 0;
  int iErrorCode = 0;
  std::string sMessage;
  StructFriendInfo friendInfo;
};

// Kinds 0 to 4: the same sign, animal, birthday, day, bazi; 5: a good match within eight years.
struct FriendMatchParam {
  int iReserved = 0;
  std::string sLoginID;
  std::uint32_t lUid = 0;
  int iSex = -1;  // -1 any, otherwise the sex candidates must have
  int iKind = 0;
};

struct FriendMatchResult {
  int iReserved = 0;
  int iSuccess = 0;
  int iErrorCode = 0;
  std::string sMessage;
  std::vector<StructFriendInfo> vecFriends;
};

struct GuaInfoRecord {
  std::string sGuaName, sGuaDesc, sYjOrder, sYjDesc;
};
struct GuaYaoLine {
  int iOrder = 0;
  std::string sYaoDesc, sXiangDesc;
};

class ICProDbAccess : public IResultDbAccess {
 public:
  // The hexagram and its lines; false without lines (the record then stays filled).
  virtual bool GetGuaInfo(const int& code, GuaInfoRecord& record, std::vector<GuaYaoLine>& lines) = 0;
  // Inserts or updates the friend (by its lUid) and its keys (by the keys' lUid) in one
  // transaction: true when both statements ran, an update of keys whose lUid has no row included
  // (the friend's update then stands alone); false, nothing kept, when a statement failed.
  virtual bool SaveFriendInfo(const FriendSaveParam& param, const FriendMlInfoRecord& keys) = 0;
  // The friend of the key's user id or login id.
  virtual bool GetFriendInfo(const StructFriendInfo& key, FriendInfoResult& out) = 0;
  virtual bool MatchFriends(const FriendMatchParam& param, FriendMatchResult& out) = 0;
  virtual bool GetFsPpInfo(int code, std::vector<std::string>& out) = 0;
  virtual bool GetFrZwPp(const std::string& man, const std::string& woman, int& score, std::string& result) = 0;
  virtual bool GetFrSxPp(const std::string& man, const std::string& woman, int& score, std::string& result) = 0;
  virtual bool GetFrXzPp(const std::string& man, const std::string& woman, int& score, std::string& result) = 0;
  virtual bool GetFrYzPp(const std::string& man, const std::string& woman, int& score, std::string& result) = 0;
  virtual bool GetFrRgPp(const std::string& man, const std::string& woman, int& score, std::string& result) = 0;
  virtual bool GetFrXgPp(const std::string& man1, const std::string& woman1, const std::string& man2,
                         const std::string& woman2, int& score, std::string& result) = 0;
};

class CProDbAccess : public CResultDbAccessor<ICProDbAccess> {
 public:
  bool GetGuaInfo(const int& code, GuaInfoRecord& record, std::vector<GuaYaoLine>& lines) override;
  bool SaveFriendInfo(const FriendSaveParam& param, const FriendMlInfoRecord& keys) override;
  bool GetFriendInfo(const StructFriendInfo& key, FriendInfoResult& out) override;
  bool MatchFriends(const FriendMatchParam& param, FriendMatchResult& out) override;
  bool GetFsPpInfo(int code, std::vector<std::string>& out) override;
  bool GetFrZwPp(const std::string& man, const std::string& woman, int& score, std::string& result) override;
  bool GetFrSxPp(const std::string& man, const std::string& woman, int& score, std::string& result) override;
  bool GetFrXzPp(const std::string& man, const std::string& woman, int& score, std::string& result) override;
  bool GetFrYzPp(const std::string& man, const std::string& woman, int& score, std::string& result) override;
  bool GetFrRgPp(const std::string& man, const std::string& woman, int& score, std::string& result) override;
  bool GetFrXgPp(const std::string& man1, const std::string& woman1, const std::string& man2,
                 const std::string& woman2, int& score, std::string& result) override;

 private:
  // Both statements of a save; false as soon as one fails or writes no row.
  bool WriteFriend(const FriendSaveParam& param, const FriendMlInfoRecord& keys, bool exists);
  bool WroteRow();
  bool ReadPairScore(const std::string& sql, const DbParams& keys, int& score, std::string& result);
};
