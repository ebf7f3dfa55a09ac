#include "core/CPeopleList.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/AstroContextHelpers.h"
#include "core/DbTypes.h"
#include "core/IDbAccess.h"
#include "core/PeopleExportFile.h"
#include "platform/base/Guid.h"
#include "platform/base/ProgramFolder.h"

namespace {

template <typename Match>
int FindIndex(const PeopleInfoList& list, Match match) {
  for (std::size_t i = 0; i < list.vecPeople.size(); ++i) {
    if (match(list.vecPeople[i])) return static_cast<int>(i);
  }
  return -1;
}

// A person new to the list, as it is inserted: unchanged, at the list's version, never
// synchronised, to be inserted.
PeopleInfoOpt NewRecord(const PeopleInfo& person, int listVersion, int origin) {
  PeopleInfoOpt record = MakePeopleInfoOpt(person);
  record.iDataOpt = kPeopleUnchanged;
  record.iVersion = listVersion;
  record.iSynchronize = 0;
  record.iOrigin = origin;
  record.iPendingOp = kPendingInsert;
  return record;
}

bool ValidIndex(const PeopleInfoList& list, int index) {
  return index >= 0 && index < static_cast<int>(list.vecPeople.size());
}

}  // namespace

CPeopleList::CPeopleList() : CPeopleList(Services{}) {}

CPeopleList::CPeopleList(Services services) : services_(std::move(services)) {
  if (!services_.database) services_.database = [] { return GetDbAccessByType(kPeopleDb); };
}

CPeopleList::~CPeopleList() = default;

IDbAccess* CPeopleList::Database() const { return services_.database(); }

PeopleInfoList CPeopleList::Snapshot() const {
  std::lock_guard guard(lock_);
  return people_;
}

PeopleVersions CPeopleList::Versions() const {
  std::lock_guard guard(lock_);
  return versions_;
}

int CPeopleList::LoadPeople() {
  std::lock_guard guard(lock_);
  IDbAccess* db = Database();
  if (db == nullptr) return 0;
  ReadPeopleVersions(*db, versions_);
  if (versions_.iClientDbVersion < kPeopleDbLayoutVersion) {
    UpgradePeopleDb(*db, versions_);
    RemoveDuplicatePeople(*db, versions_);
  }
  StampPeopleDbVersion(*db, versions_);
  return LoadAllPeople(*db, versions_, people_) ? 1 : 0;
}

int CPeopleList::SavePeople() {
  std::lock_guard guard(lock_);
  std::string statements;
  DbParams params;
  for (const PeopleInfoOpt& record : people_.vecPeople) statements += PersonRowStatement(record, params);
  if (statements.empty()) return 1;
  IDbAccess* db = Database();
  if (db == nullptr) return 0;
  // One transaction (a savepoint inside the shutdown's), so a save cut short leaves the old list.
  db->BeginTransaction();
  if (!db->Exec(statements, params)) {
    db->Rollback();
    return 0;
  }
  return db->Commit() == 1 ? 1 : 0;
}

int CPeopleList::AddPerson(PeopleInfo& person) {
  std::lock_guard guard(lock_);
  IDbAccess* db = Database();
  if (db == nullptr) return 0;
  PeopleInfoOpt record = NewRecord(person, versions_.iPepListVersion, kOriginAdded);
  // The insert and the read of its row key belong together: a failed insert must not leave the
  // record with another person's key.
  db->BeginTransaction();
  if (!WritePerson(*db, record)) {
    db->Rollback();
    return 0;
  }
  const int autoCode = MaxPeopleAutoCode(*db);
  if (autoCode <= 0 || db->Commit() != 1) {
    db->Rollback();
    return 0;
  }
  record.ipeopleId = autoCode;
  person.ipeopleId = autoCode;
  record.iPendingOp = kPendingNone;
  people_.vecPeople.push_back(record);
  if (record.bIsHost) MakeHostInMemory(static_cast<int>(people_.vecPeople.size()) - 1);
  return 1;
}

void CPeopleList::MakeHostInMemory(int index) {
  for (int i = 0; i < static_cast<int>(people_.vecPeople.size()); ++i) {
    PeopleInfoOpt& other = people_.vecPeople[i];
    if (i != index && other.bIsHost && other.iDataOpt != kPeopleDeleted) {
      other.bIsHost = false;
      other.iDataOpt = kPeopleChanged;
    }
  }
  people_.iHostIndex = index;
}

