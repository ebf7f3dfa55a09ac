// Writes the content of ProResult.db as SQL text under data/sql/data/ProResult.db/:
//   20-hexagrams.sql  the 64 hexagrams (GuaInfo) and their lines (GuaInfos)
//   30-pairings.sql   the pairing grades (FsPpInfo) and the friend-match tables (Fr*PpInfo)
// The friend register (FriendInfo, FriendMlInfo) ships empty. Facts: hexagrams.mjs, stars.mjs and
// ../result-facts; every text is composed below by the rules that README.md describes.
//
// Run: node tools/gen/pro-result/gen-pro-result.mjs   (no packages needed)
import { chineseNumber, insert, writeSql } from '../result-facts/sql-text.mjs';
import { PHASES, phaseRelation, relationWords } from '../result-facts/phases.mjs';
import { ANIMALS, STEMS, animalBranch, branchRelations, stemPhase, stemYang, stemsClash, stemsCombine }
  from '../result-facts/cycles.mjs';
import { SIGN_NAMES, signPair } from '../result-facts/signs.mjs';
import { HEXAGRAMS, TRIGRAMS, byLines, fullName } from './hexagrams.mjs';
import { SHARED_PALACE, STARS } from './stars.mjs';

const started = Date.now();
const GENERATOR = 'tools/gen/pro-result/gen-pro-result.mjs';

// ---- Hexagrams --------------------------------------------------------------------------------
const POSITION_NAMES = ['初', '二', '三', '四', '五', '上'];
// 初九, 六二, .. 上六: the place and the line's number (九 yang, 六 yin).
const lineName = (i, yang) => {
  const number = yang ? '九' : '六';
  return i === 0 || i === 5 ? POSITION_NAMES[i] + number : number + POSITION_NAMES[i];
};
const POSITION_MEANINGS = ['位在卦底，事情刚刚开始', '居下卦之中，处下而得中道', '处下卦之终，正当内外交接之际，多有忧患',
  '进入上卦，接近尊位，行事宜谨慎', '居上卦之中，是全卦的尊位', '位在卦顶，事情发展到了尽头'];
const STANDING = ['处境不利，宜守正待时', '处境一般，宜谨慎行事', '处境较好，可以稳中求进', '处境有利，可以有所作为'];
const OUTCOME = ['妄动则有悔。', '谨慎则无咎。', '守此而行，可获吉利。', '守此而行，可获吉利。'];

function lineTexts(h, i) {
  const yang = h.lines[i] === 1;
  const name = lineName(i, yang);
  const correct = (i % 2 === 0) === yang; // yang in places 1, 3, 5 and yin in 2, 4, 6
  const central = i === 1 || i === 4;
  const partner = (i + 3) % 6;
  const responds = h.lines[partner] !== h.lines[i];
  const standing = Number(correct) + Number(central) + Number(responds);
  let guidance = STANDING[standing];
  if (i === 0) guidance = yang ? '宜蓄积力量，不可急于求成' : '宜谨慎起步，防微杜渐';
  if (i === 5) guidance = yang ? '刚强已极，宜知进知退' : '柔顺已到尽头，宜及早回头';
  const above = i < 5 ? h.lines[i + 1] : null;
  const below = i > 0 ? h.lines[i - 1] : null;
  let neighbours;
  if (!yang && above === 1) neighbours = '上承阳刚，顺从而得助';
  else if (!yang && below === 1) neighbours = '下乘阳刚，处境不安';
  else if (!yang) neighbours = '邻爻皆阴，宜柔顺自守';
  else if (above !== 1 && below !== 1) neighbours = '阳处阴中，为众阴所依';
  else neighbours = '与阳爻相邻，刚健有力';
  const trigram = i < 3 ? h.lower : h.upper;
  return [i + 1,
    `${name}：${yang ? '阳' : '阴'}爻居${POSITION_NAMES[i]}位，${correct ? '当位' : '不当位'}${central ? '，得中' : ''}；` +
      `与${lineName(partner, h.lines[partner] === 1)}${responds ? '阴阳相应' : '同性无应'}。` +
      `${POSITION_MEANINGS[i]}，在${h.name}卦中${guidance}。`,
    `${name}在${i < 3 ? '下' : '上'}卦${trigram}，带${TRIGRAMS[trigram].quality}之意；${neighbours}。` +
      (i === 5 ? '知止则无咎。' : OUTCOME[standing])];
}

