/*
 * Defines the root class record, whose null base pointer ends IsDerivedFrom's upward walk.
 */
#include "platform/win/CObject.h"

CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
