-- Template of each user's people database: copied to the user folder as mybook.db the first time
-- the user's data is loaded. Later tables and columns are added by the database's upgrade steps.
CREATE TABLE CLIENT_CONFIG (
  iClientDbVersion INTEGER,
  iPepListVersion INTEGER
);

CREATE TABLE PEOPLE_LIST (
  dGuid TEXT,
  sPersonName TEXT,
  sPersonTitle TEXT,
  sSex TEXT,
  sBirthplace TEXT,
  sTimeZone TEXT,
  iLongitude INTEGER,
  iLongitude_ex INTEGER,
  iDifRealTime INTEGER,
  bLeap INTEGER,
  iYear INTEGER,
  iMonth INTEGER,
  iDay INTEGER,
  iHour INTEGER,
  iMinute INTEGER,
  iLlYear INTEGER,
  iLlMonth INTEGER,
  iLlDay INTEGER,
  sLlHour TEXT,
  sSaveUserInput TEXT,
  bIsHost INTEGER,
  bIsZeRurid INTEGER,
  sHeadImg TEXT,
  iDataOpt INTEGER,
  iSynchronize INTEGER,
  AutoCode INTEGER PRIMARY KEY AUTOINCREMENT,
  iGroupId INTEGER
);
