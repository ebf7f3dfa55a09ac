// Writes the content of MatchResult.db as SQL text: data/sql/data/MatchResult.db/20-content.sql.
//   constellation        the profile of each of the 12 signs
//   constellation_blood  4 texts (性格, 爱情, 事业, 建议) for each of 12 signs x 4 blood types
//   constellation_match  the reading of each of the 144 ordered sign pairs
// The facts come from ../result-facts/signs.mjs; every text is composed below from them by the rules
// that README.md describes.
//
// Run: node tools/gen/match-result/gen-match-result.mjs   (no packages needed)
import { insert, writeSql } from '../result-facts/sql-text.mjs';
import { SIGNS, SIGN_NAMES, signElement, signPair, signQuality } from '../result-facts/signs.mjs';

const started = Date.now();

// What each element gives a sign, in this program's wording.
const ELEMENT = {
  火: { core: '热情直率、行动迅速', weak: '性急、容易冲动', outward: true, style: '说做就做',
    love: '爱得直接热烈，喜欢主动追求', work: '适合开拓性强、讲求速度的工作',
    bread: '更看重感情的热度，相信面包可以两个人一起去挣', affection: '待人坦率，有话直说，不记隔夜仇',
    man: '积极进取、富有冲劲', woman: '独立爽朗、敢爱敢恨' },
  土: { core: '务实稳重、耐心踏实', weak: '固执、不够变通', outward: false, style: '按部就班',
    love: '慢热而专一，重视长久的承诺', work: '适合需要耐心和日积月累的工作',
    bread: '看重物质基础，认为安稳的生活是爱情的保障', affection: '待人诚恳，说到做到，值得托付',
    man: '可靠顾家、有担当', woman: '温厚持家、踏实能干' },
  风: { core: '思维敏捷、善于交流', weak: '浮躁、难以专注', outward: true, style: '多线并进',
    love: '重视心灵的交流，喜欢像朋友一样相处', work: '适合与信息、沟通和策划有关的工作',
    bread: '更在意两人是否谈得来，对物质要求不高', affection: '待人友善随和，朋友遍布各处',
    man: '风趣健谈、思想开明', woman: '聪慧灵动、善于社交' },
  水: { core: '感情细腻、直觉敏锐', weak: '敏感、情绪起伏大', outward: false, style: '以情动人',
    love: '感情投入而细腻，渴望被理解和照顾', work: '适合照顾他人、需要感受力的工作',
    bread: '感情放在第一位，但也希望有一个安稳的家', affection: '待人体贴，能察觉别人细微的情绪',
    man: '温柔体贴、重情重义', woman: '温婉细腻、富有同情心' },
};
const QUALITY = {
  基本: { way: '喜欢开创新局面，遇事愿意带头', weak: '有时急于求成、虎头蛇尾', style: '主动出击',
    love: '喜欢主导感情的节奏', work: '宜担任开拓和带领的角色' },
  固定: { way: '意志坚定，认定的事会坚持到底', weak: '有时过于执着、不肯让步', style: '稳扎稳打',
    love: '一旦爱上便很难放手', work: '宜负责需要长期坚持的事务' },
  变动: { way: '适应力强，善于随机应变', weak: '有时摇摆不定、缺少恒心', style: '灵活多变',
    love: '需要新鲜感来维持热情', work: '宜从事需要协调与变化的事务' },
};
const PLANET = {
  火星: '勇气与行动', 金星: '美感与和谐', 水星: '思考与沟通', 月亮: '情感与归属', 太阳: '自我与活力',
  冥王星: '深度与转化', 木星: '扩展与乐观', 土星: '责任与纪律', 天王星: '变革与独立', 海王星: '想象与同情',
};
// The blood-type temperaments of popular character lore, in this program's wording.
const BLOOD = {
  O: { core: '开朗果断、目标明确', outward: true, love: '喜欢就会主动表白，爱憎分明',
    work: '有魄力，敢于承担责任', advice: '凡事留些余地，多听听别人的意见' },
  A: { core: '细心谨慎、重视规矩', outward: false, love: '感情含蓄，需要时间确认心意',
    work: '做事一丝不苟，值得信赖', advice: '不必事事求全，适当放松自己' },
  B: { core: '随性好奇、不喜拘束', outward: true, love: '恋爱凭感觉，喜欢轻松自在的相处',
    work: '点子多，适合自由度高的环境', advice: '答应的事要做到，别让热情半途而废' },
  AB: { core: '冷静理性、想法多面', outward: false, love: '在感情中保持理智，不轻易表露心意',
    work: '分析力强，善于统筹规划', advice: '多表达内心的感受，让身边的人更了解你' },
};

