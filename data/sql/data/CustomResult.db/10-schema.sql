-- The custom result database: the day almanac and its activity terms, the wedding-taboo tables,
-- the links between activities and spirit stars, dreams, sign pairs and the fortune tables.

-- One row per (solar-term month branch, day stem-branch name); month is the lunar month name the
-- almanac pairs with the branch. Texts of both tables belong to the row of the same Code.
CREATE TABLE advices (
  Code INTEGER PRIMARY KEY,
  monthDz TEXT NOT NULL,
  month TEXT NOT NULL,
  dayGZ TEXT NOT NULL,
  fetus TEXT,
  favonian TEXT,
  terrible TEXT,
  sNaYinName TEXT,
  sSingleName TEXT
);
CREATE INDEX advices_by_month_branch ON advices (monthDz, dayGZ);
CREATE INDEX advices_by_lunar_month ON advices (month, dayGZ);

-- Activity lists, terms separated by single spaces: classic terms, modern wording, stored order.
CREATE TABLE advice (
  Code INTEGER PRIMARY KEY,
  appropriate TEXT,
  avoid TEXT,
  appropriateXd TEXT,
  avoidXd TEXT,
  appropriateOrder TEXT,
  avoidOrder TEXT
);

CREATE TABLE HuangDaoJiRi (
  iCode INTEGER PRIMARY KEY,
  sDetailOriginalName TEXT NOT NULL,
  sDetailModernName TEXT NOT NULL,
  iCommonUse INTEGER NOT NULL DEFAULT 0
);

-- The switches of each taboo-check type: 1 turns a check on.
CREATE TABLE TabooCheckConfig (
  iCode INTEGER PRIMARY KEY,
  sName TEXT,
  iYxj_jxzr INTEGER, iYxj_zyxx INTEGER, iYxj_ssr INTEGER, iYxj_xhs INTEGER, iYxj_dh INTEGER,
  iYxj_pms INTEGER, iYxj_gjr INTEGER, iYxj_wwr INTEGER, iYxj_cs INTEGER, iYxj_cfj INTEGER,
  iXhp_sx INTEGER, iXhp_sh INTEGER, iXhp_sp INTEGER, iXhp_yx INTEGER, iXhp_yh INTEGER, iXhp_yp INTEGER,
  iJc_jian INTEGER, iJc_chu INTEGER, iJc_man INTEGER, iJc_ping INTEGER, iJc_ding INTEGER, iJc_zhi INTEGER,
  iJc_po INTEGER, iJc_wei INTEGER, iJc_cheng INTEGER, iJc_shou INTEGER, iJc_kai INTEGER, iJc_bi INTEGER,
  iOther_sili INTEGER, iOther_sijue INTEGER, iOther_sifei INTEGER, iOther_ygjr INTEGER,
  iOther_jsqs INTEGER, iOther_seds INTEGER
);

-- The wedding stars of a lunar month number and day stem-branch name: "凶" where unlucky.
CREATE TABLE WedYXJ (
  iMonthCode INTEGER NOT NULL,
  sRiGanZhi TEXT NOT NULL,
  sJiuXingZhiRi TEXT, sZhuYueXiongXing TEXT, sShouSiRi TEXT, sXiaoHongSha TEXT, sDaHao TEXT,
  sPiMaSha TEXT, sGouJiaoRi TEXT, sWangWangRi TEXT, sChongSang TEXT, sChongFuJiHunYin TEXT,
  PRIMARY KEY (iMonthCode, sRiGanZhi)
);

CREATE TABLE YjToShenSha (
  sYiJiOld TEXT,
  sYiJiNew TEXT,
  sJiContent TEXT,
  sXiongContent TEXT,
  sExplain TEXT
);

CREATE TABLE ShenShaToYj (
  sShenShaName TEXT PRIMARY KEY,
  sYiContent TEXT,
  sJiContent TEXT,
  sJiXiong TEXT,
  sExplain TEXT
);

