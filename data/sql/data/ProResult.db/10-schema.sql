-- ProResult.db: hexagrams, pairing scores and the friend register (the one table set the program
-- writes). FriendInfo and FriendMlInfo rows of one friend share lUid.
CREATE TABLE GuaInfo (Code INTEGER, sGuaName TEXT, sGuaDesc TEXT, sYjOrder TEXT, sYjDesc TEXT);
CREATE TABLE GuaInfos (Code INTEGER, iOrder INTEGER, sYaoDesc TEXT, sXiangDesc TEXT);
CREATE TABLE FsPpInfo (Code INTEGER, sName TEXT, sDesc TEXT);
CREATE TABLE FriendInfo (iSour INTEGER, dLastDate TEXT, sLoginID TEXT, lUid INTEGER, sPepName TEXT,
  glYear INTEGER, glMonth INTEGER, glDay INTEGER, glHour INTEGER, glMinute INTEGER, iSex INTEGER,
  sPepXing TEXT, sPepMing TEXT, sCountry TEXT, sProvince TEXT, sCity TEXT, sBlood TEXT, sQQ TEXT,
  sKetraU TEXT, sPhone TEXT, sEmail TEXT);
CREATE TABLE FriendMlInfo (lUid INTEGER, sBzInfo TEXT, sZwStar TEXT, sXz TEXT, sSx TEXT, sRg TEXT,
  iSameBz INTEGER, iSameDay INTEGER, iSameBirthday INTEGER, iSameSx INTEGER, iSameXz INTEGER,
  iGoodXz INTEGER, iGoodSx1 INTEGER, iGoodSx2 INTEGER);
CREATE TABLE FrZwPpInfo (sManStar TEXT, sWoManStar TEXT, iScore INTEGER, sPpResult TEXT);
CREATE TABLE FrSxPpInfo (sManSx TEXT, sWoManSx TEXT, iScore INTEGER, sPpResult TEXT);
CREATE TABLE FrXzPpInfo (sManXz TEXT, sWoManXz TEXT, iScore INTEGER, sPpResult TEXT);
CREATE TABLE FrYzPpInfo (sManYz TEXT, sWoManYz TEXT, iScore INTEGER, sPpResult TEXT);
CREATE TABLE FrRgPpInfo (sManRg TEXT, sWoManRg TEXT, iScore INTEGER, sPpResult TEXT);
CREATE TABLE FrXgPpInfo (sManXg1 TEXT, sWoManXg1 TEXT, sManXg2 TEXT, sWoManXg2 TEXT, iScore INTEGER,
  sPpResult TEXT);
