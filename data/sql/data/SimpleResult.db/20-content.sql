-- Written by hand. The zodiac pairings follow the traditional six harmonies (六合), three harmonies
-- (三合) and six clashes (六冲); the branch combinations (子丑合土, 申子辰合水局, ...) are the common
-- four-pillars rules; the reading texts are this program's own wording. The day activities come
-- from 30-advices.sql (generated).
INSERT INTO NatureAnalyse VALUES
 ('子','紫微','稳重大方，有领导才能。','自尊心强，不易听取意见。','多倾听他人的看法。'),
 ('午','紫微','热情开朗，处事果断。','性急，易冲动。','遇事先冷静三分。'),
 ('寅','天机','头脑灵活，善于筹划。','思虑过多，难下决断。','想好了就去做。'),
 ('子','太阴','温柔细腻，重视家庭。','多愁善感。','多与人交流，放开心胸。');
INSERT INTO TgOrDzBiaoXiang VALUES
 (1,'甲','甲木为参天大树，象征正直向上。'),(1,'乙','乙木为花草藤萝，象征柔韧变通。'),
 (2,'子','子水为江河之水，象征智慧流动。'),(2,'午','午火为太阳之火，象征热情光明。');
INSERT INTO OtherHeOrHuiBiaoXiang VALUES
 ('子丑','男','青年','子丑合土，得长辈提携。'),('子丑','女','青年','子丑合土，家庭和睦。'),
 ('寅亥','男','中年','寅亥合木，事业有成。');
INSERT INTO DzSanHuiOrHeBiaoXiang VALUES
 (1,'水','申子辰','申子辰合水局，智慧通达。'),(1,'火','寅午戌','寅午戌合火局，热情奔放。'),
 (2,'木','寅卯辰','寅卯辰会东方木，生机勃勃。');
INSERT INTO TgDzZuHe VALUES
 (1,'','男','甲','子','','','喜','青年','甲子同柱，少年得志。','事业','吉'),
 (1,'','女','甲','子','','','喜','青年','甲子同柱，聪慧贤淑。','性格','吉'),
 (1,'','男','丙','午','火','','忌','中年','丙午同柱，火旺宜收敛。','健康','凶');
INSERT INTO ShengXiao VALUES
 ('鼠+牛',5,'子丑六合，情投意合，白头偕老。'),('牛+鼠',5,'子丑六合，情投意合，白头偕老。'),
 ('虎+猪',5,'寅亥六合，互相扶持。'),('猪+虎',5,'寅亥六合，互相扶持。'),
 ('鼠+龙',4,'申子辰三合，志同道合。'),('鼠+猴',4,'申子辰三合，志同道合。'),
 ('鼠+马',1,'子午相冲，宜多包容。'),('马+鼠',1,'子午相冲，宜多包容。'),
 ('兔+鸡',1,'卯酉相冲，宜多沟通。'),('鸡+兔',1,'卯酉相冲，宜多沟通。');
INSERT INTO CharacterInfo VALUES
 ('1','2','3','4',4,'性格互补，相处融洽。'),('1','1','1','1',3,'性格相近，容易理解对方。');
INSERT INTO zwLoveAnalyse VALUES ('紫微','重视尊严，需要被尊重的感情。'),('贪狼','感情丰富，异性缘佳。'),('天同','温和体贴，感情平顺。');
INSERT INTO YsHealthResult VALUES ('子','紫微','身体健康，注意休息。','吉'),('午','太阳','注意心血管保养。','平');
INSERT INTO YsLoveResult VALUES ('子','紫微','感情稳定，宜多沟通。'),('午','贪狼','桃花旺盛，宜专一。');
INSERT INTO YsWorkResult VALUES ('子','紫微','','工作顺利，得上司赏识。','吉'),('午','武曲','甲|己','财务工作顺利。','吉');
INSERT INTO zwLoveStarInFQGthd VALUES ('男','紫微','配偶能干，宜互相尊重。'),('女','紫微','配偶有能力，家庭地位高。');
INSERT INTO zwFlowYsResults VALUES (1,'子','紫微','甲'),(2,'午','太阳','丙');
INSERT INTO zwFlowYsResult VALUES (1,'今日贵人相助，诸事顺利。','本月运势平稳上升。',4),(2,'今日精力充沛，宜主动出击。','本月宜把握机会。',3);
INSERT INTO zwkeyysresult VALUES
 ('','','','','','',0,'本年运势平稳。','本月运势平稳。','今日运势平稳。'),
 ('命','紫微','','命','紫微','',1,'本年大吉。','本月大吉。','今日大吉。');
