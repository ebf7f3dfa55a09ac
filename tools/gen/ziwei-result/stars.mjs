// The stars of the purple-star chart as the ziwei, bazi and simple result generators use them.
//
// From the iztro package (pinned by package-lock.json): the brightness of the 14 main stars and of
// 文昌, 文曲, 火星, 铃星, 擎羊 and 陀罗 in each of the twelve branches, and the four transformations
// of each year stem. Written down from the common tables of the art: each star's phase and yin or
// yang, its dipper, the quality it transforms into (化气), its group (main, lucky, malefic), its
// counterpart in the sky and the figure folk legend gives it. The phrases after those facts (what a
// star is like, what it brings to love, work, money and health) are this program's own wording of
// the traditional qualities.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { STARS_INFO } = require('iztro/lib/data/stars.js');
const { heavenlyStems } = require('iztro/lib/data/heavenlyStems.js');
const IZTRO_NAMES = require('iztro/lib/i18n/locales/zh-CN/star.js').default;
const IZTRO_BRIGHTNESS = require('iztro/lib/i18n/locales/zh-CN/brightness.js').default;

export const STEMS = [...'甲乙丙丁戊己庚辛壬癸'];
export const BRANCHES = [...'子丑寅卯辰巳午未申酉戌亥'];

// The brightness words from the strongest to the weakest, with how each reads in a sentence.
export const BRIGHTNESS = [
  { word: '庙', level: 6, phrase: '入庙，星力最强', effect: '长处发挥得淋漓尽致' },
  { word: '旺', level: 5, phrase: '居旺地，星力强盛', effect: '长处容易显现' },
  { word: '得', level: 4, phrase: '得地，星力较好', effect: '长处大多能够发挥' },
  { word: '利', level: 3, phrase: '居利地，星力尚可', effect: '长处可以发挥一部分' },
  { word: '平', level: 2, phrase: '居平地，星力平常', effect: '长短互见' },
  { word: '不', level: 1, phrase: '不得地，星力偏弱', effect: '长处难以完全发挥' },
  { word: '陷', level: 0, phrase: '落陷，星力最弱', effect: '短处更容易显露' },
];
export const BRIGHTNESS_WORDS = BRIGHTNESS.map((b) => b.word);
export const brightnessOf = (word) => BRIGHTNESS.find((b) => b.word === word);
// The brightness words in three bands, as the state conditions of the readings group them.
export const STATE_BANDS = [
  { name: '庙旺', words: ['庙', '旺'], tone: 'strong' },
  { name: '得利平', words: ['得', '利', '平'], tone: 'middle' },
  { name: '不陷', words: ['不', '陷'], tone: 'weak' },
];
export const bandOf = (word) => STATE_BANDS.find((b) => b.words.includes(word));

// The four transformations with their traditional phase and what each brings.
export const TRANSFORMS = [
  { name: '化禄', phase: '土', yang: false, gist: '主财禄与福气', good: true, effect: '机会与收获增多，人缘和顺' },
  { name: '化权', phase: '木', yang: true, gist: '主权力与掌控', good: true, effect: '主导力增强，做事有魄力' },
  { name: '化科', phase: '水', yang: true, gist: '主名声与贵人', good: true, effect: '声誉提升，多得贵人提携' },
  { name: '化忌', phase: '水', yang: false, gist: '主阻碍与执着', good: false, effect: '容易受阻，心中多有牵挂' },
];

