#pragma once
// One person: the owner of the calendar (the host) or anybody whose birth data the user keeps.
// Written to JSON inside parameter records; never read back from JSON. The controls library builds
// this record from the same files, so it depends only on the record base and the GUID type.
#include <string>

#include "core/commands/IAstroData.h"
#include "platform/base/WinTypes.h"

class PeopleInfo : public IAstroData {
 public:
  static constexpr int kType = 0;
  // A date or coordinate field that is not given.
  static constexpr int kNotGiven = -1;

  // Every field at its default: not stored, null GUID, dates and coordinates not given.
  PeopleInfo() = default;
  // Copying and assigning take every person field, row key and group included. Assigned through a
  // PeopleInfo reference, a PeopleInfoOpt target keeps its state fields.

  int GetType() const override { return kType; }
  // The person's fields under their JSON keys; the GUID as FormatGuid writes it.
  Json::Value ToJson() const override;

  // Equal when every person field is equal, row key and group included.
  friend bool operator==(const PeopleInfo& a, const PeopleInfo& b);
  friend bool operator!=(const PeopleInfo& a, const PeopleInfo& b) { return !(a == b); }

  int ipeopleId = kNotGiven;  // row key in the people database; -1 until stored
  int iGroupId = 0;
  GUID dGuid = {};  // identity in the database, the export file and on the server
  std::string sPersonName;
  std::string sPersonTitle;  // how the user calls the person
  bool bIsHost = false;
  bool bIsZeRurid = false;  // edition flag, carried as "iVerType"
  std::string sHeadImg = "000-1.png";
  std::string sSex;
  std::string sBirthplace;
  std::string sTimeZone;  // longitude hemisphere ("E"), despite the name
  std::string sWdZone;    // latitude hemisphere ("N")
  int iTimeZone = -8;
  int iLongitude = kNotGiven;
  int iLongitude_ex = kNotGiven;
  int iLatitude = kNotGiven;
  int iLatitude_ex = kNotGiven;
  int iDifRealTime = 0;  // true-solar-time difference, seconds
  bool bLeap = false;    // the lunar birth month is a leap month
  int iYear = kNotGiven;
  int iMonth = kNotGiven;
  int iDay = kNotGiven;
  int iHour = kNotGiven;
  int iMinute = kNotGiven;
  int iLlYear = kNotGiven;
  int iLlMonth = kNotGiven;
  int iLlDay = kNotGiven;
  std::string sLlHour;         // earthly-branch name of the double hour of birth
  std::string sSaveUserInput;  // the five typed texts of the birth date and time joined by "-"
};

// Copies every person field of source into target except the row key, which target keeps; the
// state fields of a PeopleInfoOpt target are untouched.
void AssignPersonData(const PeopleInfo& source, PeopleInfo& target);

// The text form of a GUID: empty for the null GUID, else 36 upper-case hexadecimal characters
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" without braces.
std::string FormatGuid(const GUID& guid);
