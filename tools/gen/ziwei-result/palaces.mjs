// The twelve palaces of the chart in the order of the program's palace vocabulary, with what each
// governs (the common teaching), the topic it speaks to, and how a star's qualities read there (this program's wording):
// `reads(star)` gives one clause built from the star's fields, `advice` one piece of advice.
export const PALACES = [
  { name: '命宫', topic: '个人发展', governs: '主一生的性格、才能与整体格局',
    reads: (s) => `为人${s.nature}，天生带有${s.role}的气质`, advice: '认清自己的长处，扬长避短' },
  { name: '父母', topic: '长辈关系', governs: '主与父母长辈的缘分、上司关系和早年的庇荫',
    reads: (s) => `父母长辈多${s.people}，与上司相处时${s.good === '凶' ? '容易意见不合' : '能得到照应'}`, advice: '多与长辈沟通，尊重而不盲从' },
  { name: '福德', topic: '精神生活', governs: '主精神生活、兴趣嗜好与内心的满足感',
    reads: (s) => `内心${s.good === '凶' ? '不易平静' : '较为充实'}，兴趣偏向${s.work}`, advice: '培养能让自己放松的爱好' },
  { name: '田宅', topic: '家宅置产', governs: '主家宅、不动产与家庭环境',
    reads: (s) => `${s.wealth}，家中气氛${s.good === '凶' ? '容易有变动' : '较为安稳'}`, advice: '置产量力而行，家居保持整洁' },
  { name: '官禄', topic: '事业', governs: '主事业、职位与做事的方式',
    reads: (s) => `适合从事${s.work}，做事${s.nature}`, advice: '找准方向后持之以恒' },
  { name: '仆役', topic: '人际交往', governs: '主朋友、同事与部属的关系',
    reads: (s) => `朋友与部属多${s.people}，交往中${s.good === '凶' ? '需防是非' : '多能互助'}`, advice: '交友重质不重量' },
  { name: '迁移', topic: '外出发展', governs: '主外出、远行与在外的际遇',
    reads: (s) => `在外${s.good === '凶' ? '多有波折，出行宜谨慎' : '容易遇到机会'}，给人${s.people}的印象`, advice: '出门在外多留心，广结善缘' },
  { name: '疾厄', topic: '身体健康', governs: '主身体健康与易患的病症',
    reads: (s) => `需要留意${s.health}方面的保养`, advice: '作息规律，定期检查身体' },
  { name: '财帛', topic: '财运', governs: '主求财的能力与理财的方式',
    reads: (s) => `${s.wealth}`, advice: '量入为出，做好储蓄' },
  { name: '子女', topic: '子女缘分', governs: '主子女、晚辈与生育缘分',
    reads: (s) => `子女多${s.people}，亲子之间${s.good === '凶' ? '需要更多耐心' : '感情融洽'}`, advice: '多陪伴、少命令' },
  { name: '夫妻', topic: '婚姻感情', governs: '主婚姻、配偶与感情生活',
    reads: (s) => `配偶多${s.mate}，${s.love}`, advice: '感情需要经营，多体谅对方' },
  { name: '兄弟', topic: '手足关系', governs: '主兄弟姐妹与平辈的关系',
    reads: (s) => `兄弟姐妹多${s.people}，彼此${s.good === '凶' ? '容易有摩擦' : '能够互相扶持'}`, advice: '手足之间多包容' },
];
export const PALACE_NAMES = PALACES.map((p) => p.name);
// The palace's name for a sentence: 命宫 as it is, the others with 宫 added.
export const palaceWord = (name) => (name.endsWith('宫') ? name : `${name}宫`);
