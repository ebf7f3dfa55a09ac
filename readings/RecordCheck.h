#pragma once
// The records a handler accepts: of the command's kind and of the command's class. Several classes
// share one kind, so a kind check alone would let a handler write into a record of another layout.
#include "core/commands/AstroDataCast.h"

// The record as an R when its kind is R's and it is an R; else null (also for null).
template <class R>
R* AcceptRecord(IAstroData* record) {
  if (!record || record->GetType() != R::kType) return nullptr;
  return AstroDataCast<R>(record);
}
