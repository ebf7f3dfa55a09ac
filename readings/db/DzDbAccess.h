#pragma once
// The accessor of SimpleResult.db, the simple readings. Its reading operations come with
// the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class ICDzDbAccess : public IResultDbAccess {};

class CDzDbAccess : public CResultDbAccessor<ICDzDbAccess> {};
