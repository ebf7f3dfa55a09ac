-- SimpleResult.db: short verdict texts.
CREATE TABLE NatureAnalyse (sPalaceDz TEXT, sStarName TEXT, sMerit TEXT, sWeak TEXT, sAdvice TEXT);
CREATE TABLE TgOrDzBiaoXiang (iTableType INTEGER, sCondition TEXT, sResult TEXT);
CREATE TABLE OtherHeOrHuiBiaoXiang (sCondition TEXT, sSex TEXT, sAge TEXT, sResult TEXT);
CREATE TABLE DzSanHuiOrHeBiaoXiang (iTableType INTEGER, sWuXing TEXT, sShSheng TEXT, sResult TEXT);
CREATE TABLE TgDzZuHe (iTableType INTEGER, sOtherDz TEXT, sSex TEXT, sTianGan TEXT, sDiZhi TEXT,
  sXiSheng TEXT, sYongSheng TEXT, sXiYongSheng TEXT, sAge TEXT, sResult TEXT, sType TEXT,
  sJiXiong TEXT);
CREATE TABLE ShengXiao (sTitle TEXT, iLevel INTEGER, sSummary TEXT);
CREATE TABLE CharacterInfo (nBoyChar1 TEXT, nGirlChar1 TEXT, nBoyChar2 TEXT, nGirlChar2 TEXT,
  nStar INTEGER, sResult TEXT);
CREATE TABLE zwLoveAnalyse (sStarName TEXT, sSummary TEXT);
CREATE TABLE YsHealthResult (sPalaceDz TEXT, sMainStar TEXT, sResult TEXT, sJx TEXT);
CREATE TABLE YsLoveResult (sPalaceDz TEXT, sMainStar TEXT, sResult TEXT);
CREATE TABLE YsWorkResult (sPalaceDz TEXT, sMainStar TEXT, sFlowTg TEXT, sResult TEXT, sJx TEXT);
CREATE TABLE zwLoveStarInFQGthd (sSex TEXT, sStarName TEXT, sExplain TEXT);
-- The day's activities, keyed by the branch of the day's solar-term month and its stem-branch name.
CREATE TABLE advices (Code INTEGER PRIMARY KEY, month TEXT, dayGZ TEXT, fetus TEXT, favonian TEXT,
  terrible TEXT);
CREATE INDEX advices_by_month ON advices (month, dayGZ);
CREATE TABLE advice (Code INTEGER PRIMARY KEY, appropriate TEXT, avoid TEXT);
CREATE TABLE zwFlowYsResults (iCode INTEGER, sDz TEXT, sMainStar TEXT, sTg TEXT);
CREATE TABLE zwFlowYsResult (iCode INTEGER, sDayResult TEXT, sMonthResult TEXT, iYsGrade INTEGER);
CREATE TABLE zwkeyysresult (supgong TEXT, supstar TEXT, supsh TEXT, sliugong TEXT, sliustar TEXT,
  sliush TEXT, isamgong INTEGER, sYearResult TEXT, sMonthResult TEXT, sDayResult TEXT);
