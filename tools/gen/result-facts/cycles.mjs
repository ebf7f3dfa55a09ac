// The ten stems, the twelve branches with their animals, and the traditional relations between
// them: stem combinations and clashes, and the branches' six harmonies, triple combinations,
// clashes, harms, punishments and breaks.
export const STEMS = [...'甲乙丙丁戊己庚辛壬癸'];
export const BRANCHES = [...'子丑寅卯辰巳午未申酉戌亥'];
export const ANIMALS = [...'鼠牛虎兔龙蛇马羊猴鸡狗猪'];

// 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水; odd places (甲 丙 ..) are yang.
export const stemPhase = (s) => [...'木火土金水'][Math.floor(STEMS.indexOf(s) / 2)];
export const stemYang = (s) => STEMS.indexOf(s) % 2 === 0;

// 甲己, 乙庚, 丙辛, 丁壬, 戊癸 combine (five places apart); 甲庚, 乙辛, 丙壬, 丁癸 clash.
export const stemsCombine = (a, b) => Math.abs(STEMS.indexOf(a) - STEMS.indexOf(b)) === 5;
export function stemsClash(a, b) {
  const [i, j] = [STEMS.indexOf(a), STEMS.indexOf(b)].sort((x, y) => x - y);
  return j - i === 6 && i < 4;
}

const unordered = (pairs) => new Set(pairs.flatMap(([a, b]) => [a + b, b + a]));
const SIX_HARMONIES = unordered([['子', '丑'], ['寅', '亥'], ['卯', '戌'], ['辰', '酉'], ['巳', '申'], ['午', '未']]);
const TRIPLES = ['申子辰', '亥卯未', '寅午戌', '巳酉丑'];
const HARMS = unordered([['子', '未'], ['丑', '午'], ['寅', '巳'], ['卯', '辰'], ['申', '亥'], ['酉', '戌']]);
const BREAKS = unordered([['子', '酉'], ['卯', '午'], ['辰', '丑'], ['未', '戌'], ['寅', '亥'], ['巳', '申']]);
// 子卯 (无礼之刑), 寅巳申 (无恩之刑), 丑戌未 (恃势之刑); 辰 午 酉 亥 punish themselves (自刑).
const PUNISHMENTS = unordered([['子', '卯'], ['寅', '巳'], ['巳', '申'], ['寅', '申'], ['丑', '戌'], ['戌', '未'],
  ['丑', '未'], ['辰', '辰'], ['午', '午'], ['酉', '酉'], ['亥', '亥']]);

// Every relation two branches (or their animals) have, strongest first: 六合, 三合, 六冲, 相刑,
// 六害, 相破. Two different branches of one triple combine (三合); a branch six places on clashes.
export function branchRelations(a, b) {
  const found = [];
  if (SIX_HARMONIES.has(a + b)) found.push('六合');
  if (a !== b && TRIPLES.some((t) => t.includes(a) && t.includes(b))) found.push('三合');
  if ((BRANCHES.indexOf(a) - BRANCHES.indexOf(b) + 12) % 12 === 6) found.push('六冲');
  if (PUNISHMENTS.has(a + b)) found.push(a === b ? '自刑' : '相刑');
  if (HARMS.has(a + b)) found.push('六害');
  if (BREAKS.has(a + b)) found.push('相破');
  return found;
}
export const animalBranch = (animal) => BRANCHES[ANIMALS.indexOf(animal)];
