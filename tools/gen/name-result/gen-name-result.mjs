// Writes the content of NameResult.db as SQL text under data/sql/data/NameResult.db/:
//   20-content.sql     the verdicts: 81 numbers, their hints, 25 pattern codes, 3 x 125 three-talent
//                      codes and the score windows
//   30-dictionary.sql  the character dictionary (DictInfo)
// and the list of the characters in the dictionary, common-characters.txt beside this file, which the
// completeness test walks. Facts: the Unicode Han database (Debian's unicode-data), the 81 verdicts
// (number-verdicts.mjs) and the family names (surnames.mjs); the rules are told in README.md.
//
// Run: apt-get install unicode-data && node tools/gen/name-result/gen-name-result.mjs
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { insert, writeSql } from '../result-facts/sql-text.mjs';
import { PHASES, PHASE_NATURE, phaseRelation, relationWords } from '../result-facts/phases.mjs';
import { NUMBER_VERDICTS, numberVerdict } from './number-verdicts.mjs';
import { SURNAMES } from './surnames.mjs';
import { radicalCharacters, radicalStroke, readings, readUnihan, unicodeVersion, variants } from './unihan.mjs';

const started = Date.now();
const here = path.dirname(fileURLToPath(import.meta.url));
const GENERATOR = 'tools/gen/name-result/gen-name-result.mjs';

// ---- The dictionary ---------------------------------------------------------------------------
const han = readUnihan(['kTGH', 'kTotalStrokes', 'kRSKangXi', 'kRSUnicode', 'kTraditionalVariant', 'kBigFive',
  'kMandarin', 'kTGHZ2013', 'kXHC1983', 'kHanyuPinyin']);
const radicals = radicalCharacters();

// The characters: level one of the Table of General Standard Chinese Characters (2013), its 3500
// common characters (kTGH index 1..3500), and every family name of surnames.mjs.
const tableIndex = (c) => Number(han.get(c)?.kTGH?.split(':')[1] ?? 0);
const characters = [...han.keys()].filter((c) => tableIndex(c) >= 1 && tableIndex(c) <= 3500);
characters.sort((a, b) => tableIndex(a) - tableIndex(b));
for (const c of SURNAMES) if (!characters.includes(c)) characters.push(c);

// Stroke counts: the last value of kTotalStrokes is the traditional (T) count where two are given.
const strokes = (c, last) => {
  const values = (han.get(c)?.kTotalStrokes ?? '').split(' ').map(Number);
  if (!values[0]) throw new Error(`no stroke count for ${c}`);
  return last ? values[values.length - 1] : values[0];
};

// The traditional form: the character itself where it is a standard traditional character (it has
// a Big Five code) and is listed among its own traditional variants (后, 余, 里); otherwise the
// first variant with a Big Five code (边 -> 邊), else the first variant, else the character.
function traditionalForm(c) {
  const listed = variants(han.get(c)?.kTraditionalVariant);
  const big5 = (v) => Boolean(han.get(v)?.kBigFive);
  if (listed.length === 0) return c;
  if (listed.includes(c) && big5(c)) return c;
  return listed.find(big5) ?? listed[0];
}

