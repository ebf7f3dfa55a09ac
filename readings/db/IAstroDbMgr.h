#pragma once
// Hands out the accessors of the result databases. Each accessor is made on its first request over
// the database the context opens for its type, and stays owned by the manager: callers never delete
// one. A getter returns false, leaving its out-pointer untouched, before a successful Init or when
// the context gives no database.
class IDbAccessMgr;
class IBaziDbAccess;
class IZiweiDbAccess;
class INameDbAccess;
class IConsDbAccess;
class ICustomDbAccess;
class ICDzDbAccess;
class ICProDbAccess;
class IXzDsDbAccess;

class IAstroDbMgr {
 public:
  // Deletes every accessor made, without calling its Uninit.
  virtual ~IAstroDbMgr() = default;
  // Keeps the database hand-out service, replacing any earlier one; false for null (the former stays).
  virtual bool Init(IDbAccessMgr* dbMgr) = 0;
  // Deletes every accessor made so far; the next request makes a new one. Always true.
  virtual bool ReleaseAll() = 0;
  virtual bool GetBaziDbAccess(IBaziDbAccess** out) = 0;
  virtual bool GetZiweiDbAccess(IZiweiDbAccess** out) = 0;
  virtual bool GetNameDbAccess(INameDbAccess** out) = 0;
  virtual bool GetConsDbAccess(IConsDbAccess** out) = 0;
  virtual bool GetCustomDbAccess(ICustomDbAccess** out) = 0;
  virtual bool GetDzDbAccess(ICDzDbAccess** out) = 0;
  virtual bool GetProDbAccess(ICProDbAccess** out) = 0;
  virtual bool GetXzDsDbAccess(IXzDsDbAccess** out) = 0;
};