// The 28 stars of the chart in the order of the program's chart-star vocabulary. kind: main,
// lucky (the members of 吉星), malefic (the members of 煞星) or other. aspect: the fortune aspect
// (of the program's aspect names) the star speaks to most.
export const STARS = [
  { name: '紫微', key: 'ziweiMaj', kind: 'main', phase: '土', yang: false, dipper: '北斗主星', qi: '尊', good: '吉',
    role: '帝王', sky: '北极星附近的紫微垣', legend: '民间传说把紫微星附会为伯邑考',
    nature: '稳重大方、有领导气度', weak: '自尊心强、耳根子软', advice: '多听取不同意见，放下身段与人合作',
    people: '能干而有主见', love: '重视尊严，希望得到伴侣的尊重', mate: '能干体面、自尊心强', suit: '懂得尊重自己、又有独立见解',
    work: '管理、行政和统筹全局', wealth: '财源稳定，靠地位与信誉得财', health: '脾胃和消化', aspect: '领导' },
  { name: '天机', key: 'tianjiMaj', kind: 'main', phase: '木', yang: false, dipper: '南斗第三星', qi: '善', good: '吉',
    role: '谋士', sky: '南斗第三星', legend: '民间传说把天机星附会为姜子牙',
    nature: '机智灵活、善于筹划', weak: '思虑过多、心意多变', advice: '想清楚后就坚持去做，少些犹豫',
    people: '聪明而多变', love: '心思细腻，感情上容易多想', mate: '聪明伶俐、反应快', suit: '性情安定、能给自己安全感',
    work: '策划、研究、咨询和技术', wealth: '靠头脑与技艺得财，财来财去较快', health: '肝胆和神经', aspect: '考试' },
  { name: '太阳', key: 'taiyangMaj', kind: 'main', phase: '火', yang: true, dipper: '中天主星', qi: '贵', good: '吉',
    role: '官贵', sky: '太阳', legend: '民间传说把太阳星附会为比干',
    nature: '光明磊落、热心助人', weak: '好面子、劳碌奔波', advice: '帮助别人也要量力而行，照顾好自己',
    people: '热情而慷慨', love: '付出多，感情表达直接热烈', mate: '开朗大方、乐于付出', suit: '体贴细心、能分担压力',
    work: '公职、教育、传媒和公共事务', wealth: '重名不重利，名声带来财路', health: '眼睛、头部和血压', aspect: '名望' },
  { name: '武曲', key: 'wuquMaj', kind: 'main', phase: '金', yang: false, dipper: '北斗第六星', qi: '财', good: '吉',
    role: '将帅', sky: '北斗第六星开阳', legend: '民间传说把武曲星附会为周武王',
    nature: '刚毅果决、重视实际', weak: '性子刚硬、不善表达', advice: '说话多几分柔和，刚中带柔更得人心',
    people: '果断而务实', love: '感情内敛，用行动代替言语', mate: '务实能干、个性刚强', suit: '温柔包容、善于沟通',
    work: '金融、财务、经商和技术实务', wealth: '财星当令，善于理财积累', health: '肺部和呼吸道', aspect: '财运' },
  { name: '天同', key: 'tiantongMaj', kind: 'main', phase: '水', yang: true, dipper: '南斗第四星', qi: '福', good: '吉',
    role: '福人', sky: '南斗第四星', legend: '民间传说把天同星附会为周文王',
    nature: '温和随缘、知足常乐', weak: '安于现状、缺乏冲劲', advice: '给自己定个目标，适度逼自己一把',
    people: '温和而好相处', love: '重感情，追求温馨和睦', mate: '温和体贴、懂得享受生活', suit: '有上进心、能带动自己',
    work: '服务、餐饮、文娱和福利事业', wealth: '衣食无忧，财来得平顺', health: '肾脏、膀胱和耳朵', aspect: '人际' },
  { name: '廉贞', key: 'lianzhenMaj', kind: 'main', phase: '火', yang: false, dipper: '北斗第五星', qi: '囚', good: '平',
    role: '才子', sky: '北斗第五星玉衡', legend: '民间传说把廉贞星附会为费仲',
    nature: '个性鲜明、爱憎分明', weak: '好胜心强、容易钻牛角尖', advice: '得理也要饶人，遇事多退一步',
    people: '个性强而有才华', love: '感情浓烈，爱恨分明', mate: '有魅力、个性鲜明', suit: '胸怀宽广、能包容自己的个性',
    work: '公关、法务、技艺和需要交际的工作', wealth: '财路多与人脉和技艺有关，起伏较大', health: '血液循环和心脏', aspect: '官非' },
  { name: '天府', key: 'tianfuMaj', kind: 'main', phase: '土', yang: true, dipper: '南斗主星', qi: '令', good: '吉',
    role: '守成', sky: '南斗第一星', legend: '民间传说把天府星附会为姜皇后',
    nature: '宽厚稳重、善于守成', weak: '保守求稳、开创力不足', advice: '守住根本的同时，也要敢于尝试新事物',
    people: '厚道而可靠', love: '感情稳定，重视家庭责任', mate: '稳重可靠、善于持家', suit: '活泼有朝气、能带来新鲜感',
    work: '财务、管理、仓储和守业', wealth: '财库丰厚，善于积蓄守财', health: '脾胃和消化', aspect: '财运' },
  { name: '太阴', key: 'taiyinMaj', kind: 'main', phase: '水', yang: false, dipper: '中天主星', qi: '富', good: '吉',
    role: '贤内助', sky: '月亮', legend: '民间传说把太阴星附会为贾夫人',
    nature: '温柔细腻、重视家庭', weak: '多愁善感、容易想太多', advice: '把心事说出来，多与人交流',
    people: '温柔而细心', love: '感情细腻，重视浪漫与体贴', mate: '温柔体贴、顾家', suit: '开朗阳光、能带自己走出情绪',
    work: '房地产、设计、文艺和幕后工作', wealth: '财源稳定，适合置产积累', health: '肾脏、眼睛和内分泌', aspect: '财运' },
  { name: '贪狼', key: 'tanlangMaj', kind: 'main', phase: '木', yang: true, dipper: '北斗第一星', qi: '桃花', good: '平',
    role: '才艺', sky: '北斗第一星天枢', legend: '民间传说把贪狼星附会为妲己',
    nature: '多才多艺、交游广阔', weak: '欲望较多、兴趣不专', advice: '专注一两件事，把才艺转化为成就',
    people: '多才而善交际', love: '异性缘佳，感情生活丰富', mate: '有魅力、会生活', suit: '成熟稳重、能包容又有原则',
    work: '演艺、娱乐、销售和交际应酬', wealth: '偏财运佳，财来得快也去得快', health: '肝脏和生殖系统', aspect: '桃花' },
  { name: '巨门', key: 'jumenMaj', kind: 'main', phase: '水', yang: false, dipper: '北斗第二星', qi: '暗', good: '平',
    role: '辩才', sky: '北斗第二星天璇', legend: '民间传说把巨门星附会为马千金',
    nature: '口才好、善于分析', weak: '疑心较重、容易招惹口舌', advice: '说话前多想一想，少批评多肯定',
    people: '能言善辩', love: '感情中容易猜疑，需要多沟通', mate: '口才好、有主见', suit: '坦率真诚、给人安全感',
    work: '教学、法律、传播和研究', wealth: '凭口才和专业得财', health: '肠胃和口腔', aspect: '口才' },
  { name: '天相', key: 'tianxiangMaj', kind: 'main', phase: '水', yang: true, dipper: '南斗第五星', qi: '印', good: '吉',
    role: '宰相', sky: '南斗第五星', legend: '民间传说把天相星附会为闻仲',
    nature: '忠厚正直、乐于助人', weak: '依赖心较强、容易随波逐流', advice: '遇事自己拿主意，不必事事依人',
    people: '正直而热心', love: '重视承诺，感情中愿意付出', mate: '端正体面、讲信用', suit: '有主见、能共同担当',
    work: '辅佐、文书、人事和公共服务', wealth: '衣食丰足，财随职位而来', health: '皮肤和泌尿系统', aspect: '贵人' },
  { name: '天梁', key: 'tianliangMaj', kind: 'main', phase: '土', yang: true, dipper: '南斗第二星', qi: '荫', good: '吉',
    role: '长者', sky: '南斗第二星', legend: '民间传说把天梁星附会为李靖',
    nature: '成熟老练、乐于照顾人', weak: '爱说教、有时过于清高', advice: '关心别人时少些说教，多些倾听',
    people: '稳重而有担当', love: '感情中像长辈般照顾对方', mate: '成熟稳重、年龄或心智较长', suit: '尊重自己、能互相照顾',
    work: '医疗、教育、社工和监察', wealth: '财不求多，常得长辈或贵人相助', health: '胃部和心脏', aspect: '贵人' },
  { name: '七杀', key: 'qishaMaj', kind: 'main', phase: '金', yang: false, dipper: '南斗第六星', qi: '将', good: '平',
    role: '开拓', sky: '南斗第六星', legend: '民间传说把七杀星附会为黄飞虎',
    nature: '刚烈果断、勇于开创', weak: '性急冲动、容易独断', advice: '行动前做好计划，冲劲之外更要耐心',
    people: '果敢而独立', love: '感情来得快，爱得直接', mate: '个性刚强、有魄力', suit: '柔和有耐心、能稳住自己',
    work: '军警、创业、工程和开拓性的工作', wealth: '财来得辛苦，先苦后甜', health: '肺部和呼吸道', aspect: '权力' },
  { name: '破军', key: 'pojunMaj', kind: 'main', phase: '水', yang: false, dipper: '北斗第七星', qi: '耗', good: '平',
    role: '先锋', sky: '北斗第七星摇光', legend: '民间传说把破军星附会为商纣王',
    nature: '敢作敢为、勇于破旧立新', weak: '喜新厌旧、做事反复', advice: '变动之前多想后果，凡事有始有终',
    people: '敢闯而多变', love: '感情起伏较大，需要新鲜感', mate: '有冲劲、不拘小节', suit: '沉稳踏实、能给自己定心',
    work: '改革、创新、运输和需要冲劲的工作', wealth: '财来财去，宜先储蓄后投资', health: '肾脏和生殖系统', aspect: '工作' },
  { name: '禄存', key: 'lucunMin', kind: 'lucky', phase: '土', yang: false, dipper: '北斗第三星', qi: '爵禄', good: '吉',
    role: '守财', sky: '北斗第三星天玑', legend: '斗数以禄存为主管爵禄的星',
    nature: '谨慎节俭、重视积累', weak: '过于保守、不舍得花', advice: '该花的钱要花，适度投资自己',
    people: '稳重而节俭', love: '感情谨慎，重视实际', mate: '踏实节俭', suit: '大方开朗、能带来生活乐趣',
    work: '财务、会计和稳定的职位', wealth: '财禄稳定，点滴积累成富', health: '脾胃', aspect: '财运' },
  { name: '天马', key: 'tianmaMin', kind: 'other', phase: '火', yang: true, dipper: '', qi: '驿马', good: '平',
    role: '奔波', sky: '虚星，不对应实际星体', legend: '斗数以天马为主管迁动的星',
    nature: '好动敏捷、喜欢变化', weak: '难以安定、奔波劳碌', advice: '动中求财也要张弛有度',
    people: '活跃而好动', love: '聚少离多，需要多联系', mate: '好动、常在外奔走', suit: '独立自主、能接受聚少离多',
    work: '外勤、贸易、运输和旅游', wealth: '动中求财，在外发展有利', health: '四肢和筋骨劳损', aspect: '经商' },
  { name: '左辅', key: 'zuofuMin', kind: 'lucky', phase: '土', yang: true, dipper: '北斗助星', qi: '助力', good: '吉',
    role: '助手', sky: '北斗开阳旁的辅星', legend: '斗数以左辅为辅佐之星',
    nature: '宽厚稳重、乐于助人', weak: '主见不足', advice: '帮助别人之余也要有自己的主张',
    people: '热心而可靠', love: '感情中体贴包容', mate: '温和可靠', suit: '有主见、能带领方向',
    work: '辅佐、秘书和团队协作', wealth: '得人相助而得财', health: '脾胃', aspect: '贵人' },
  { name: '右弼', key: 'youbiMin', kind: 'lucky', phase: '水', yang: false, dipper: '北斗助星', qi: '助力', good: '吉',
    role: '助手', sky: '北斗的弼星', legend: '斗数以右弼为辅佐之星',
    nature: '圆融随和、善解人意', weak: '容易心软', advice: '待人宽厚之余也要守住原则',
    people: '随和而贴心', love: '善解人意，异性缘好', mate: '随和体贴', suit: '坚定专一、给人安全感',
    work: '协调、公关和团队协作', wealth: '得人相助而得财', health: '肾脏', aspect: '贵人' },
  { name: '天魁', key: 'tiankuiMin', kind: 'lucky', phase: '火', yang: true, dipper: '南斗助星', qi: '贵人', good: '吉',
    role: '贵人', sky: '虚星，不对应实际星体', legend: '斗数以天魁为阳贵人',
    nature: '端庄有礼、容易得人赏识', weak: '依赖贵人', advice: '珍惜贵人相助，也要靠自己努力',
    people: '有礼而得人缘', love: '容易遇到条件好的对象', mate: '有教养、有地位', suit: '真诚踏实',
    work: '公职、管理和需要人脉的工作', wealth: '贵人引荐而得财', health: '心脏', aspect: '贵人' },
  { name: '天钺', key: 'tianyueMin', kind: 'lucky', phase: '火', yang: false, dipper: '南斗助星', qi: '贵人', good: '吉',
    role: '贵人', sky: '虚星，不对应实际星体', legend: '斗数以天钺为阴贵人',
    nature: '温和秀气、容易得人帮助', weak: '依赖贵人', advice: '珍惜贵人相助，也要靠自己努力',
    people: '温和而得人缘', love: '异性缘佳，常得异性帮助', mate: '温和有气质', suit: '真诚可靠',
    work: '文教、公关和需要人脉的工作', wealth: '贵人暗中相助而得财', health: '血液循环', aspect: '贵人' },
  { name: '文昌', key: 'wenchangMin', kind: 'lucky', phase: '金', yang: true, dipper: '南斗助星', qi: '科甲', good: '吉',
    role: '文士', sky: '文昌六星', legend: '斗数以文昌为主管科甲文书的星',
    nature: '聪明好学、文质彬彬', weak: '清高、偶尔眼高手低', advice: '学以致用，把知识落到实处',
    people: '斯文而有学识', love: '感情中重视精神交流', mate: '有文化、有修养', suit: '真诚务实、懂得欣赏自己',
    work: '文书、教育、出版和考试相关的工作', wealth: '凭学识与文笔得财', health: '神经和呼吸道', aspect: '考试' },
  { name: '文曲', key: 'wenquMin', kind: 'lucky', phase: '水', yang: false, dipper: '北斗第四星', qi: '才艺', good: '吉',
    role: '才艺', sky: '北斗第四星天权', legend: '斗数以文曲为主管才艺口才的星',
    nature: '多才多艺、口才伶俐', weak: '感情丰富、容易多情', advice: '把才华用在正途，感情上专一些',
    people: '多才而伶俐', love: '浪漫多情，异性缘好', mate: '有才艺、会表达', suit: '稳重专一',
    work: '艺术、演说、设计和才艺相关的工作', wealth: '凭才艺与口才得财', health: '肾脏和泌尿系统', aspect: '考试' },
  { name: '火星', key: 'huoxingMin', kind: 'malefic', phase: '火', yang: true, dipper: '南斗浮星', qi: '杀', good: '凶',
    role: '急先锋', sky: '斗数中的虚星，不是天文上的火星', legend: '斗数以火星为性烈的煞星',
    nature: '性急果敢、行动迅速', weak: '脾气火爆、容易冲动', advice: '遇事先冷静三分，再做决定',
    people: '性急而直率', love: '感情来得快去得也快', mate: '性子急、直来直去', suit: '温和耐心',
    work: '需要速度与胆识的工作', wealth: '易有突来之财，也易突然破耗', health: '发炎和意外烫伤', aspect: '健康' },
  { name: '铃星', key: 'lingxingMin', kind: 'malefic', phase: '火', yang: false, dipper: '南斗浮星', qi: '杀', good: '凶',
    role: '谋略', sky: '虚星，不对应实际星体', legend: '斗数以铃星为性沉的煞星',
    nature: '心思深沉、有韧劲', weak: '容易闷在心里、积怨难消', advice: '心里有事及时说开，别憋着',
    people: '内敛而执着', love: '感情中容易闷着不说', mate: '内敛、心思深', suit: '开朗坦率',
    work: '需要耐性与谋划的工作', wealth: '财运起伏，宜稳健', health: '神经和慢性炎症', aspect: '健康' },
  { name: '擎羊', key: 'qingyangMin', kind: 'malefic', phase: '金', yang: true, dipper: '北斗浮星', qi: '刑', good: '凶',
    role: '武将', sky: '虚星，不对应实际星体', legend: '斗数以擎羊为明刀的煞星',
    nature: '刚强果断、敢于竞争', weak: '锋芒太露、容易与人冲突', advice: '收敛锋芒，以柔克刚',
    people: '刚强而好胜', love: '感情中容易起争执', mate: '个性刚强', suit: '温和包容',
    work: '军警、外科、技术和竞争激烈的工作', wealth: '争中求财，宜防纠纷', health: '外伤和手术', aspect: '官非' },
  { name: '陀罗', key: 'tuoluoMin', kind: 'malefic', phase: '金', yang: false, dipper: '北斗浮星', qi: '忌', good: '凶',
    role: '磨炼', sky: '虚星，不对应实际星体', legend: '斗数以陀罗为暗箭的煞星',
    nature: '坚韧耐磨、做事执着', weak: '拖延反复、容易钻牛角尖', advice: '给事情定期限，该放手时就放手',
    people: '执着而有韧劲', love: '感情进展缓慢，好事多磨', mate: '固执、慢热', suit: '爽快果断',
    work: '需要长期耐心的工作', wealth: '财来得慢，宜长期积累', health: '筋骨和慢性病', aspect: '工作' },
  { name: '地劫', key: 'dijieMin', kind: 'malefic', phase: '火', yang: true, dipper: '', qi: '劫', good: '凶',
    role: '思想家', sky: '虚星，不对应实际星体', legend: '斗数以地劫为主破耗的煞星',
    nature: '想法独特、不随流俗', weak: '理想化、不切实际', advice: '理想要落到行动，理财宜保守',
    people: '想法独特', love: '感情观与众不同', mate: '想法特别', suit: '务实稳重',
    work: '研究、哲学、宗教和创意工作', wealth: '财来易失，宜稳健守财', health: '精神压力', aspect: '财运' },
  { name: '空劫', key: 'dikongMin', kind: 'malefic', phase: '火', yang: false, dipper: '', qi: '空', good: '凶',
    role: '思想家', sky: '虚星，不对应实际星体', legend: '斗数以空劫（地空）为主落空的煞星',
    nature: '富有想象力、看得开', weak: '计划容易落空', advice: '多做少说，计划要留有余地',
    people: '超脱而有想象力', love: '感情上看得淡', mate: '超脱、不重物质', suit: '踏实有计划',
    work: '创意、设计和精神层面的工作', wealth: '财运虚浮，宜防投机', health: '精神压力', aspect: '财运' },
];
export const STAR_NAMES = STARS.map((s) => s.name);
export const MAIN_STARS = STARS.filter((s) => s.kind === 'main');
export const LUCKY_NAMES = STARS.filter((s) => s.kind === 'lucky').map((s) => s.name);
export const MALEFIC_NAMES = STARS.filter((s) => s.kind === 'malefic').map((s) => s.name);
export const starByName = (name) => STARS.find((s) => s.name === name);
// The star's name for a sentence: "星" is added unless the name holds it.
export const starWord = (name) => (name.includes('星') ? name : `${name}星`);
export const yinYangPhase = (s) => `${s.yang ? '阳' : '阴'}${s.phase}`;

