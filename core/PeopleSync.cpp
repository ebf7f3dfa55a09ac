// Synchronisation of the people list with the server's copy: download the server's persons for
// the local list version, merge them into the table, upload what the server lacks or holds older,
// stamp a new list version, reload.
//
// No lock is held while the server is asked, so the window reads the list meanwhile. The round
// takes the list as stored when it begins (under the list's lock), downloads, works the merge out
// on that copy and uploads its result (without the lock), and then writes the merge into the table
// in one transaction with the new list version and reloads the list (under the lock again). Any
// failure leaves the table as it was.
//
// A person changed while the exchange runs (added, edited, removed, made the host) differs from the
// copy the merge was worked out on: the round writes nothing for it, so it stays as the user left it,
// with the marks (changed, never synchronised, deleted) that send it at the next synchronisation.
// For that person the user's later change wins over what the server sent in this round.
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/AstroContextHelpers.h"
#include "core/CPeopleList.h"
#include "core/IDbAccess.h"
#include "platform/base/Guid.h"
#include "online/IPlayer.h"
#include "online/IServer.h"

// What a round keeps between its steps.
struct CPeopleList::SyncRound {
  IServer* server = nullptr;
  std::wstring account;    // the server table of the signed-in user the round works for
  PeopleVersions versions;  // as stored when the round began
  PeopleInfoList local;     // every stored person when the round began
};

namespace {

bool SignedInToServer(IPlayer* player) { return player != nullptr && player->GetLoginState() != 0 && !player->IsGuest(); }

bool IsClean(const PeopleInfoList& local) {
  for (const PeopleInfoOpt& r : local.vecPeople) {
    if (r.iDataOpt != kPeopleUnchanged || r.iSynchronize != 1) return false;
  }
  return true;
}

// The version that a round stamps on the list and on everything it sends or writes.
int NewListVersion(const PeopleInfoList& local, const PeopleInfoList& server, int listVersion) {
  if (IsClean(local)) return server.iVersion;
  return server.iVersion != 0 ? server.iVersion + 1 : listVersion + 1;
}

std::string GuidKey(const GUID& guid) { return std::string(reinterpret_cast<const char*>(&guid), sizeof guid); }

// The persons that differ between two loads of the table: added, removed, or changed in any stored
// field or mark.
std::unordered_set<std::string> ChangedPersons(const PeopleInfoList& before, const PeopleInfoList& now) {
  std::unordered_map<std::string, const PeopleInfoOpt*> earlier;
  for (const PeopleInfoOpt& r : before.vecPeople) earlier.emplace(GuidKey(r.dGuid), &r);
  std::unordered_set<std::string> changed;
  for (const PeopleInfoOpt& r : now.vecPeople) {
    const std::string key = GuidKey(r.dGuid);
    const auto found = earlier.find(key);
    if (found == earlier.end() || static_cast<const PeopleInfo&>(*found->second) != r ||
        found->second->iDataOpt != r.iDataOpt || found->second->iSynchronize != r.iSynchronize) {
      changed.insert(key);
    }
    if (found != earlier.end()) earlier.erase(found);
  }
  for (const auto& gone : earlier) changed.insert(gone.first);
  return changed;
}

// One merge of the server's persons into the local ones. Without a database it only works out the
// upload set; with one, every write must succeed, or the synchronisation fails as a whole.
class Merge {
 public:
  Merge(IDbAccess* db, int version, PeopleInfoList& upload) : db_(db), version_(version), upload_(upload) {}
  bool ok() const { return ok_; }
  // The server's persons with these GUIDs are left out (the user changed them meanwhile).
  void Skip(std::unordered_set<std::string> keys) { skipped_ = std::move(keys); }
  // The user chose a host meanwhile: the server's persons are written as no host, and marked
  // changed so that the next synchronisation sends that.
  void KeepLocalHost() { keepLocalHost_ = true; }

  void Run(const PeopleInfoList& server, std::vector<PeopleInfoOpt>& local) {
    std::unordered_map<std::string, std::deque<std::size_t>> positions;  // per GUID, in list order
    for (std::size_t i = 0; i < local.size(); ++i) positions[GuidKey(local[i].dGuid)].push_back(i);
    std::vector<bool> taken(local.size(), false);
    MergeServerPeople(server, local, positions, taken);
    MergeLocalPeople(local, taken);
  }

