#pragma once
// The accessor of ZwResult.db, the ziwei readings: star profiles, pattern texts, the texts of a star
// in a palace filtered by the caller's chart, flowing-year, love, career and wealth texts. Unless an
// operation says otherwise it returns false when nothing is found and leaves its outputs untouched.
#include <string>
#include <vector>

#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"
#include "readings/db/ZwStarMatcher.h"

struct ZwPeopleInfo {
  std::string sStarName, sSummary, sFeature, sAstronomyName, sGoodMean, sBadMean, sStory;
};
struct ZwGeJuInfo {
  std::string sName, sResult, sJiXiong;
};
struct ZwTaoHuaGeJuInfo {
  std::string sGeJuName, sGeJuExplain;
};
// The love essay of a star: heading, summary, love, suggestion, mate, state text, power value.
struct ZwLoveStarSuggestInfo {
  std::string sHeading, sSummary, sLoveExp, sSuggestion, sMateExp, sStateExp, sPowerValue;
};
// The rows a chart query accepted, with a heading. Rows are appended, never cleared.
struct ZwStarQueryResult {
  std::string sTitle;
  std::string sNote;  // the caller's own; the accessor leaves it
  std::vector<ZwResultRow> vecRows;
};

class IZiweiDbAccess : public IResultDbAccess {
 public:
  virtual bool GetZwPeople(const std::string& star, ZwPeopleInfo& out) = 0;
  virtual bool GetGeJuExplain(int code, ZwGeJuInfo& out) = 0;
  // The texts of the chart's star in the life palace, with a four-transformation, or in a named
  // palace: rows filtered by the chart and its star conditions, placeholders filled, neighbouring
  // repeats dropped. True when the result holds rows (earlier ones included); the title is then set.
  virtual bool GetStarAtLife(const ZwStarQueryParam& chart, ZwStarQueryResult& result) = 0;
  virtual bool GetFourVaryAtPalace(const ZwStarQueryParam& chart, ZwStarQueryResult& result) = 0;
  // The texts of a palace in a branch, without condition tests.
  virtual bool GetPalaceDz(const ZwStarQueryParam& chart, ZwStarQueryResult& result) = 0;
  virtual bool GetPalaceStar(const ZwStarQueryParam& chart, ZwStarQueryResult& result) = 0;
  // The patterns are LIKE patterns used as given.
  virtual bool GetFlowYear(const std::string& star, const std::string& stemPattern,
                           const std::string& palacePattern, std::string& result, std::string& type,
                           std::string& verdict) = 0;
  virtual bool GetFlowYearBExp(const std::string& title, std::string& explain, std::string& type,
                               std::string& verdict) = 0;
  virtual bool GetFlowYearBExp2(const std::string& title, std::string& explain, std::string& type,
                                std::string& verdict) = 0;
  virtual bool GetFlowYearBExp3(const std::string& title, std::string& explain, std::string& type,
                                std::string& verdict) = 0;
  // Love texts of the star in the spouse palace, appended; a default sentence when none applies.
  virtual bool GetLoveStarInFQG(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                                std::vector<std::string>& out) = 0;
  // Suitability texts, appended; true when the query gave rows.
  virtual bool GetLoveStarSuitInFQG(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                                    std::vector<std::string>& out) = 0;
  // Appends each romance text and "<br>" for the first one or two life-palace stars.
  virtual bool GetLoveTaoHuaValue(const ZwStarList& lifeStars, std::string& out) = 0;
  virtual bool GetLoveTaoHuaGeJu(const std::string& name, ZwTaoHuaGeJuInfo& out) = 0;
  // An empty status reads as "平".
  virtual bool GetLoveStarSuggest(const std::string& star, const std::string& status,
                                  ZwLoveStarSuggestInfo& out) = 0;
  virtual bool GetLoveMarryQuality(int code, std::string& out) = 0;
  // The suggestion only when withSuggestion, else the empty text.
  virtual bool GetLoveStarExp(const std::string& star, bool withSuggestion, std::string& love,
                              std::string& mate, std::string& suggestion) = 0;
  virtual bool GetLoveHeHunExp(int code, std::string& out) = 0;
  // Clears out first (once a database is attached).
  virtual bool GetFlowYearResult(const std::string& star, const std::string& palaceDz,
                                 const std::string& stem, std::string& out) = 0;
  // The spouse-palace essay, gathered by topic; out is untouched when no row contributes.
  virtual bool GetLoveStarInFQGEx(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                                  std::string& out) = 0;
  virtual bool GetStarPeople(const std::string& star, std::string& out) = 0;
  // The star's main text, then the addition for the state; false (main text kept) without one.
  virtual bool GetWorkAdvice(const std::string& star, const std::string& state, std::string& out) = 0;
  virtual bool GetWorkComment(const std::string& star, const std::string& state, std::string& out) = 0;
  virtual bool GetWealthResult(const std::string& star, const std::string& state, std::string& out) = 0;
  // Runs a statement built by the program itself (never text from a user or a peer); true when it
  // yields a row.
  virtual bool HasRows(const std::string& statement) = 0;
};