// The program says 空劫 where iztro says 地空.
const nameOfKey = (key) => (key === 'dikongMin' ? '空劫' : IZTRO_NAMES[key]);
for (const s of STARS) {
  if (nameOfKey(s.key) !== s.name) throw new Error(`iztro names ${s.key} ${nameOfKey(s.key)}, not ${s.name}`);
}

// The brightness word of a star in branch b (子 = 0), or '' when the tables give the star none there.
// iztro lists the twelve palaces from 寅.
export function brightnessAt(star, b) {
  const info = STARS_INFO[star.key];
  if (!info) return '';
  const word = info.brightness[(b + 10) % 12];
  return word ? IZTRO_BRIGHTNESS[word] : '';
}
export const hasBrightness = (star) => Boolean(STARS_INFO[star.key]);

// The four transformations of each year stem: FOUR_TRANSFORMS[stem] = [禄, 权, 科, 忌] star names.
const STEM_KEYS = ['jia', 'yi', 'bing', 'ding', 'wu', 'ji', 'geng', 'xin', 'ren', 'gui'];
export const FOUR_TRANSFORMS = Object.fromEntries(STEMS.map((stem, i) =>
  [stem, heavenlyStems[`${STEM_KEYS[i]}Heavenly`].mutagen.map(nameOfKey)]));
// The stems whose year gives star the transformation t.
export const stemsTransforming = (starName, t) =>
  STEMS.filter((stem) => FOUR_TRANSFORMS[stem][TRANSFORMS.findIndex((x) => x.name === t)] === starName);
