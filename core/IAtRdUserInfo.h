#pragma once
// The user's profile for tool modules, the weather-city dialog and the weather panel, with flags
// that tell which parts the last change touched.
#include "core/AtRdUserRecord.h"
#include "core/commands/PeopleInfo.h"

class IAtRdUserInfo {
 public:
  // Only for a profile as loaded or empty (state 3): takes the record, state 0, every flag set.
  virtual bool SetFirstUserInfo(const AtRdUserRecord& record) = 0;
  // Takes the record, raises the flags of what differs; state 3 or 1 becomes 1, 0 stays 0.
  virtual bool UpdateUserInfo(const AtRdUserRecord& record) = 0;
  // Every field of the profile but the state.
  virtual bool GetUserInfo(AtRdUserRecord& out) = 0;
  virtual bool IsPlaceChanged() = 0;
  virtual bool IsBirthChanged() = 0;
  virtual bool IsNameChanged() = 0;
  virtual bool IsSexChanged() = 0;
  virtual PeopleInfo ToPeopleInfo() = 0;
  virtual ~IAtRdUserInfo() = default;
};
