// Synchronisation of the people list with the server's copy: download the server's persons for
// the local list version, merge them into the table, upload what the server lacks or holds older,
// stamp a new list version, reload. Every write happens in one transaction; any failure rolls it
// back and leaves the list as it was.
#include <algorithm>

#include "core/AstroContextHelpers.h"
#include "core/CPeopleList.h"
#include "core/IDbAccess.h"
#include "platform/base/Guid.h"
#include "online/IPlayer.h"
#include "online/IServer.h"

namespace {

bool SignedInToServer(IPlayer* player) { return player != nullptr && player->GetLoginState() != 0 && !player->IsGuest(); }

bool IsClean(const PeopleInfoList& local) {
  for (const PeopleInfoOpt& r : local.vecPeople) {
    if (r.iDataOpt != kPeopleUnchanged || r.iSynchronize != 1) return false;
  }
  return true;
}

// One merge: every write must succeed, or the synchronisation fails as a whole.
class Merge {
 public:
  Merge(IDbAccess& db, int version, PeopleInfoList& upload) : db_(db), version_(version), upload_(upload) {}
  bool ok() const { return ok_; }

  void Write(const PeopleInfoOpt& record) {
    if (ok_ && !WritePersonRow(db_, record)) ok_ = false;
  }
  void Send(PeopleInfoOpt record) { upload_.vecPeople.push_back(std::move(record)); }

  void ServerPeople(const PeopleInfoList& server, PeopleInfoList& local) {
    for (std::size_t i = 0; i < server.vecPeople.size(); ++i) {
      PeopleInfoOpt s = server.vecPeople[i];
      if (server.iHostIndex != PeopleInfoList::kNoHost && server.iHostIndex != static_cast<int>(i) && s.bIsHost &&
          s.iDataOpt != kPeopleDeleted) {
        s.bIsHost = false;
        PeopleInfoOpt correction = s;
        correction.iVersion = version_;
        correction.iDataOpt = kPeopleChanged;
        Send(correction);
      }
      auto l = std::find_if(local.vecPeople.begin(), local.vecPeople.end(),
                            [&](const PeopleInfoOpt& r) { return r.dGuid == s.dGuid; });
      if (l != local.vecPeople.end()) {
        if (l->iDataOpt == kPeopleChanged && l->iVersion > s.iVersion) {
          PeopleInfoOpt newer = *l;
          newer.iVersion = version_;
          newer.iDataOpt = kPeopleChanged;
          newer.iSynchronize = 1;
          Send(newer);
          l->iDataOpt = kPeopleUnchanged;
          l->iPendingOp = kPendingUpdate;
        } else if (s.iDataOpt == kPeopleDeleted) {
          l->iPendingOp = kPendingDelete;
        } else {
          AssignPersonData(s, *l);
          l->iSynchronize = 1;
          l->iDataOpt = kPeopleUnchanged;
          l->iPendingOp = kPendingUpdate;
          l->iOrigin = kOriginDatabase;
        }
        Write(*l);
        local.vecPeople.erase(l);
      } else if (s.iDataOpt != kPeopleDeleted) {
        PeopleInfoOpt insert = s;
        insert.iDataOpt = kPeopleUnchanged;
        insert.iVersion = version_;
        insert.iSynchronize = 1;
        insert.iOrigin = kOriginDatabase;
        insert.iPendingOp = kPendingInsert;
        Write(insert);
      }
    }
  }

  void LocalPeople(PeopleInfoList& local) {
    for (PeopleInfoOpt& l : local.vecPeople) {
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

 private:
  IDbAccess& db_;
  int version_;
  PeopleInfoList& upload_;
  bool ok_ = true;
};

}  // namespace

int CPeopleList::SyncLocked(IDbAccess& db) {
  IPlayer* player = services_.player ? services_.player() : GetPlayerHelper();
  if (!SignedInToServer(player)) return -1;
  IServer* server = nullptr;
  if (services_.server) {
    server = services_.server();
  } else if (IAstroContext* context = GetAppContext()) {
    context->GetServer(&server);
  }
  if (server == nullptr) return -2;
  ReadPeopleVersions(db, versions_);
  PeopleInfoList serverSet;
  if (!server->DownloadPeopleList(&serverSet, versions_.iPepListVersion)) return -2;
  PeopleInfoList local;
  if (!LoadAllPeople(db, versions_, local)) return -5;
  if (db.BeginTransaction() != 1) return -5;
  const int keptVersion = versions_.iPepListVersion;
  auto fail = [&](int result) {
    db.Rollback();
    versions_.iPepListVersion = keptVersion;  // the stored version was rolled back too
    return result;
  };
  // The new list version, stored with everything else or not at all.
  const bool clean = IsClean(local);
  if (clean && serverSet.iVersion == 0) return fail(-3);
  const int version = clean ? serverSet.iVersion
                            : (serverSet.iVersion != 0 ? serverSet.iVersion + 1 : versions_.iPepListVersion + 1);
  versions_.iPepListVersion = version;
  if (!StorePeopleListVersion(db, version)) return fail(-3);
  // The server's host wins over a different local host.
  const PeopleInfoOpt* serverHost = serverSet.HostRecord();
  PeopleInfoOpt* localHost = local.HostRecord();
  if (serverHost != nullptr && localHost != nullptr && !(localHost->dGuid == serverHost->dGuid)) {
    localHost->bIsHost = false;
    if (!SetHostFlags(db, localHost->ipeopleId, false)) return fail(-5);
  }
  PeopleInfoList upload;
  Merge merge(db, version, upload);
  merge.ServerPeople(serverSet, local);
  merge.LocalPeople(local);
  if (!merge.ok()) return fail(-5);
  if (!server->UploadPeopleList(upload)) return fail(-4);
  if (db.Commit() != 1) return fail(-5);
  LoadAllPeople(db, versions_, people_);
  return 1;
}