-- Dream readings: a category, the dream and its reading; both texts are searched.
CREATE TABLE zhougong (
  iCode INTEGER PRIMARY KEY,
  sSort TEXT,
  sDream TEXT,
  sResult TEXT
);

-- The match of two western signs, the first the man's: a score 0..100 with its reading.
CREATE TABLE constellation_match (
  sConstellationOne TEXT NOT NULL,
  sConstellationTwo TEXT NOT NULL,
  sScore TEXT,
  sExplain TEXT,
  sAttention TEXT,
  PRIMARY KEY (sConstellationOne, sConstellationTwo)
);

-- The year's fortune of each zodiac animal, by birth year and by lunar month.
CREATE TABLE ShengXiaoYunShi (
  sShengXiaoName TEXT NOT NULL,
  iYear INTEGER NOT NULL,
  sBornYear TEXT, sAssertion TEXT, sSummary TEXT, sWealth TEXT, sCareer TEXT, sLove TEXT, sHealth TEXT,
  sChangeDestinyWay TEXT,
  PRIMARY KEY (sShengXiaoName, iYear)
);
CREATE TABLE BornYearYunShi (
  sShengXiaoName TEXT NOT NULL,
  iYear INTEGER NOT NULL,
  iBornYear INTEGER NOT NULL,
  sBornYearYunShi TEXT
);
CREATE TABLE SxLunarLiuNianYunShi (
  sShengXiaoName TEXT NOT NULL,
  iYear INTEGER NOT NULL,
  sMonthName TEXT,
  sCorrespondTime TEXT,
  sMonthYunShi TEXT
);

-- The fortunes of each western sign.
CREATE TABLE XingZuoYunShi (
  sXingZuoName TEXT PRIMARY KEY,
  sCorrespondTime TEXT, sYunShiOne TEXT, sYunShiTwo TEXT, sYunShiThree TEXT
);
CREATE TABLE XingZuoYunShi2012 (
  sXingZuoName TEXT PRIMARY KEY,
  iYunShiValue INTEGER,
  sGongLiTime TEXT, sXingZuoHistory TEXT, sXingZuoTeDian TEXT, sZongTiYunShi TEXT, sCareerExpA TEXT,
  sCareerExpB TEXT, sCareerExpC TEXT, sLoveSingle TEXT, sLoveDouble TEXT, sRenJiGuanXi TEXT, sJianKang TEXT,
  sTouZiLiCai TEXT
);
CREATE TABLE XzCurMonthYunShi (
  sXingZuoName TEXT PRIMARY KEY,
  sVantage TEXT, sWeak TEXT, sGuiRenFangWei TEXT, sKaiYunWuPin TEXT, sXiuXianJieYa TEXT,
  iZongYunIndex INTEGER, sYunShi TEXT, iLoveIndex INTEGER, sSingleLove TEXT, sDoubleLove TEXT,
  iCareerIndex INTEGER, sWorker TEXT, sStudentGroup TEXT, iInvestMoneyIndex INTEGER, sInvestMoney TEXT
);
-- A sign's lasting texts under its code, and its fortune of each year under the code and the year.
CREATE TABLE XingZuoYunShiYear (
  iCode INTEGER PRIMARY KEY,
  sXingZuoName TEXT NOT NULL,
  sGongLiTime TEXT, sXingZuoHistory TEXT, sXingZuoTeDian TEXT
);
CREATE TABLE XingZuoYunShiYears (
  iCode INTEGER NOT NULL,
  iYear INTEGER NOT NULL,
  iYunShiValue INTEGER,
  sZongTiYunShi TEXT, sCareerExpA TEXT, sCareerExpB TEXT, sCareerExpC TEXT, sLoveSingle TEXT, sLoveDouble TEXT,
  sRenJiGuanXi TEXT, sJianKang TEXT, sTouZiLiCai TEXT,
  PRIMARY KEY (iCode, iYear)
);