// Name-study stroke count of the traditional form. Numerals count by their value (四 4, 五 5 .. 十
// 10). A character under one of the radicals below counts the radical's full character whether it
// is written in full or reduced (氵 as 水 4, 扌 as 手 4, 忄 as 心 4, 犭 as 犬 4, 王 as 玉 5, 礻 as 示 5,
// 糹 as 糸 6, 罒 as 网 6, 月 as 肉 6, 艹 as 艸 6, 衤 as 衣 6, 辶 as 辵 7, right 阝 as 邑 7, left 阝 as
// 阜 8): the full character's strokes plus the residual strokes of kRSKangXi (kRSUnicode where it
// has none), but never fewer than the character's own count, and a character that is the reduced
// radical itself (王, residual -1) keeps its own count. Every other character: kTotalStrokes.
const FULL_RADICALS = new Set([61, 64, 85, 94, 96, 113, 120, 122, 130, 140, 145, 162, 163, 170]);
const NUMERALS = { 一: 1, 二: 2, 三: 3, 四: 4, 五: 5, 六: 6, 七: 7, 八: 8, 九: 9, 十: 10 };
function nameStrokes(t) {
  if (NUMERALS[t]) return NUMERALS[t];
  const own = strokes(t, true);
  const rs = radicalStroke(han.get(t).kRSKangXi ?? han.get(t).kRSUnicode);
  if (!rs || !FULL_RADICALS.has(rs.radical) || rs.residual <= 0) return own;
  return Math.max(own, strokes(radicals.get(rs.radical), false) + rs.residual);
}

// Readings: the customary one (kMandarin) first, then those of the 2013 standard dictionary
// (kTGHZ2013) and of the Xiandai Hanyu Cidian (kXHC1983) in their order, each toned reading once;
// the Hanyu Da Zidian's (kHanyuPinyin) only for a character that has none of these.
function readingsOf(c) {
  const f = han.get(c);
  let list = [...readings(f.kMandarin).slice(0, 1), ...readings(f.kTGHZ2013), ...readings(f.kXHC1983)];
  if (list.length === 0) list = readings(f.kHanyuPinyin);
  if (list.length === 0) throw new Error(`no reading for ${c}`);
  return [...new Set(list.map((r) => r.replace(/\*$/, '')))];
}
const TONE_MARKS = { '\u0304': 1, '\u0301': 2, '\u030C': 3, '\u0300': 4 };
const toneOf = (r) => [...r.normalize('NFD')].map((m) => TONE_MARKS[m]).find(Boolean) ?? 5;
const toneless = (r) => [...r.normalize('NFD')].filter((m) => !TONE_MARKS[m]).join('').normalize('NFC');
const TONE_NAMES = ['', '阴平', '阳平', '上声', '去声', '轻声'];

// Five phase of a character: by its radical where the radical is the matter of a phase (the
// traditional form's Kangxi radical), otherwise by the initial of its customary reading after the
// five tones of the old phonology: 牙音 g k 木, 舌音 d t n l 火, 喉音 h and no initial 土, 齿音 z c s zh
// ch sh r j q x 金, 唇音 b p m f 水.
const RADICAL_PHASES = { 75: '木', 118: '木', 115: '木', 140: '木', 86: '火', 72: '火', 32: '土', 46: '土',
  112: '土', 102: '土', 167: '金', 85: '水', 173: '水', 15: '水' };
const INITIAL_PHASES = [[/^(zh|ch|sh|z|c|s|r|j|q|x)/, '金'], [/^[gk]/, '木'], [/^[dtnl]/, '火'], [/^[bpmf]/, '水']];
function phaseOf(t, reading) {
  const rs = radicalStroke(han.get(t).kRSKangXi ?? han.get(t).kRSUnicode);
  if (rs && RADICAL_PHASES[rs.radical]) return RADICAL_PHASES[rs.radical];
  return INITIAL_PHASES.find(([initial]) => initial.test(reading))?.[1] ?? '土';
}

const dictRows = characters.map((c) => {
  const t = traditionalForm(c);
  const list = readingsOf(c);
  const bh = nameStrokes(t);
  return [c, t, list.map(toneless).join('|'), phaseOf(t, toneless(list[0])), numberVerdict(bh), bh,
    strokes(c, false), TONE_NAMES[toneOf(list[0])], list[0], SURNAMES.includes(c) ? 1 : 2];
});

