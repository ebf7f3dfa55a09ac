#pragma once
// The accessor of BzResult.db, the bazi readings. Its reading operations come with
// the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class IBaziDbAccess : public IResultDbAccess {};

class CBaziDbAccess : public CResultDbAccessor<IBaziDbAccess> {};