const profileRows = SIGNS.map((sign, i) => {
  const e = ELEMENT[signElement(i)];
  const q = QUALITY[signQuality(i)];
  const sweeties = SIGN_NAMES.filter((_, j) => j !== i && j % 4 === i % 4).join('、');
  return [sign.name, sign.planet, `${signElement(i)}象、${signQuality(i)}宫`, sign.symbol, sign.span, sweeties,
    `${e.core}，${q.way}。`, `${sign.myth}。`,
    `守护星${sign.planet}象征${PLANET[sign.planet]}；作为${signElement(i)}象星座中的${signQuality(i)}宫，做事${q.style}。`,
    `${e.love}，${q.love}。`, `${e.work}，${q.work}。`, `${q.style}，${e.style}。`, `${e.bread}。`,
    `${e.affection}。`, `${e.weak}，${q.weak}。`, `${e.man}，做事${q.style}。`, `${e.woman}，做事${q.style}。`];
});

// How the element's and the blood type's temperaments go together: both outward, both inward, or
// one balancing the other.
function blend(e, b) {
  if (e.outward && b.outward) return '两种特质方向一致，行动力格外突出，也更需要提防冲动';
  if (!e.outward && !b.outward) return '两种特质方向一致，沉稳内敛更为明显，也容易把心事闷在心里';
  if (e.outward) return '外在的热度被内在的谨慎调和，显得张弛有度';
  return '内在的沉稳配上外向的作风，给人踏实又好相处的感觉';
}
const bloodRows = [];
SIGNS.forEach((sign, i) => {
  const e = ELEMENT[signElement(i)];
  const q = QUALITY[signQuality(i)];
  for (const [type, b] of Object.entries(BLOOD)) {
    const who = `${sign.name}座${type}型`;
    bloodRows.push(
      [sign.name, type, '性格', `${who}的人既有${signElement(i)}象星座${e.core}的一面，又有${type}型${b.core}的特点：` +
        `${blend(e, b)}。${q.way}。`],
      [sign.name, type, '爱情', `${e.love}；${b.love}。${q.love}。`],
      [sign.name, type, '事业', `${e.work}。${b.work}，${q.work}。`],
      [sign.name, type, '建议', `${who}要留意${e.weak}的一面；${b.advice}。`]);
  }
});

const matchRows = [];
for (let a = 0; a < 12; ++a) {
  for (let b = 0; b < 12; ++b) {
    const pair = signPair(a, b);
    matchRows.push([SIGN_NAMES[a], SIGN_NAMES[b], String(pair.score), `${pair.score}%`,
      `${pair.facts}：${pair.aspect.meaning}。${pair.elements}；${pair.qualities}。`, `${pair.advice}。`]);
  }
}

const size = writeSql('MatchResult.db', '20-content.sql', 'tools/gen/match-result/gen-match-result.mjs',
  'The sign profiles, the sign-and-blood texts and the sign pairs.',
  insert('constellation', ['sConstellation', 'sNumen', 'sProperty', 'sSign', 'sDeputy', 'sSweetie', 'sPersonality',
    'sLegend', 'sCharacteristic', 'sLove', 'sSuccess', 'sStyle', 'sLoveAndBread', 'sAffection', 'sBlackly', 'sMan',
    'sWoman'], profileRows) +
  insert('constellation_blood', ['sConstellation', 'sBlood', 'sType', 'sResult'], bloodRows) +
  insert('constellation_match', ['sConstellationOne', 'sConstellationTwo', 'sScore', 'sProportion', 'sExplain',
    'sAttention'], matchRows));
console.log(`MatchResult.db: ${profileRows.length} signs, ${bloodRows.length} sign-and-blood texts, ` +
  `${matchRows.length} pairs, ${size} characters of SQL in ${Date.now() - started} ms`);