 private:
  void Write(const PeopleInfoOpt& record) {
    if (db_ != nullptr && ok_ && !WritePersonRow(*db_, record)) ok_ = false;
  }
  void Send(PeopleInfoOpt record) { upload_.vecPeople.push_back(std::move(record)); }
  void AsNoHost(PeopleInfoOpt& record) const {
    if (!keepLocalHost_ || !record.bIsHost) return;
    record.bIsHost = false;
    record.iDataOpt = kPeopleChanged;
  }

  void MergeServerPeople(const PeopleInfoList& server, std::vector<PeopleInfoOpt>& local,
                         std::unordered_map<std::string, std::deque<std::size_t>>& positions,
                         std::vector<bool>& taken) {
    for (std::size_t i = 0; i < server.vecPeople.size(); ++i) {
      PeopleInfoOpt s = server.vecPeople[i];
      const std::string key = GuidKey(s.dGuid);
      if (skipped_.count(key) != 0) continue;
      if (server.iHostIndex != PeopleInfoList::kNoHost && server.iHostIndex != static_cast<int>(i) && s.bIsHost &&
          s.iDataOpt != kPeopleDeleted) {
        s.bIsHost = false;
        PeopleInfoOpt correction = s;
        correction.iVersion = version_;
        correction.iDataOpt = kPeopleChanged;
        Send(correction);
      }
      auto same = positions.find(key);
      if (same != positions.end() && !same->second.empty()) {
        const std::size_t at = same->second.front();
        same->second.pop_front();
        taken[at] = true;
        PeopleInfoOpt& l = local[at];
        if (l.iDataOpt == kPeopleChanged && l.iVersion > s.iVersion) {
          PeopleInfoOpt newer = l;
          newer.iVersion = version_;
          newer.iDataOpt = kPeopleChanged;
          newer.iSynchronize = 1;
          Send(newer);
          l.iDataOpt = kPeopleUnchanged;
          l.iPendingOp = kPendingUpdate;
        } else if (s.iDataOpt == kPeopleDeleted) {
          l.iPendingOp = kPendingDelete;
        } else {
          AssignPersonData(s, l);
          l.iSynchronize = 1;
          l.iDataOpt = kPeopleUnchanged;
          l.iPendingOp = kPendingUpdate;
          l.iOrigin = kOriginDatabase;
          AsNoHost(l);
        }
        Write(l);
      } else if (s.iDataOpt != kPeopleDeleted) {
        PeopleInfoOpt insert = s;
        insert.iDataOpt = kPeopleUnchanged;
        insert.iVersion = version_;
        insert.iSynchronize = 1;
        insert.iOrigin = kOriginDatabase;
        insert.iPendingOp = kPendingInsert;
        AsNoHost(insert);
        Write(insert);
      }
    }
  }

  // The local persons the server did not send (those not taken), in list order.
  void MergeLocalPeople(std::vector<PeopleInfoOpt>& local, const std::vector<bool>& taken) {
    for (std::size_t i = 0; i < local.size(); ++i) {
      if (taken[i]) continue;
      PeopleInfoOpt& l = local[i];
      l.iOrigin = kOriginDatabase;
      if (!l.iSynchronize) {
        l.iSynchronize = 1;
        if (l.iDataOpt == kPeopleDeleted) {
          l.iPendingOp = kPendingDelete;
          Write(l);
        } else {
          l.iVersion = version_;
          l.iDataOpt = kPeopleUnchanged;
          l.iPendingOp = kPendingUpdate;
          Write(l);
          Send(l);
        }
      } else if (l.iDataOpt == kPeopleDeleted) {
        l.iVersion = version_;
        l.iPendingOp = kPendingDelete;
        l.sBirthplace.clear();
        Send(l);
        Write(l);
      } else if (l.iDataOpt == kPeopleChanged) {
        l.iVersion = version_;
        Send(l);
        l.iDataOpt = kPeopleUnchanged;
        l.iPendingOp = kPendingUpdate;
        Write(l);
      } else {
        l.iVersion = version_;
      }
    }
  }

