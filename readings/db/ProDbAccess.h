#pragma once
// The accessor of ProResult.db, the hexagrams, pair scores and friend records. Its reading operations come
// with the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class ICProDbAccess : public IResultDbAccess {};

class CProDbAccess : public CResultDbAccessor<ICProDbAccess> {};