// The summary of a hexagram by how the lower trigram's phase stands to the upper one's.
function summary(h) {
  const [lp, up] = [h.lower + TRIGRAMS[h.lower].phase, h.upper + TRIGRAMS[h.upper].phase];
  const inside = h.lower === h.upper ? `内外皆${TRIGRAMS[h.lower].quality}。`
    : `内${TRIGRAMS[h.lower].quality}而外${TRIGRAMS[h.upper].quality}。`;
  return inside + {
    same: `上下卦同属${TRIGRAMS[h.lower].phase}，内外一致，宜守持本色、循序而行。`,
    generates: `下卦${lp}生上卦${up}，由内而外，根基能滋养前程，宜积蓄力量、顺势发展。`,
    generated: `上卦${up}生下卦${lp}，外有助力，宜虚心承接、把握机会。`,
    overcomes: `下卦${lp}克上卦${up}，内力制外，宜主动作为，但须防过刚。`,
    overcome: `上卦${up}克下卦${lp}，外有压力，宜稳守待时、以柔应对。`,
  }[phaseRelation(TRIGRAMS[h.lower].phase, TRIGRAMS[h.upper].phase)];
}

const guaRows = [];
const lineRows = [];
for (const h of HEXAGRAMS) {
  const yangCount = h.lines.filter(Boolean).length;
  const complement = byLines(h.lines.map((l) => 1 - l));
  const reversed = byLines([...h.lines].reverse());
  const nuclear = byLines([...h.lines.slice(1, 4), ...h.lines.slice(2, 5)]);
  const [u, l] = [TRIGRAMS[h.upper], TRIGRAMS[h.lower]];
  guaRows.push([h.code, fullName(h),
    `${h.name}卦，上${h.upper}下${h.lower}：${u.image}在上，${l.image}在下。内卦${h.lower}为${l.family}，主${l.quality}；` +
      `外卦${h.upper}为${u.family}，主${u.quality}。` +
      (yangCount % 6 === 0 ? `六爻皆${yangCount ? '阳' : '阴'}。` : `六爻${chineseNumber(yangCount)}阳${chineseNumber(6 - yangCount)}阴。`) +
      `错卦为${fullName(complement)}，${reversed === h ? '上下颠倒仍是本卦' : `综卦为${fullName(reversed)}`}，` +
      `互卦为${fullName(nuclear)}。`,
    `第${chineseNumber(h.code)}卦（${h.code <= 30 ? '上经' : '下经'}）`, summary(h)]);
  for (let i = 0; i < 6; ++i) lineRows.push([h.code, ...lineTexts(h, i)]);
}
// 乾 and 坤 have a seventh line text, on the use of all six lines at once.
lineRows.push(
  [1, 7, '用九：乾卦六爻全为阳爻，用九总论六个阳爻的运用：刚健之德要以谦和来运用，不争居首位，才能长久。',
    '阳刚不宜独大，刚而能柔，则吉。'],
  [2, 7, '用六：坤卦六爻全为阴爻，用六总论六个阴爻的运用：柔顺之德贵在长久守正，终能有好的结果。',
    '柔顺而能长久坚守，终有所成。']);

// ---- Pairing grades ---------------------------------------------------------------------------
// Code k holds the texts of the pairing scores 10k to 10k+9 (code 10: the score 100).
const GRADES = [
  { codes: [9, 10], 性格: '两人性格高度契合，优点能互相成就', 沟通: '心意相通，很多话不说也能明白',
    相处: '相处融洽，很少有真正的矛盾', 建议: '珍惜难得的默契，也别忘了时常给对方惊喜' },
  { codes: [8], 性格: '两人性格合拍，差异之处也能互相欣赏', 沟通: '沟通顺畅，误会很快就能说开',
    相处: '相处愉快，偶有分歧也容易化解', 建议: '多花时间一起做喜欢的事，感情会更牢固' },
  { codes: [6, 7], 性格: '两人性格有同有异，需要时间互相了解', 沟通: '大体能够沟通，但有时会各说各话',
    相处: '相处平稳，生活中的小事需要互相迁就', 建议: '遇到分歧时先听完对方的想法，再表达自己的' },
  { codes: [4, 5], 性格: '两人性格差异较大，看问题的角度常常不同', 沟通: '沟通中容易产生误会，需要耐心解释',
    相处: '相处需要磨合，一方的习惯可能让另一方不适应', 建议: '约定好解决争执的方式，别让小事积累成大问题' },
  { codes: [0, 1, 2, 3], 性格: '两人性格冲突明显，很难自然地互相理解', 沟通: '沟通常常不在一个频道上，容易话不投机',
    相处: '相处中摩擦较多，需要双方付出很大的努力', 建议: '先做朋友，多了解对方，不要急于确定关系' },
];
const gradeRows = [];
for (let code = 0; code <= 10; ++code) {
  const grade = GRADES.find((g) => g.codes.includes(code));
  const range = code === 10 ? '配对分数100分' : `配对分数${code * 10}至${code * 10 + 9}分`;
  for (const aspect of ['性格', '沟通', '相处', '建议']) gradeRows.push([code, aspect, `${range}：${grade[aspect]}。`]);
}