  IDbAccess* db_;
  int version_;
  PeopleInfoList& upload_;
  std::unordered_set<std::string> skipped_;
  bool keepLocalHost_ = false;
  bool ok_ = true;
};

// The server's host wins over a different local host: the local one loses the flag (in the table
// too, when a database is given).
bool YieldHost(IDbAccess* db, const PeopleInfoList& server, PeopleInfoList& local) {
  const PeopleInfoOpt* serverHost = server.HostRecord();
  PeopleInfoOpt* localHost = local.HostRecord();
  if (serverHost == nullptr || localHost == nullptr || localHost->dGuid == serverHost->dGuid) return true;
  localHost->bIsHost = false;
  return db == nullptr || SetHostFlags(*db, localHost->ipeopleId, false);
}

}  // namespace

int CPeopleList::SyncPeople() {
  // One round at a time; the readers of the list never wait for this lock.
  std::lock_guard round(syncing_);
  SyncRound start;
  if (const int begun = BeginSync(start); begun != 1) return begun;
  PeopleInfoList serverSet;
  if (!start.server->DownloadPeopleList(&serverSet, start.versions.iPepListVersion)) return -2;
  if (IsClean(start.local) && serverSet.iVersion == 0) return -3;  // nothing changed on either side
  const int version = NewListVersion(start.local, serverSet, start.versions.iPepListVersion);
  PeopleInfoList upload;
  {
    PeopleInfoList local = start.local;
    YieldHost(nullptr, serverSet, local);
    Merge planned(nullptr, version, upload);
    planned.Run(serverSet, local.vecPeople);
  }
  if (!start.server->UploadPeopleList(upload)) return -4;
  return ApplySync(start, serverSet, version);
}

IServer* CPeopleList::Server() const {
  if (services_.server) return services_.server();
  IServer* server = nullptr;
  if (IAstroContext* context = GetAppContext()) context->GetServer(&server);
  return server;
}

IPlayer* CPeopleList::Player() const { return services_.player ? services_.player() : GetPlayerHelper(); }

int CPeopleList::BeginSync(SyncRound& start) {
  std::lock_guard guard(lock_);
  IDbAccess* db = Database();
  if (db == nullptr) return -5;
  IPlayer* player = Player();
  if (!SignedInToServer(player)) return -1;
  start.server = Server();
  if (start.server == nullptr) return -2;
  start.account = player->GetUserTabName();
  ReadPeopleVersions(*db, versions_);
  start.versions = versions_;
  return LoadAllPeople(*db, start.versions, start.local) ? 1 : -5;
}

int CPeopleList::ApplySync(const SyncRound& start, const PeopleInfoList& serverSet, int version) {
  std::lock_guard guard(lock_);
  // The user signed out or another user signed in meanwhile: this round's list is not theirs.
  IPlayer* player = Player();
  if (!SignedInToServer(player) || player->GetUserTabName() != start.account) return -1;
  IDbAccess* db = Database();
  if (db == nullptr) return -5;
  PeopleInfoList now;
  if (!LoadAllPeople(*db, start.versions, now)) return -5;
  const std::unordered_set<std::string> changed = ChangedPersons(start.local, now);
  auto changedMeanwhile = [&](const PeopleInfoOpt* r) { return r != nullptr && changed.count(GuidKey(r->dGuid)) != 0; };
  if (db->BeginTransaction() != 1) return -5;
  auto fail = [&](int result) {
    db->Rollback();
    return result;
  };
  if (!StorePeopleListVersion(*db, version)) return fail(-3);
  PeopleInfoList ignored;  // what this merge would send went with the upload already
  Merge merge(db, version, ignored);
  merge.Skip(changed);
  if (!changedMeanwhile(now.HostRecord())) {
    if (!YieldHost(db, serverSet, now)) return fail(-5);
  } else if (serverSet.HostRecord() != nullptr && !(serverSet.HostRecord()->dGuid == now.HostRecord()->dGuid)) {
    merge.KeepLocalHost();
  }
  std::vector<PeopleInfoOpt> unchanged;
  for (const PeopleInfoOpt& r : now.vecPeople) {
    if (!changedMeanwhile(&r)) unchanged.push_back(r);
  }
  merge.Run(serverSet, unchanged);
  if (!merge.ok()) return fail(-5);
  if (db->Commit() != 1) return fail(-5);
  versions_.iPepListVersion = version;
  LoadAllPeople(*db, versions_, people_);
  return 1;
}
