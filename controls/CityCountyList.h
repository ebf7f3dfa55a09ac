#pragma once
// The rows of the birthplace picker's city list: the cities of a province and, under the chosen
// one, its counties, each shown indented. A province's list stays short (江苏: its 13 cities), and
// a county is picked by choosing its city, then the county under it.
#include <string>
#include <vector>

#include "core/IDataProvide.h"

class CityCountyList {
 public:
  // The province's cities from the provider, with the counties of none of them.
  void Load(IDataProvide& provider, const std::wstring& province);
  // Lists the counties of the city at row under it, and no other city's; a county's row changes
  // nothing. Returns the row the place of row has afterwards.
  int OpenAt(int row);
  // The row of the place named name: a city, or a county of any city of the province, whose
  // counties are then listed. -1, with no counties listed, when no place has that name.
  int Find(const std::wstring& name);

  // The places, row for row.
  const std::vector<CityInfo>& Places() const { return rows_; }
  // The text of a row as the list shows it.
  std::wstring Text(int row) const;

 private:
  void Open(int city);
  bool IsCounty(int row) const { return open_ >= 0 && row > open_ && row <= open_ + counties_; }

  IDataProvide* provider_ = nullptr;
  std::wstring province_;
  std::vector<CityInfo> cities_;
  std::vector<CityInfo> rows_;
  int open_ = -1;     // the city whose counties are listed, an index of cities_
  int counties_ = 0;  // how many are listed, in the rows after the city's
};
