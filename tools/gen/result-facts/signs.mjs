// The twelve western signs in the calendar's order and spelling, with the facts of
// western astrology: date span, element (fire, earth, air, water in turn from 白羊), quality
// (cardinal, fixed, mutable in turn), ruling planet, symbol and the figure of the myth it is named
// after; and the aspect two signs make by their distance around the zodiac.
export const SIGNS = [
  { name: '白羊', span: '3月21日至4月19日', planet: '火星', symbol: '公羊', myth: '驮着佛里克索斯飞越大海的金毛公羊' },
  { name: '金牛', span: '4月20日至5月20日', planet: '金星', symbol: '公牛', myth: '宙斯化身载欧罗巴渡海的白色公牛' },
  { name: '双子', span: '5月21日至6月21日', planet: '水星', symbol: '孪生兄弟', myth: '卡斯托尔与波吕克斯兄弟' },
  { name: '巨蟹', span: '6月22日至7月22日', planet: '月亮', symbol: '螃蟹', myth: '赫拉派去阻挠赫拉克勒斯的巨蟹' },
  { name: '狮子', span: '7月23日至8月22日', planet: '太阳', symbol: '狮子', myth: '赫拉克勒斯制服的尼米亚猛狮' },
  { name: '处女', span: '8月23日至9月22日', planet: '水星', symbol: '手持麦穗的少女', myth: '正义女神阿斯特莉亚' },
  { name: '天秤', span: '9月23日至10月23日', planet: '金星', symbol: '天平', myth: '正义女神衡量善恶的天平' },
  { name: '天蝎', span: '10月24日至11月22日', planet: '冥王星', symbol: '蝎子', myth: '刺倒猎人俄里翁的毒蝎' },
  { name: '射手', span: '11月23日至12月21日', planet: '木星', symbol: '张弓的半人马', myth: '半人马贤者喀戎' },
  { name: '摩羯', span: '12月22日至1月19日', planet: '土星', symbol: '羊头鱼尾的山羊', myth: '仓促变形的牧神潘' },
  { name: '水瓶', span: '1月20日至2月18日', planet: '天王星', symbol: '倒水的少年', myth: '为众神斟酒的少年伽倪墨得斯' },
  { name: '双鱼', span: '2月19日至3月20日', planet: '海王星', symbol: '丝带相系的两条鱼', myth: '化身为鱼的阿佛洛狄忒母子' },
];
export const SIGN_NAMES = SIGNS.map((s) => s.name);
export const ELEMENTS = ['火', '土', '风', '水'];
export const QUALITIES = ['基本', '固定', '变动'];
export const signElement = (i) => ELEMENTS[i % 4];
export const signQuality = (i) => QUALITIES[i % 3];

// The aspect of two signs by their distance (0..6 signs apart), with the score of a pair that the
// sign readings of this program give it: trine 90, sextile 80, conjunction 70, opposition 60,
// semi-sextile 50, square 35, quincunx 25.
export const ASPECTS = [
  { name: '合相', score: 70, meaning: '同一星座，彼此了解，优点和缺点也都相似' },
  { name: '半六合', score: 50, meaning: '相邻星座，性格差异明显，需要时间磨合' },
  { name: '六合相', score: 80, meaning: '元素相生，相处轻松自然，容易成为知心好友' },
  { name: '四分相', score: 35, meaning: '星座相刑，观念常有冲突，冲突也会促使双方成长' },
  { name: '三分相', score: 90, meaning: '相隔四宫，默契十足，是最和谐的组合之一' },
  { name: '梅花相', score: 25, meaning: '元素不合，彼此的需要难以互相满足，需要刻意调整' },
  { name: '对分相', score: 60, meaning: '对宫相望，互相吸引又互相拉扯，能在对方身上看到自己缺少的部分' },
];
export function signDistance(a, b) {
  const d = Math.abs(a - b) % 12;
  return Math.min(d, 12 - d);
}

// What the elements of two signs mean for a pair (either order), and what each element should
// bring to it.
const ELEMENT_PAIRS = {
  火火: '两人同属火象，都热情直率，在一起活力十足', 土土: '两人同属土象，都务实稳重，目标容易一致',
  风风: '两人同属风象，都思维活跃，总有聊不完的话题', 水水: '两人同属水象，都感情细腻，心意容易相通',
  火风: '火得风而更旺，一方的热情被另一方的想法点燃，彼此激励',
  土水: '水润土、土载水，一方给安全感，一方给温情，相互滋养',
  火土: '火热而土稳，一方求快、一方求稳，节奏常不一致',
  火水: '水火相对，一方直率外放、一方细腻敏感，容易误会彼此',
  风土: '风动而土静，一方重想法、一方重实际，观念差距较大',
  风水: '风与水都易变，一方讲理、一方讲情，沟通方式不同',
};
const QUALITY_PAIRS = {
  基本基本: '两人都想主导局面，容易争着做决定', 固定固定: '两人都坚持己见，一旦争执难以收场',
  变动变动: '两人都灵活随和，相处轻松却缺少定力', 基本固定: '一方开创、一方守成，分工明确时最顺利',
  基本变动: '一方定方向、一方随机应变，配合较为灵活', 固定变动: '一方坚持、一方变通，需要互相体谅节奏',
};
const ASPECT_ADVICE = ['相似也会放大共同的缺点，宜互相提醒', '先接受彼此步调的不同', '别因相处轻松而忽略用心经营',
  '争执时先冷静，再坐下来商量', '珍惜默契，也给对方留出空间', '把自己的期望说出来，不要让对方猜',
  '学会欣赏对方与自己的不同'];
const ELEMENT_ADVICE = { 火: '多一点耐心', 土: '多一点变通', 风: '多一点专注', 水: '多一点坦白' };
const pairKey = (table, a, b) => table[a + b] ?? table[b + a];

// The reading of the pair (first sign a, second sign b): aspect, score, what the elements and
// qualities mean for the two, and one piece of advice.
export function signPair(a, b) {
  const aspect = ASPECTS[signDistance(a, b)];
  const [ea, eb, qa, qb] = [signElement(a), signElement(b), signQuality(a), signQuality(b)];
  return {
    aspect,
    score: aspect.score,
    facts: `${SIGN_NAMES[a]}座（${ea}象、${qa}宫）与${SIGN_NAMES[b]}座（${eb}象、${qb}宫）成${aspect.name}`,
    elements: pairKey(ELEMENT_PAIRS, ea, eb),
    qualities: pairKey(QUALITY_PAIRS, qa, qb),
    advice: `${ASPECT_ADVICE[signDistance(a, b)]}；` + (ea === eb ? `两人都要${ELEMENT_ADVICE[ea]}`
      : `${SIGN_NAMES[a]}座${ELEMENT_ADVICE[ea]}，${SIGN_NAMES[b]}座${ELEMENT_ADVICE[eb]}`),
  };
}
