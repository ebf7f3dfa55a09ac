#pragma once
// A person with the state that the people list and its synchronisation with the server keep, and
// the container in which sets of such persons are passed.
#include <vector>

#include "core/commands/PeopleInfo.h"

// Values of PeopleInfoOpt::iDataOpt, also stored in the people database.
enum PeopleDataOpt : int {
  kPeopleUnchanged = 0,  // unchanged since the last synchronisation
  kPeopleChanged = 1,
  kPeopleDeleted = 2,  // the row stays until the deletion has been synchronised
};

// Values of PeopleInfoOpt::iOrigin: where the in-memory copy came from.
enum PeopleOrigin : int {
  kOriginServer = 0,  // downloaded from the server, or soft-deleted
  kOriginDatabase = 1,
  kOriginAdded = 2,     // added by the people list
  kOriginImported = 4,  // added by an import
  kOriginBuilt = 5,     // just built, or changed by an import
};

// Values of PeopleInfoOpt::iPendingOp: the database write the record asks for.
enum PeoplePendingOp : int {
  kPendingInsert = 0,
  kPendingUpdate = 1,
  kPendingDelete = 2,
  kPendingNone = 3,
};

// Same kind and JSON form as PeopleInfo: the state fields are not written.
class PeopleInfoOpt : public PeopleInfo {
 public:
  // A new record is unchanged, at version 0, never synchronised, just built, with nothing pending.
  PeopleInfoOpt() = default;

  int iDataOpt = kPeopleUnchanged;
  int iVersion = 0;      // people-list version the record belongs to
  int iSynchronize = 0;  // 1 once synchronised with the server
  int iOrigin = kOriginBuilt;
  int iPendingOp = kPendingNone;
};

// A copy of every field of person, unchanged, version 0, never synchronised, just built, nothing
// pending.
PeopleInfoOpt MakePeopleInfoOpt(const PeopleInfo& person);

// An ordered set of persons with the position of the host among them and a list version.
struct PeopleInfoList {
  static constexpr int kNoHost = -1;

  std::vector<PeopleInfoOpt> vecPeople;
  int iHostIndex = kNoHost;
  int iVersion = 0;

  // The record at the host index, or null when the index is outside the list.
  PeopleInfoOpt* HostRecord();
  const PeopleInfoOpt* HostRecord() const;
  // No records, no host, version 0.
  void Clear();
};
