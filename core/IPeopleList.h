#pragma once
// The persons of the signed-in user, as the context hands them out to windows, login workers and
// plug-ins. Every change is written to the people database at once. Safe to call from several
// threads (one at a time is served).
#include <string>
#include <vector>

#include "core/commands/PeopleInfoOpt.h"

class IPeopleList {
 public:
  virtual ~IPeopleList() = default;
  // Reads the list from the people database (upgrading an older file first). 1 loaded, 0 failed.
  virtual int LoadPeople() = 0;
  // Runs the pending write of every record in one statement text; 1 when there is none to run.
  virtual int SavePeople() = 0;
  // Writes the persons to a people file; 1 (also when the file cannot be made).
  virtual int ExportPeople(const std::wstring& path) = 0;
  // Merges a people file in, all or nothing: 1 merged, 0 not a people file, no database, or a write
  // failed (then nothing was merged).
  virtual int ImportPeople(const std::wstring& path) = 0;
  // Synchronises with the server: 1 done, -1 not signed in to the server or guest, -2 download
  // failed, -3 nothing to do or the version could not be stored, -4 upload failed, -5 database
  // failure; on any failure the database is as before.
  virtual int SyncPeople() = 0;
  // Adds a person; its new row key is written back into person. 1 or 0.
  virtual int AddPerson(PeopleInfo& person) = 0;
  // Replaces a person's data, found by row key or GUID; 1 also when none matches, 0 when the write
  // failed (then the record is as before).
  virtual int UpdatePersonById(int autoCode, const PeopleInfo& data) = 0;
  virtual int UpdatePersonByGuid(const GUID& guid, const PeopleInfo& data) = 0;
  // Removes a person (kept as deleted when the server must learn of it). 0 when none matches or
  // the write failed (then nothing changed).
  virtual int RemovePersonByGuid(const GUID& guid) = 0;
  // Deletes the person's stored days. 1 or 0.
  virtual int DeletePersonDays(int autoCode) = 0;
  // Appends every person that is neither deleted nor the host.
  virtual int GetOtherPersons(std::vector<PeopleInfo>& out) = 0;
  // The host, from the list or (fromList false) straight from the database. 1 or 0.
  virtual int GetHostPerson(PeopleInfo& out, bool fromList) = 0;
  // A person by row key or GUID, deleted ones included. 1 found, 0 not.
  virtual int GetPersonById(int autoCode, PeopleInfo& out) = 0;
  virtual int GetPersonByGuid(const GUID& guid, PeopleInfo& out) = 0;
  // Appends every person that is not deleted.
  virtual int GetAllPersons(PeopleInfoList& out) = 0;
  // The largest row key: 0 for an empty table or no database, -1 when there is no row.
  virtual int GetMaxAutoCode() = 0;
  // The host's position; -2 for an empty list; else -1, and with pickFirst the first person that
  // is not deleted becomes the host (in the table and in memory).
  virtual int GetHostIndex(bool pickFirst) = 0;
};