class CZiweiDbAccess : public CResultDbAccessor<IZiweiDbAccess> {
 public:
  bool GetZwPeople(const std::string& star, ZwPeopleInfo& out) override;
  bool GetGeJuExplain(int code, ZwGeJuInfo& out) override;
  bool GetStarAtLife(const ZwStarQueryParam& chart, ZwStarQueryResult& result) override;
  bool GetFourVaryAtPalace(const ZwStarQueryParam& chart, ZwStarQueryResult& result) override;
  bool GetPalaceDz(const ZwStarQueryParam& chart, ZwStarQueryResult& result) override;
  bool GetPalaceStar(const ZwStarQueryParam& chart, ZwStarQueryResult& result) override;
  bool GetFlowYear(const std::string& star, const std::string& stemPattern,
                   const std::string& palacePattern, std::string& result, std::string& type,
                   std::string& verdict) override;
  bool GetFlowYearBExp(const std::string& title, std::string& explain, std::string& type,
                       std::string& verdict) override;
  bool GetFlowYearBExp2(const std::string& title, std::string& explain, std::string& type,
                        std::string& verdict) override;
  bool GetFlowYearBExp3(const std::string& title, std::string& explain, std::string& type,
                        std::string& verdict) override;
  bool GetLoveStarInFQG(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                        std::vector<std::string>& out) override;
  bool GetLoveStarSuitInFQG(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                            std::vector<std::string>& out) override;
  bool GetLoveTaoHuaValue(const ZwStarList& lifeStars, std::string& out) override;
  bool GetLoveTaoHuaGeJu(const std::string& name, ZwTaoHuaGeJuInfo& out) override;
  bool GetLoveStarSuggest(const std::string& star, const std::string& status,
                          ZwLoveStarSuggestInfo& out) override;
  bool GetLoveMarryQuality(int code, std::string& out) override;
  bool GetLoveStarExp(const std::string& star, bool withSuggestion, std::string& love,
                      std::string& mate, std::string& suggestion) override;
  bool GetLoveHeHunExp(int code, std::string& out) override;
  bool GetFlowYearResult(const std::string& star, const std::string& palaceDz,
                         const std::string& stem, std::string& out) override;
  bool GetLoveStarInFQGEx(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                          std::string& out) override;
  bool GetStarPeople(const std::string& star, std::string& out) override;
  bool GetWorkAdvice(const std::string& star, const std::string& state, std::string& out) override;
  bool GetWorkComment(const std::string& star, const std::string& state, std::string& out) override;
  bool GetWealthResult(const std::string& star, const std::string& state, std::string& out) override;
  bool HasRows(const std::string& statement) override;

 private:
  enum class StarQuery { kAtLife, kFourVary, kPalaceStar };
  bool QueryStarResults(StarQuery kind, const ZwStarQueryParam& chart, ZwStarQueryResult& result);
  bool QueryLoveRows(const std::string& columns, const ZwStarQueryParam& chart, DbRows& rows);
  bool ReadWorkText(const std::string& star, const std::string& state, const char* mainColumn,
                    const char* addColumn, std::string& out);
};
