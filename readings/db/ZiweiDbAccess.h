#pragma once
// The accessor of ZwResult.db, the ziwei readings. Its reading operations come with
// the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class IZiweiDbAccess : public IResultDbAccess {};

class CZiweiDbAccess : public CResultDbAccessor<IZiweiDbAccess> {};