int CPeopleList::UpdateAt(int index, const PeopleInfo& data) {
  if (index < 0) return 1;
  IDbAccess* db = Database();
  PeopleInfoOpt& record = people_.vecPeople[index];
  const PeopleInfoOpt before = record;
  AssignPersonData(data, record);
  record.iPendingOp = kPendingUpdate;
  record.iDataOpt = kPeopleChanged;
  if (db == nullptr || !WritePerson(*db, record)) {
    record = before;
    return 0;
  }
  record.iPendingOp = kPendingNone;
  if (data.bIsHost) {
    MakeHostInMemory(index);
  } else if (people_.iHostIndex == index) {
    people_.iHostIndex = PeopleInfoList::kNoHost;  // the host is no longer one
  }
  return 1;
}

int CPeopleList::UpdatePersonById(int autoCode, const PeopleInfo& data) {
  std::lock_guard guard(lock_);
  return UpdateAt(FindIndex(people_, [&](const PeopleInfoOpt& r) { return r.ipeopleId == autoCode; }), data);
}

int CPeopleList::UpdatePersonByGuid(const GUID& guid, const PeopleInfo& data) {
  std::lock_guard guard(lock_);
  return UpdateAt(FindIndex(people_, [&](const PeopleInfoOpt& r) { return r.dGuid == guid; }), data);
}

int CPeopleList::RemovePersonByGuid(const GUID& guid) {
  std::lock_guard guard(lock_);
  const int index = FindIndex(people_, [&](const PeopleInfoOpt& r) { return r.dGuid == guid; });
  if (index < 0) return 0;
  IDbAccess* db = Database();
  if (db == nullptr) return 0;
  PeopleInfoOpt changed = people_.vecPeople[index];
  const bool neverSynchronised =
      changed.iOrigin == kOriginAdded || changed.iOrigin == kOriginImported || changed.iOrigin == kOriginBuilt;
  changed.iPendingOp = kPendingDelete;
  changed.iDataOpt = kPeopleDeleted;
  if (neverSynchronised) {
    changed.iSynchronize = 1;
    changed.iOrigin = kOriginDatabase;  // its row is deleted outright
  } else {
    changed.iOrigin = kOriginServer;  // its row stays, marked deleted, for the next synchronisation
  }
  if (!WritePersonRow(*db, changed)) return 0;
  // The host index follows: cleared when the host goes, moved when a person before it goes.
  const int host = people_.iHostIndex;
  if (host == index) people_.iHostIndex = PeopleInfoList::kNoHost;
  if (neverSynchronised) {
    people_.vecPeople.erase(people_.vecPeople.begin() + index);
    if (host > index) people_.iHostIndex = host - 1;
  } else {
    changed.iPendingOp = kPendingNone;
    people_.vecPeople[index] = changed;
  }
  return 1;
}

int CPeopleList::DeletePersonDays(int autoCode) {
  std::lock_guard guard(lock_);
  IDbAccess* db = Database();
  if (db == nullptr || db->BeginTransaction() != 1) return 0;
  if (!db->Exec("DELETE FROM AlmanacDay WHERE nPeopleId = ?", {autoCode})) {
    db->Rollback();
    return 0;
  }
  return db->Commit() == 1 ? 1 : 0;
}

int CPeopleList::GetOtherPersons(std::vector<PeopleInfo>& out) {
  std::lock_guard guard(lock_);
  for (const PeopleInfoOpt& r : people_.vecPeople) {
    if (r.iDataOpt != kPeopleDeleted && !r.bIsHost) out.push_back(static_cast<const PeopleInfo&>(r));
  }
  return 1;
}

int CPeopleList::GetAllPersons(PeopleInfoList& out) {
  std::lock_guard guard(lock_);
  for (const PeopleInfoOpt& r : people_.vecPeople) {
    if (r.iDataOpt != kPeopleDeleted) out.vecPeople.push_back(r);
  }
  return 1;
}