// ---- The verdicts -----------------------------------------------------------------------------
// The phase of a number by its last digit (1 2 木, 3 4 火, 5 6 土, 7 8 金, 9 0 水); odd numbers are
// yang, even ones yin.
const numberPhase = (n) => PHASES[Math.floor(((n + 9) % 10) / 2)];
const yang = (n) => n % 2 === 1;
const FORTUNE = {
  吉: ['运势平稳向好，凡事循序渐进便能有成', '运势主动向上，做事容易得到回应'],
  凶: ['运势偏弱，常有力不从心之感', '运势起伏较大，冒进容易受挫'],
  半吉: ['吉凶参半，成败多取决于自身的把握', '吉凶参半，顺境中暗藏变数'],
};
const numberAdvice = (verdict, p) => ({
  吉: `宜发挥${p.good}的长处，在${p.field}等方面较易有成`,
  凶: `须防${p.risk}带来的损失，凡事稳守为上`,
  半吉: `发挥${p.good}的一面，同时留意${p.risk}，便能趋吉避凶`,
})[verdict];
const numRows = [];
const hintRows = [];
for (let n = 1; n <= 81; ++n) {
  const v = NUMBER_VERDICTS[n - 1];
  const phase = numberPhase(n);
  const p = PHASE_NATURE[phase];
  numRows.push([n, v, `${n}数：五行属${phase}，为${yang(n) ? '阳' : '阴'}数，数理${v}。` +
    `${FORTUNE[v][yang(n) ? 1 : 0]}；${numberAdvice(v, p)}。`]);
  hintRows.push([n, `${n}数暗示：性情${p.good}，${yang(n) ? '为人主动外向，敢想敢做' : '为人含蓄内敛，思虑周全'}。` +
    { 吉: '这一长处容易得到发挥，受人信赖。', 凶: `但容易${p.risk}，须多加修养，方能化解不利。`,
      半吉: `长处与${p.risk}的短处并见，宜扬长避短。` }[v]]);
}

// Pattern codes: the phases of two grids (the first and the second), 25 codes.
const PATTERN_WORDS = { same: '比和', generates: '相生', generated: '相生', overcomes: '相克', overcome: '相克' };
const patternText = (a, b) => ({
  same: `两格同属${a}，气势一致，${PHASE_NATURE[a].good}的特点更为突出；同气相助，也要防止过于单一。`,
  generates: `${a}生${b}，前格生助后格：乐于付出，后方得到滋养，彼此顺畅；只是付出多于所得，宜量力而行。`,
  generated: `${b}生${a}，后格生助前格：能得到支持与助力，发展较为顺利，宜心存感恩。`,
  overcomes: `${a}克${b}，前格克制后格：主导性强，但容易给对方压力，宜刚柔并济。`,
  overcome: `${b}克${a}，前格受后格克制：常感束缚与压力，宜修身养性，以柔化刚。`,
})[phaseRelation(a, b)];
const patternRows = [];
for (const a of PHASES) for (const b of PHASES) patternRows.push([a + b, a + b + PATTERN_WORDS[phaseRelation(a, b)], patternText(a, b)]);

