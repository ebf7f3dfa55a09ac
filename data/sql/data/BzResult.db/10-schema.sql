-- BzResult.db: the four-pillars readings.
CREATE TABLE resultDayTg (Code INTEGER, sDayTg TEXT, sResultCls TEXT);
CREATE TABLE resultDayTgs (code INTEGER, bSex INTEGER, sYearTg TEXT, sYearDz TEXT, sMonthTg TEXT,
  sMonthDz TEXT, sDayDz TEXT, sHourTg TEXT, sHourDz TEXT, sResult TEXT);
CREATE TABLE frmShenSha (Code INTEGER, sName TEXT, sSetting TEXT, bSex INTEGER, bIsUsed INTEGER,
  iReferenceAutoCode INTEGER, sOriginalText TEXT, sComment TEXT, sCreatedUser TEXT,
  dCreatedDate TEXT, sPosition TEXT);
CREATE TABLE ResultData (iNo INTEGER, sDocNum TEXT, sBeforeScript TEXT, sAfterScript TEXT,
  sReScope TEXT, sOpScope TEXT, sGoodOrBad TEXT, sIsBeizhu TEXT, sBeizhu TEXT, sOrgTxt TEXT,
  sResult TEXT, sAdvice TEXT, sExplainTxt TEXT, sEfeBegin TEXT, sEfeEnd TEXT, sConTran TEXT,
  sFit TEXT);
CREATE TABLE ResultNumFate (iNumber INTEGER, sPreexistence TEXT, sResultText TEXT, sLucida TEXT);
CREATE TABLE resultMingGong (iGongId INTEGER, sType TEXT, sGong TEXT, sOriginalResult TEXT,
  sNowResult TEXT);
CREATE TABLE ResultSaMiTonghui (iSaMiTonghuiId INTEGER, sYearz TEXT, sYearg TEXT, sMonthz TEXT,
  sMonthg TEXT, sDayz TEXT, sDayg TEXT, sHourz TEXT, sHourg TEXT, sMingz TEXT, sMingg TEXT,
  sOriginalResult TEXT, sNowResult TEXT);
CREATE TABLE ResultQiTgBaoJian (iQiTgBaoJianId INTEGER, sDayg TEXT, sMonthz TEXT, sYongShen TEXT,
  sDuanYu TEXT, sNowResult TEXT, sWhere TEXT);
CREATE TABLE ResultCharacter (iCharacterId INTEGER, sDayg TEXT, sTgWanXiang TEXT, sWuHang TEXT,
  sShenSha TEXT, sShiShen TEXT, sForecast TEXT, sOriginalResult TEXT, sNowResult TEXT, sOut TEXT);
CREATE TABLE ResultMarriage (iMarriageId INTEGER, sSex TEXT, sYearTg TEXT, sYearDz TEXT,
  sResult TEXT, sOut TEXT);
CREATE TABLE RiGanPowerInfo (sWangShuai TEXT, sSex TEXT, iScore INTEGER, sDescribe TEXT,
  iGoodOrBad INTEGER);
CREATE TABLE YinYangProp (iYangPower INTEGER, sSex TEXT, iScore INTEGER, sDescribe TEXT,
  iGoodOrBad INTEGER);
CREATE TABLE zwPeople (sStarName TEXT, sSummary TEXT);
-- The ten-god analyses: the first seven (five) columns fill an analysis item in order.
CREATE TABLE ResultSiZhuAnalysis (iId INTEGER, iMode INTEGER, sTgShiShen TEXT, sWz TEXT,
  sDzShiShen TEXT, iScore INTEGER, sResult TEXT);
CREATE TABLE ResultShiShenAnalysis (iId INTEGER, iMode INTEGER, sShiShen TEXT, sWz TEXT,
  sResult TEXT);
