// The stems, branches and pillars as the bazi, ziwei and simple result generators use them.
//
// From lunar-javascript (pinned by package-lock.json): the phase of each stem and branch, the
// sixty-cycle 纳音, the ten gods (十神) of each stem seen from each day stem, the stems hidden in
// each branch, the twelve growth stages (十二长生), the stem combinations (天干五合), the six
// harmonies (六合) and the clashes (六冲). From ../result-facts/cycles.mjs: the triple combinations
// (三合), harms (六害), punishments and breaks. Written down from the common tables: the month,
// season, direction and double hour of each branch, the image of each stem (甲 the tall tree ..),
// the phase that each stem pair combines into, and the three directional meetings (三会).
import { createRequire } from 'node:module';
import { BRANCHES, STEMS, branchRelations } from '../result-facts/cycles.mjs';

const require = createRequire(import.meta.url);
const { LunarUtil } = require('lunar-javascript');

export { BRANCHES, STEMS, branchRelations };
export const ANIMALS = LunarUtil.SHENGXIAO.slice(1);
export const JIA_ZI = LunarUtil.JIA_ZI;
// The ten gods in the program's spelling (its vocabulary says 枭神 for lunar-javascript's 偏印).
export const TEN_GODS = ['比肩', '劫财', '食神', '伤官', '偏财', '正财', '七杀', '正官', '枭神', '正印'];

export const stemPhase = (s) => LunarUtil.WU_XING_GAN[s];
export const branchPhase = (b) => LunarUtil.WU_XING_ZHI[b];
export const stemYang = (s) => STEMS.indexOf(s) % 2 === 0;
export const branchYang = (b) => BRANCHES.indexOf(b) % 2 === 0;
export const yinYangWord = (yang) => (yang ? '阳' : '阴');
export const naYin = (pillar) => LunarUtil.NAYIN[pillar];
// The ten god that stem `other` is for day stem `day` (the day stem itself is 比肩).
export const tenGod = (day, other) => {
  const god = LunarUtil.SHI_SHEN[day + other];
  return god === '偏印' ? '枭神' : god;
};
export const hiddenStems = (b) => LunarUtil.ZHI_HIDE_GAN[b];
// The growth stage (长生 .. 养) of stem s in branch b.
export function growthStage(s, b) {
  const offset = LunarUtil.CHANG_SHENG_OFFSET[s];
  const i = BRANCHES.indexOf(b);
  return LunarUtil.CHANG_SHENG[(((offset + (stemYang(s) ? i : -i)) % 12) + 12) % 12];
}
export const stemPartner = (s) => LunarUtil.HE_GAN_5[STEMS.indexOf(s)];
export const harmonyPartner = (b) => LunarUtil.HE_ZHI_6[BRANCHES.indexOf(b)];
export const clashPartner = (b) => LunarUtil.CHONG[BRANCHES.indexOf(b)];

// The five stem combinations and the phase each combines into.
export const STEM_COMBINATIONS = [['甲', '己', '土'], ['乙', '庚', '金'], ['丙', '辛', '水'], ['丁', '壬', '木'], ['戊', '癸', '火']];
// The six harmonies and the phase each combines into.
export const SIX_HARMONIES = [['子', '丑', '土'], ['寅', '亥', '木'], ['卯', '戌', '火'], ['辰', '酉', '金'], ['巳', '申', '水'], ['午', '未', '土']];
// The triple combinations (birth, peak and grave of a phase) and the directional meetings.
export const TRIPLES = [['申子辰', '水'], ['亥卯未', '木'], ['寅午戌', '火'], ['巳酉丑', '金']];
export const MEETINGS = [['寅卯辰', '木', '东方'], ['巳午未', '火', '南方'], ['申酉戌', '金', '西方'], ['亥子丑', '水', '北方']];
for (const [a, b] of STEM_COMBINATIONS) if (stemPartner(a) !== b) throw new Error(`${a}${b} is no stem combination`);
for (const [a, b] of SIX_HARMONIES) if (harmonyPartner(a) !== b) throw new Error(`${a}${b} is no harmony`);

// The branches: lunar month (正 = the 寅 month), season, direction and double hour.
const MONTH_WORDS = ['十一月', '十二月', '正月', '二月', '三月', '四月', '五月', '六月', '七月', '八月', '九月', '十月'];
const SEASONS = ['仲冬', '季冬', '孟春', '仲春', '季春', '孟夏', '仲夏', '季夏', '孟秋', '仲秋', '季秋', '孟冬'];
const DIRECTIONS = ['正北', '东北', '东北', '正东', '东南', '东南', '正南', '西南', '西南', '正西', '西北', '西北'];
export const branchFacts = (b) => {
  const i = BRANCHES.indexOf(b);
  const start = (i * 2 + 23) % 24;
  return {
    branch: b, animal: ANIMALS[i], phase: branchPhase(b), yang: branchYang(b), month: MONTH_WORDS[i],
    season: SEASONS[i], direction: DIRECTIONS[i], hours: `${start}时至${(start + 2) % 24}时`,
  };
};
// The season of a month branch: its phase rules (旺), the phase it generates is 相.
export const seasonOf = (b) => ['冬', '冬', '春', '春', '春', '夏', '夏', '夏', '秋', '秋', '秋', '冬'][BRANCHES.indexOf(b)];

// The image of each stem.
const STEM_IMAGES = {
  甲: '参天的大树', 乙: '柔韧的花草藤蔓', 丙: '普照的太阳', 丁: '温暖的灯烛', 戊: '厚重的高山城墙',
  己: '滋养万物的田园', 庚: '刚硬的刀剑矿石', 辛: '精美的珠玉首饰', 壬: '奔流的江河大海', 癸: '滋润的雨露泉水',
};
export const stemImage = (s) => STEM_IMAGES[s];
