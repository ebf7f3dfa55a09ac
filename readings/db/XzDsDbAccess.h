#pragma once
// The accessor of the ephemeris tables (a database without a file). Its reading operations come with
// the readings that use them; until then it has only the frame's attach and release.
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class IXzDsDbAccess : public IResultDbAccess {};

class CXzDsDbAccess : public CResultDbAccessor<IXzDsDbAccess> {};
