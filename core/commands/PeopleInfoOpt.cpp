/*
 * Builds person records with fresh synchronisation state and finds or resets the host in a list.
 */
#include "core/commands/PeopleInfoOpt.h"

PeopleInfoOpt MakePeopleInfoOpt(const PeopleInfo& person) {
  PeopleInfoOpt record;
  // A new record already holds the state asked for.
  static_cast<PeopleInfo&>(record) = person;
  return record;
}

PeopleInfoOpt* PeopleInfoList::HostRecord() {
  // The pointer refers into vecPeople, so adding or removing records can invalidate it.
  return iHostIndex >= 0 && static_cast<std::size_t>(iHostIndex) < vecPeople.size() ? &vecPeople[iHostIndex] : nullptr;
}

const PeopleInfoOpt* PeopleInfoList::HostRecord() const { return const_cast<PeopleInfoList*>(this)->HostRecord(); }

void PeopleInfoList::Clear() {
  vecPeople.clear();
  iHostIndex = kNoHost;
  iVersion = 0;
}
