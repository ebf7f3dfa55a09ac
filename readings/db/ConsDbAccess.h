#pragma once
// The accessor of MatchResult.db, the sign and blood-type readings. Its reading operations come with
// the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class IConsDbAccess : public IResultDbAccess {};

class CConsDbAccess : public CResultDbAccessor<IConsDbAccess> {};
