-- MatchResult.db: western signs, a sign with a blood type, and pairs of signs. Every column is text.
CREATE TABLE constellation (sConstellation TEXT, sNumen TEXT, sProperty TEXT, sSign TEXT,
  sDeputy TEXT, sSweetie TEXT, sPersonality TEXT, sLegend TEXT, sCharacteristic TEXT, sLove TEXT,
  sSuccess TEXT, sStyle TEXT, sLoveAndBread TEXT, sAffection TEXT, sBlackly TEXT, sMan TEXT,
  sWoman TEXT);
CREATE TABLE constellation_blood (sConstellation TEXT, sBlood TEXT, sType TEXT, sResult TEXT);
CREATE TABLE constellation_match (sConstellationOne TEXT, sConstellationTwo TEXT, sScore TEXT,
  sProportion TEXT, sExplain TEXT, sAttention TEXT);
