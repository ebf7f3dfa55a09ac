#pragma once
// Hands out the program's databases by type id (DbTypes.h). The manager owns every accessor it
// hands out; callers never delete one.
#include "core/IDbAccess.h"

class IDbAccessMgr {
 public:
  // Puts the accessor of the type in *out (made and opened on the first request, the same one
  // afterwards; type 9 gives a new, unopened accessor every time). Returns 1 when the accessor is
  // open (type 9: always), 0 when its database could not be opened; *out is set in both cases.
  virtual int GetDbAccess(int type, IDbAccess** out) = 0;

 protected:
  ~IDbAccessMgr() = default;
};