// ---- Friend-match tables ----------------------------------------------------------------------
// What the man's phase standing to the woman's means for the two, and one piece of advice.
const PHASE_PAIR = {
  same: ['两人气质相近，容易理解对方', '宜各自保留空间，避免因过于相似而缺少互补'],
  generates: ['男方乐于付出与扶持，女方从中得到滋养', '男方也要懂得接受对方的关心'],
  generated: ['女方给予男方支持与帮助，男方受益较多', '男方要记得回应女方的付出'],
  overcomes: ['男方主导性较强，女方容易感到压力', '男方宜多尊重女方的意见'],
  overcome: ['女方较为强势，男方容易感到束缚', '女方宜多给男方留面子'],
};
const PHASE_SCORE = { same: 75, generates: 85, generated: 85, overcomes: 50, overcome: 50 };
const phasePair = (m, w) => {
  const [meaning, advice] = PHASE_PAIR[phaseRelation(m, w)];
  return `${relationWords(m, w)}，${meaning}；${advice}。`;
};

const starRows = [];
for (const m of STARS) for (const w of STARS) {
  const shared = SHARED_PALACE.has(m.name + w.name);
  const score = PHASE_SCORE[phaseRelation(m.phase, w.phase)] + (shared ? 10 : 0);
  const star = (s) => `${s.name}（${s.yang ? '阳' : '阴'}${s.phase}，化气为${s.transform}），${s.nature}`;
  starRows.push([m.name, w.name, score, `男方命宫主星${star(m)}；女方命宫主星${star(w)}。` +
    (m === w ? `两人主星相同，性情相近，容易理解对方；${PHASE_PAIR.same[1]}。`
      : (shared ? `${m.name}与${w.name}在命盘中可以同宫，两星相辅相成；` : '') + phasePair(m.phase, w.phase))]);
}

const TRIPLE_NAMES = { 申子辰: '水局', 亥卯未: '木局', 寅午戌: '火局', 巳酉丑: '金局' };
const BRANCH_SCORE = { 六合: 30, 三合: 25, 六冲: -30, 相刑: -15, 自刑: -10, 六害: -20, 相破: -10 };
function branchText(relation, a, b) {
  const triple = Object.keys(TRIPLE_NAMES).find((t) => t.includes(a) && t.includes(b));
  return {
    六合: `${a}${b}六合，情投意合，彼此扶持`,
    三合: `${a}${b}同在${triple}三合${TRIPLE_NAMES[triple ?? '申子辰']}，志趣相投，合作顺利`,
    六冲: `${a}${b}相冲，性格和观念常有碰撞`,
    相刑: `${a}${b}相刑，相处中容易互相挑剔`,
    自刑: `${a}${a}自刑，两人容易因相似而互不相让`,
    六害: `${a}${b}相害，容易因小事生出嫌隙`,
    相破: `${a}${b}相破，相处中常有小摩擦`,
  }[relation];
}
const BRANCH_ADVICE = {
  六合: '顺其自然，感情自会水到渠成', 三合: '一起定下共同的目标，更能发挥默契', 六冲: '争执时先退一步，给彼此冷静的时间',
  相刑: '少一些挑剔，多一些肯定', 自刑: '学会在小事上让步', 六害: '有话直说，不要把不满藏在心里', 相破: '小摩擦及时化解，不要翻旧账',
};
const animalRows = [];
for (const m of ANIMALS) for (const w of ANIMALS) {
  const [a, b] = [animalBranch(m), animalBranch(w)];
  const relations = branchRelations(a, b);
  const score = Math.max(20, Math.min(98, (m === w ? 70 : 65) + relations.reduce((s, r) => s + BRANCH_SCORE[r], 0)));
  const reading = relations.length > 0 ? relations.map((r) => branchText(r, a, b)).join('；')
    : m === w ? `两人同属${m}，脾气相投，容易互相理解` : `${a}与${b}没有合冲刑害，相处平和，感情靠日常经营`;
  const advice = relations.length > 0 ? BRANCH_ADVICE[relations[0]] : '多陪伴、多沟通，感情会越来越好';
  animalRows.push([m, w, score, `男属${m}（${a}），女属${w}（${b}）：${reading}。${advice}。`]);
}

const signRows = [];
SIGN_NAMES.forEach((m, a) => SIGN_NAMES.forEach((w, b) => {
  const pair = signPair(a, b);
  signRows.push([m, w, pair.score,
    `男方${m}座，女方${w}座。${pair.facts}，${pair.aspect.meaning}。${pair.elements}。${pair.advice}。`]);
}));

const phaseRows = [];
for (const m of PHASES) for (const w of PHASES) {
  phaseRows.push([m, w, PHASE_SCORE[phaseRelation(m, w)], `男方五行属${m}，女方五行属${w}：${phasePair(m, w)}`]);
}