int CPeopleList::GetHostPerson(PeopleInfo& out, bool fromList) {
  std::lock_guard guard(lock_);
  if (fromList) {
    if (!ValidIndex(people_, people_.iHostIndex)) return 0;
    out = static_cast<const PeopleInfo&>(people_.vecPeople[people_.iHostIndex]);
    return 1;
  }
  IDbAccess* db = Database();
  return db != nullptr && ReadHostRow(*db, versions_, out) ? 1 : 0;
}

int CPeopleList::GetPersonById(int autoCode, PeopleInfo& out) {
  std::lock_guard guard(lock_);
  const int index = FindIndex(people_, [&](const PeopleInfoOpt& r) { return r.ipeopleId == autoCode; });
  if (index < 0) return 0;
  out = static_cast<const PeopleInfo&>(people_.vecPeople[index]);
  return 1;
}

int CPeopleList::GetPersonByGuid(const GUID& guid, PeopleInfo& out) {
  std::lock_guard guard(lock_);
  const int index = FindIndex(people_, [&](const PeopleInfoOpt& r) { return r.dGuid == guid; });
  if (index < 0) return 0;
  out = static_cast<const PeopleInfo&>(people_.vecPeople[index]);
  return 1;
}

int CPeopleList::GetMaxAutoCode() {
  std::lock_guard guard(lock_);
  IDbAccess* db = Database();
  return db == nullptr ? 0 : MaxPeopleAutoCode(*db);
}

int CPeopleList::GetHostIndex(bool pickFirst) {
  std::lock_guard guard(lock_);
  if (ValidIndex(people_, people_.iHostIndex)) return people_.iHostIndex;
  if (people_.vecPeople.empty()) return -2;
  if (pickFirst) {
    // A person marked deleted is never made the host.
    const int first = FindIndex(people_, [](const PeopleInfoOpt& r) { return r.iDataOpt != kPeopleDeleted; });
    IDbAccess* db = Database();
    if (first >= 0 && db != nullptr && SetHostFlags(*db, people_.vecPeople[first].ipeopleId, true)) {
      people_.vecPeople[first].bIsHost = true;
      people_.vecPeople[first].iDataOpt = kPeopleChanged;
      MakeHostInMemory(first);
    }
  }
  return -1;
}

int CPeopleList::ExportPeople(const std::wstring& path) {
  std::string text;
  {
    std::lock_guard guard(lock_);
    text = WritePeopleFileText(people_);
  }
  std::ofstream out(platform::PathFromWide(path), std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return out ? 1 : 0;
}

int CPeopleList::ImportPeople(const std::wstring& path) {
  std::ifstream in(platform::PathFromWide(path), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  std::vector<PeopleInfo> persons;
  if (!in || !ReadPeopleFileText(content.str(), persons)) return 0;
  std::lock_guard guard(lock_);
  IDbAccess* db = Database();
  if (db == nullptr || db->BeginTransaction() != 1) return 0;
  // All or nothing: any failed write rolls the table back and restores the list.
  const PeopleInfoList before = people_;
  auto fail = [&] {
    db->Rollback();
    people_ = before;
    return 0;
  };
  for (const PeopleInfo& read : persons) {
    // The whole list is searched, persons added by this import included, so a GUID that stands
    // twice in the file makes one person.
    const int index = FindIndex(people_, [&](const PeopleInfoOpt& r) { return r.dGuid == read.dGuid; });
    if (index >= 0) {
      PeopleInfoOpt& record = people_.vecPeople[index];
      const bool differs = static_cast<const PeopleInfo&>(record) != read;
      if (!differs && record.iDataOpt != kPeopleDeleted) continue;
      if (differs) AssignPersonData(read, record);
      record.iDataOpt = kPeopleChanged;
      record.iPendingOp = kPendingUpdate;
      if (!WritePerson(*db, record)) return fail();
      record.iOrigin = kOriginBuilt;
      if (record.bIsHost) MakeHostInMemory(index);
      continue;
    }
    PeopleInfoOpt record = NewRecord(read, versions_.iPepListVersion, kOriginImported);
    if (!WritePerson(*db, record)) return fail();
    record.ipeopleId = MaxPeopleAutoCode(*db);
    record.iPendingOp = kPendingNone;
    people_.vecPeople.push_back(record);
    if (record.bIsHost) MakeHostInMemory(static_cast<int>(people_.vecPeople.size()) - 1);
  }
  if (db->Commit() != 1) return fail();
  return 1;
}
