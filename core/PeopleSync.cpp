#include "core/CPeopleList.h"

// Synchronisation with the server comes with the server client.
int CPeopleList::SyncLocked(IDbAccess&) { return -1; }