// Day stems: the five combinations (甲己 化土, 乙庚 化金, 丙辛 化水, 丁壬 化木, 戊癸 化火) and the four
// clashes first, then the stems' phases.
const COMBINED_PHASE = { 甲: '土', 己: '土', 乙: '金', 庚: '金', 丙: '水', 辛: '水', 丁: '木', 壬: '木', 戊: '火', 癸: '火' };
const stemRows = [];
for (const m of STEMS) for (const w of STEMS) {
  const [mp, wp] = [stemPhase(m), stemPhase(w)];
  const who = `男方日干${m}（${stemYang(m) ? '阳' : '阴'}${mp}），女方日干${w}（${stemYang(w) ? '阳' : '阴'}${wp}）`;
  let score;
  let reading;
  if (stemsCombine(m, w)) {
    score = 92;
    reading = `${m}${w}相合，合化为${COMBINED_PHASE[m]}，两情相悦，容易走到一起；相合也要各自保有主见。`;
  } else if (stemsClash(m, w)) {
    score = 40;
    reading = `${m}${w}相冲，个性针锋相对，容易起争执；遇事宜先冷静，再商量解决。`;
  } else if (m === w) {
    score = 70;
    reading = `两人日干相同，同气相求，容易理解对方；${PHASE_PAIR.same[1]}。`;
  } else {
    score = PHASE_SCORE[phaseRelation(mp, wp)] + (stemYang(m) !== stemYang(w) ? 3 : 0);
    reading = phasePair(mp, wp);
  }
  stemRows.push([m, w, score, `${who}：${reading}`]);
}

// Characters: two traits, outgoing or reserved, and steady or lively; unlike traits complement.
const TRAIT_PAIRS = {
  外向外向: [5, '两人都外向，生活热闹，但容易争着表达'], 内向内向: [0, '两人都内向，相处安静，但心事容易闷在心里'],
  外向内向: [15, '一外向一内向，一方带动气氛，一方用心倾听'],
  稳重稳重: [5, '两人都稳重，生活安定，但可能少些情趣'], 活泼活泼: [5, '两人都活泼，相处有趣，但遇事容易不够冷静'],
  稳重活泼: [15, '一稳重一活泼，一方把握方向，一方增添乐趣'],
};
const traitPair = (a, b) => TRAIT_PAIRS[a + b] ?? TRAIT_PAIRS[b + a];
const characterRows = [];
for (const m1 of ['外向', '内向']) for (const w1 of ['外向', '内向']) for (const m2 of ['稳重', '活泼']) for (const w2 of ['稳重', '活泼']) {
  const [first, second] = [traitPair(m1, w1), traitPair(m2, w2)];
  const score = 60 + first[0] + second[0];
  characterRows.push([m1, w1, m2, w2, score, `男方${m1}、${m2}，女方${w1}、${w2}：${first[1]}；${second[1]}。` +
    (score >= 85 ? '性格互补，相处和谐。' : score >= 70 ? '彼此多体谅，便能相处融洽。' : '需要有意识地给生活增加交流和变化。')]);
}

let size = writeSql('ProResult.db', '20-hexagrams.sql', GENERATOR, 'The 64 hexagrams and their lines.',
  insert('GuaInfo', ['Code', 'sGuaName', 'sGuaDesc', 'sYjOrder', 'sYjDesc'], guaRows) +
  insert('GuaInfos', ['Code', 'iOrder', 'sYaoDesc', 'sXiangDesc'], lineRows));
size += writeSql('ProResult.db', '30-pairings.sql', GENERATOR, 'The pairing grades and the friend-match tables.',
  insert('FsPpInfo', ['Code', 'sName', 'sDesc'], gradeRows) +
  insert('FrZwPpInfo', ['sManStar', 'sWoManStar', 'iScore', 'sPpResult'], starRows) +
  insert('FrSxPpInfo', ['sManSx', 'sWoManSx', 'iScore', 'sPpResult'], animalRows) +
  insert('FrXzPpInfo', ['sManXz', 'sWoManXz', 'iScore', 'sPpResult'], signRows) +
  insert('FrYzPpInfo', ['sManYz', 'sWoManYz', 'iScore', 'sPpResult'], phaseRows) +
  insert('FrRgPpInfo', ['sManRg', 'sWoManRg', 'iScore', 'sPpResult'], stemRows) +
  insert('FrXgPpInfo', ['sManXg1', 'sWoManXg1', 'sManXg2', 'sWoManXg2', 'iScore', 'sPpResult'], characterRows));
console.log(`ProResult.db: ${guaRows.length} hexagrams, ${lineRows.length} lines, ${gradeRows.length} grade texts, ` +
  `${starRows.length + animalRows.length + signRows.length + phaseRows.length + stemRows.length + characterRows.length} ` +
  `pairs; ${size} characters of SQL in ${Date.now() - started} ms`);