// Three talents: the phases of 天格, 人格, 地格. Type 1 reads the whole (no overcoming 吉, one 半吉,
// two 凶), type 2 the success luck (天格 to 人格), type 3 the foundation luck (人格 to 地格).
const overcoming = (rel) => rel === 'overcomes' || rel === 'overcome';
const SUCCESS = {
  generated: ['吉', '天格生人格，易得长辈和上级提携，成功较为顺利'],
  same: ['吉', '天格与人格比和，上下一心，凭自身努力可以有成'],
  generates: ['半吉', '人格生天格，付出多而回报慢，成功需要时间积累'],
  overcomes: ['半吉', '人格克天格，有进取心，但与上级容易生出摩擦，宜谦和待人'],
  overcome: ['凶', '天格克人格，常受外力压制，成功多经波折，宜忍耐待时'],
};
const FOUNDATION = {
  generated: ['吉', '地格生人格，根基稳固，家人和部属多有助力，生活安定'],
  same: ['吉', '人格与地格比和，根基平稳，家庭和睦'],
  generates: ['半吉', '人格生地格，乐于照顾家人与部属，根基尚稳，只是辛劳较多'],
  overcomes: ['半吉', '人格克地格，能掌控局面，但与家人部属容易有隔阂，宜多体谅'],
  overcome: ['凶', '地格克人格，根基不稳，容易受家庭或环境拖累，宜稳守勿躁'],
};
const sanCaiRows = [];
for (const t of PHASES) for (const r of PHASES) for (const d of PHASES) {
  const code = t + r + d;
  const upper = phaseRelation(r, t);
  const lower = phaseRelation(r, d);
  const bad = [overcoming(upper), overcoming(lower)].filter(Boolean).length;
  const whole = ['吉', '半吉', '凶'][bad];
  const wholeText = [
    '三才相生相助，根基稳固，身心安泰，发展顺利',
    overcoming(upper) ? '三才之中天人相克，成功运受阻，宜在事业上稳扎稳打' : '三才之中人地相克，基础运不稳，宜多照顾家庭与身体',
    '三才两处相克，内外多有掣肘，凡事宜稳，注意身心调养'][bad];
  const names = `天格${t}、人格${r}、地格${d}`;
  sanCaiRows.push(
    [1, code, whole, `${names}：${relationWords(t, r)}，${relationWords(r, d)}。${wholeText}。`],
    [2, code, SUCCESS[upper][0], `${names}的成功运：${SUCCESS[upper][1]}。`],
    [3, code, FOUNDATION[lower][0], `${names}的基础运：${FOUNDATION[lower][1]}。`]);
}

// Score windows: the bounds lie on half points, so every whole score from 0 to 100 falls strictly
// inside one window.
const totalRows = [
  [-0.5, 49.5, '名字评分在50分以下：多数格数不吉，三才配置欠佳，建议重新斟酌用字。'],
  [49.5, 59.5, '名字评分在50至59分：吉少凶多，宜参考各格的说明调整用字。'],
  [59.5, 69.5, '名字评分在60至69分：吉凶参半，名字尚可，仍有改进的余地。'],
  [69.5, 79.5, '名字评分在70至79分：吉多凶少，是一个中上的名字。'],
  [79.5, 89.5, '名字评分在80至89分：各格大多吉利，三才配置协调，是一个好名字。'],
  [89.5, 100.5, '名字评分在90分以上：格数吉利，配置和谐，是一个优秀的名字。'],
];

let size = writeSql('NameResult.db', '20-content.sql', GENERATOR,
  'The verdicts of numbers, pattern codes, three-talent codes and total scores.',
  insert('ResultNum', ['iNum', 'sJiXion', 'sResult'], numRows) +
  insert('ResultAnShi', ['iNum', 'sResult'], hintRows) +
  insert('ResultJgWuXing', ['sCode', 'sName', 'sResult'], patternRows) +
  insert('ResultSanCai', ['iType', 'sCode', 'sJiXion', 'sResult'], sanCaiRows) +
  insert('ResultTotal', ['fScoreBegin', 'fScoreEnd', 'sResult'], totalRows));
size += writeSql('NameResult.db', '30-dictionary.sql', GENERATOR,
  `The ${dictRows.length} characters of the dictionary, from the Unicode Han database ${unicodeVersion()}.`,
  insert('DictInfo', ['sJtWord', 'sFtWord', 'sPinYin', 'sWuXing', 'sJiXion', 'iBhNum', 'iJtBhNum', 'sTone',
    'sPronunciation', 'iWordKind'], dictRows));
writeFileSync(path.join(here, 'common-characters.txt'),
  `# The characters of NameResult.db's dictionary, written by ${GENERATOR}.\n` + characters.join('') + '\n');
console.log(`NameResult.db: ${dictRows.length} characters, ${numRows.length} numbers, ${patternRows.length} patterns, ` +
  `${sanCaiRows.length} three-talent rows, ${totalRows.length} windows; ${size} characters of SQL in ${Date.now() - started} ms`);
