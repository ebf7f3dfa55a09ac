#pragma once
// The accessor of NameResult.db, the name readings. Its reading operations come with
// the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class INameDbAccess : public IResultDbAccess {};

class CNameDbAccess : public CResultDbAccessor<INameDbAccess> {};
