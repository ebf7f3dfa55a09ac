-- Written by hand. The stems, branches, ten gods and spirit-star rules are the common four-pillars
-- vocabulary (the 天乙贵人 rule "甲戊庚牛羊" is the classical verse); the numbers of fate follow the
-- digit-sum rule; the reading texts are this program's own wording.
INSERT INTO resultDayTg VALUES (1,'甲','性格'),(2,'乙','性格'),(3,'甲','事业');
INSERT INTO resultDayTgs VALUES
 (1,0,'','','','','','','','甲木日主，性格正直，有上进心。'),
 (1,1,'','','','寅|卯','','','','男命甲木生于春月，木旺有为。'),
 (1,2,'','','','寅|卯','','','','女命甲木生于春月，独立能干。'),
 (2,0,'','','','','','','','乙木日主，性格柔和，善于变通。'),
 (3,0,'','','','','','','','甲木日主宜从事教育、文化、林业等工作。');
INSERT INTO frmShenSha VALUES
 (1,'天乙贵人','甲戊庚牛羊',0,1,0,'甲戊庚牛羊，乙己鼠猴乡','逢凶化吉，多得贵人相助','','','年干、日干'),
 (2,'驿马','申子辰马在寅',0,1,0,'申子辰马在寅，寅午戌马在申','主奔波、迁动','','','年支、日支'),
 (3,'桃花','申子辰在酉',0,1,0,'申子辰在酉，寅午戌在卯','主人缘、异性缘','','','年支、日支');
INSERT INTO ResultData VALUES
 (1,'1','','宜$晚婚','配偶','最佳配偶信息','吉','','','1','配偶宜比自己稍长。','多沟通','','','','',''),
 (2,'2','','','事业','事业信息','吉','','','2','事业宜稳中求进。','','','','','','');
INSERT INTO ResultNumFate VALUES
 (1,'前世为领导者','今生独立进取','红色'),(2,'前世为调停者','今生善于合作','橙色'),
 (3,'前世为艺术家','今生富于创意','黄色'),(4,'前世为工匠','今生踏实勤劳','绿色'),
 (5,'前世为旅行者','今生爱好自由','蓝色'),(6,'前世为守护者','今生重视家庭','靛色'),
 (7,'前世为学者','今生善于思考','紫色'),(8,'前世为商人','今生善于经营','金色'),
 (9,'前世为智者','今生乐于助人','白色');
INSERT INTO resultMingGong VALUES (1,'命宫','子','命宫在子，聪明多智。','命宫在子，头脑灵活。'),(2,'命宫','午','命宫在午，热情积极。','命宫在午，性格开朗。');
INSERT INTO ResultSaMiTonghui VALUES (1,'','','','','','甲','子','甲','','','甲日甲子时，贵气之时。','甲日生人逢甲子时，一生多得助力。');
INSERT INTO ResultQiTgBaoJian VALUES (1,'甲','寅','丙火、癸水','初春尚有余寒，先用丙火暖局，癸水滋润。','甲木生于寅月，宜用丙癸。','正月');
INSERT INTO ResultCharacter VALUES (1,'甲','','木','','','性格','甲木参天，性格正直。','为人正直，有担当。','');
INSERT INTO ResultMarriage VALUES (1,'男','甲','子','婚姻和顺，夫妻互敬。',''),(2,'女','甲','子','婚姻美满，宜互相体谅。','');
INSERT INTO RiGanPowerInfo VALUES ('旺','男',80,'日主旺，宜泄宜耗。',1),('弱','男',30,'日主弱，宜生宜扶。',0);
INSERT INTO YinYangProp VALUES (6,'男',60,'阳气偏多，性格外向。',1),(2,'女',20,'阴气偏多，性格内敛。',1);
INSERT INTO zwPeople VALUES ('紫微','帝星'),('天机','善星'),('太阳','官禄主');
INSERT INTO ResultSiZhuAnalysis VALUES (1,1,'正官','年柱','正印',80,'年柱正官正印，出身有教养的家庭。');
INSERT INTO ResultShiShenAnalysis VALUES (1,1,'正财','月柱','月柱见正财，理财有道。');
