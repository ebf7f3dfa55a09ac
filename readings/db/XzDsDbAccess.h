#pragma once
// The accessor of the ephemeris and sign tables (database type 13): values of a time of day read
// from the base table by interpolation, and the texts of a planet in a sign or house, of an aspect
// between two planets and of a house in a sign. The program ships no file for this type, so over
// the database it is handed every base-table read fails and every text lookup finds nothing.
#include <string>
#include <vector>

#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

struct XzDsTextItem {
  std::string sFirst;  // sign or house, as the operation names it
  std::string sSecond;  // planet or sign
  std::string sContent;
};
struct XzDsAspectItem {
  int iAngle = 0;
  std::string sPlanetA, sPlanetB, sContent;
};
struct XzDsTextList {
  int iReserved = 0;  // not read
  std::vector<XzDsTextItem> vecItems;
};
struct XzDsAspectList {
  int iReserved = 0;  // not read
  std::vector<XzDsAspectItem> vecItems;
};

class IXzDsDbAccess : public IResultDbAccess {
 public:
  // The TdNum (x60) and the value at Wd w of time t (seconds of the day), interpolated between the
  // rows within 310 seconds of t and along the Wd nodes; false when no row is near.
  virtual bool GetBaseInfoByTime(const int& time, const int& wd, int& outTdNum, int& outValue) = 0;
  // The TdNum at Wd w of the time of the row of TdNum n/60, moved by offset seconds (one day wrap).
  virtual bool GetBaseInfoByTdNum(const int& tdNum, const int& offset, const int& wd, int& outTdNum) = 0;
  // Per input item, the first matching row appended to output; items without a row add nothing.
  virtual bool GetPlanetInSign(const XzDsTextList& input, XzDsTextList& output) = 0;
  virtual bool GetPlanetInHouse(const XzDsTextList& input, XzDsTextList& output) = 0;
  virtual bool GetPlanetAspect(const XzDsAspectList& input, XzDsAspectList& output) = 0;
  virtual bool GetHouseInSign(const XzDsTextList& input, XzDsTextList& output) = 0;
};

class CXzDsDbAccess : public CResultDbAccessor<IXzDsDbAccess> {
 public:
  bool GetBaseInfoByTime(const int& time, const int& wd, int& outTdNum, int& outValue) override;
  bool GetBaseInfoByTdNum(const int& tdNum, const int& offset, const int& wd, int& outTdNum) override;
  bool GetPlanetInSign(const XzDsTextList& input, XzDsTextList& output) override;
  bool GetPlanetInHouse(const XzDsTextList& input, XzDsTextList& output) override;
  bool GetPlanetAspect(const XzDsAspectList& input, XzDsAspectList& output) override;
  bool GetHouseInSign(const XzDsTextList& input, XzDsTextList& output) override;

 private:
  bool LookUpTexts(const char* sql, bool keysSecondFirst, const XzDsTextList& input, XzDsTextList& output);
};
