#pragma once
// The people list of the signed-in user: the persons of PEOPLE_LIST in memory, kept equal to the
// table by every operation (a failed write leaves both as they were). One lock serialises the
// callers (the UI thread and the login workers); it is never held while the server is asked, so a
// synchronisation on a worker does not hold up the window's reads.
#include <functional>
#include <mutex>

#include "core/IPeopleList.h"
#include "core/PeopleDb.h"

class IDbAccess;
class IPlayer;
class IServer;

class CPeopleList : public IPeopleList {
 public:
  // Where the list finds the people database and the server client; by default the context's.
  struct Services {
    std::function<IDbAccess*()> database;
    std::function<IPlayer*()> player;
    std::function<IServer*()> server;
  };
  CPeopleList();
  explicit CPeopleList(Services services);
  ~CPeopleList() override;

  int LoadPeople() override;
  int SavePeople() override;
  int ExportPeople(const std::wstring& path) override;
  int ImportPeople(const std::wstring& path) override;
  int SyncPeople() override;
  int AddPerson(PeopleInfo& person) override;
  int UpdatePersonById(int autoCode, const PeopleInfo& data) override;
  int UpdatePersonByGuid(const GUID& guid, const PeopleInfo& data) override;
  int RemovePersonByGuid(const GUID& guid) override;
  int DeletePersonDays(int autoCode) override;
  int GetOtherPersons(std::vector<PeopleInfo>& out) override;
  int GetHostPerson(PeopleInfo& out, bool fromList) override;
  int GetPersonById(int autoCode, PeopleInfo& out) override;
  int GetPersonByGuid(const GUID& guid, PeopleInfo& out) override;
  int GetAllPersons(PeopleInfoList& out) override;
  int GetMaxAutoCode() override;
  int GetHostIndex(bool pickFirst) override;

  // Copies of the records (deleted ones included) and of the versions, for callers that inspect.
  PeopleInfoList Snapshot() const;
  PeopleVersions Versions() const;

 private:
  IDbAccess* Database() const;
  int UpdateAt(int index, const PeopleInfo& data);
  // In memory, what the single-host rule did in the table: every other non-deleted host loses the
  // flag and is marked changed, and index becomes the host.
  void MakeHostInMemory(int index);
  IPlayer* Player() const;
  IServer* Server() const;
  // The steps of a synchronisation around its exchanges with the server, each under the lock: the
  // list as stored when it begins (1, or the failure result), and the merge written into the table
  // with the new list version (the result of the synchronisation).
  struct SyncRound;
  int BeginSync(SyncRound& start);
  int ApplySync(const SyncRound& start, const PeopleInfoList& serverSet, int version);

  mutable std::recursive_mutex lock_;
  std::mutex syncing_;  // one synchronisation at a time
  PeopleInfoList people_;
  PeopleVersions versions_;
  Services services_;
};
