-- NameResult.db: the character dictionary and the verdicts of a name reading.
CREATE TABLE DictInfo (sJtWord TEXT, sFtWord TEXT, sPinYin TEXT, sWuXing TEXT, sJiXion TEXT,
  iBhNum INTEGER, iJtBhNum INTEGER, sTone TEXT, sPronunciation TEXT, iWordKind INTEGER);
CREATE TABLE ResultNum (iNum INTEGER, sJiXion TEXT, sResult TEXT);
CREATE TABLE ResultJgWuXing (sCode TEXT, sName TEXT, sResult TEXT);
CREATE TABLE ResultAnShi (iNum INTEGER, sResult TEXT);
CREATE TABLE ResultSanCai (iType INTEGER, sCode TEXT, sJiXion TEXT, sResult TEXT);
CREATE TABLE ResultTotal (fScoreBegin REAL, fScoreEnd REAL, sResult TEXT);
