-- ZwResult.db: the ziwei readings. Tables named in pairs join on code: the first names the star
-- (and palace), the second holds the texts with their chart conditions.
CREATE TABLE zwPeople (sStarName TEXT, sSummary TEXT, sFeature TEXT, sAstronomyName TEXT,
  sGoodMean TEXT, sBadMean TEXT, sStory TEXT, sPeople TEXT);
CREATE TABLE resultGeJuExplain (code INTEGER, sName TEXT, sResult TEXT, sJiXiong TEXT);
CREATE TABLE resultStarAtLife (code INTEGER, sStarName TEXT);
CREATE TABLE resultFourVaryAtPalace (code INTEGER, sStarName TEXT);
CREATE TABLE resultPalaceStar (code INTEGER, sStarName TEXT, sPalaceName TEXT);
CREATE TABLE resultStarAtLifes (code INTEGER, sResult TEXT, sPalaceJx TEXT, sSamePalaceStar TEXT,
  sOppPalaceStar TEXT, sJoinStar TEXT, sFoldStar TEXT, sFourVary TEXT, sStarState TEXT, sSex TEXT,
  sPalaceDz TEXT, sBirthdayTg TEXT, sBornMonth TEXT, sCondition TEXT, sIsGood TEXT,
  iStarInfo INTEGER, sAlone TEXT, iSort INTEGER);
CREATE TABLE resultFourVaryAtPalaces AS SELECT * FROM resultStarAtLifes WHERE 0;
CREATE TABLE resultPalaceStars AS SELECT * FROM resultStarAtLifes WHERE 0;
CREATE TABLE resultPalaceDz (code INTEGER, sPalaceName TEXT, sPalaceDz TEXT);
CREATE TABLE resultPalaceDzs (code INTEGER, sResult TEXT);
CREATE TABLE resultFlowYear (sStarName TEXT, sPalaceDz TEXT, sFlowYearTg TEXT, sResult TEXT,
  sJixiong TEXT, sLeiXing TEXT);
CREATE TABLE resultFlowYearB (sTitle TEXT, sExPlain TEXT, sJiXiong TEXT, sLeiXing TEXT);
CREATE TABLE zwLoveStarInFQG (code INTEGER, sStarName TEXT, sPalaceDz TEXT);
CREATE TABLE zwLoveStarInFQGs (code INTEGER, sExplain TEXT, sNewExplain TEXT, sSamePalaceStar TEXT,
  sOppPalaceStar TEXT, sJoinStar TEXT, sJiaStar TEXT, sMingGongStar TEXT, sStarState TEXT,
  sSex TEXT, sBirthdayTg TEXT, sType TEXT);
CREATE TABLE zwLoveStarSuitInFQG (sStarName TEXT, sExplain TEXT, sSamePalaceStar TEXT,
  sMingGongStar TEXT, sStarState TEXT, sSex TEXT);
CREATE TABLE zwLoveTaoHuaValueExp (sMingGongStar TEXT, sTaoHuaExplain TEXT);
CREATE TABLE zwLoveTaoHuaGeJu (sGeJuName TEXT, sGeJuExplain TEXT);
CREATE TABLE zwLoveStarSuggest (sStarName TEXT, sSummary TEXT, sLoveExp TEXT, sSuggestion TEXT,
  sMateExp TEXT, sStarStateMWExp TEXT, sStarStateRXExp TEXT);
CREATE TABLE zwLoveStarPowerValue (sStarName TEXT, sStarStatus TEXT, sPowerValue TEXT);
CREATE TABLE zwLoveMarryExp (iCode INTEGER, sMarryQualityExp TEXT, sHeHunExp TEXT);
CREATE TABLE zwWorkResult (sStarName TEXT, iCode INTEGER, sJianYi TEXT, sZongPing TEXT);
CREATE TABLE zwWorkResults (iCode INTEGER, sStarState TEXT, sJyAdd TEXT, sZpAdd TEXT);
CREATE TABLE zwCaiFuResult (sStarName TEXT, sStarState TEXT, sResult TEXT);
