// Writes data/sql/data/SimpleResult.db/20-content.sql: every table of SimpleResult.db but the day
// activities (30-advices.sql, written by ../almanac-readings/gen-simple-result.mjs).
// Facts: ../bazi-result/pillars.mjs (lunar-javascript), ../ziwei-result/stars.mjs (iztro),
// ../result-facts; every text is composed below by the rules that README.md describes.
//
// Run: npm ci --prefix tools/gen/ziwei-result && npm ci --prefix tools/gen/bazi-result &&
//      node tools/gen/simple-result/gen-simple-result.mjs
import { writeSql } from '../result-facts/sql-text.mjs';
import { PHASE_NATURE, phaseRelation } from '../result-facts/phases.mjs';
import {
  ANIMALS, BRANCHES, JIA_ZI, MEETINGS, SIX_HARMONIES, STEMS, STEM_COMBINATIONS, TRIPLES, branchFacts, branchRelations,
  clashPartner, harmonyPartner, hiddenStems, naYin, stemImage, stemPartner, stemPhase, stemYang, yinYangWord,
} from '../bazi-result/pillars.mjs';
import { ASPECTS, aspectWord } from '../ziwei-result/aspects.mjs';
import { PALACES } from '../ziwei-result/palaces.mjs';
import { insertRows, withDefaults } from '../ziwei-result/rows.mjs';
import {
  STARS, TRANSFORMS, bandOf, brightnessAt, starWord, stemsTransforming,
} from '../ziwei-result/stars.mjs';

const started = Date.now();
const GENERATOR = 'tools/gen/simple-result/gen-simple-result.mjs';
const AGES = ['少年', '青年', '中年', '老年'];
const SEXES = ['男', '女'];

// How strong a star stands in branch b: 'strong', 'middle' or 'weak' by its brightness; by the
// phase relation of branch and star for stars the brightness tables leave out.
function standing(s, b) {
  const word = brightnessAt(s, BRANCHES.indexOf(b));
  if (word) return { tone: bandOf(word).tone, text: `星曜${word === '不' ? '不得地' : word === '陷' ? '落陷' : `居${word}`}` };
  const relation = phaseRelation(s.phase, branchFacts(b).phase);
  const tone = relation === 'same' || relation === 'generated' ? 'strong' : relation === 'overcome' ? 'weak' : 'middle';
  return { tone, text: { strong: '宫位五行与星相生相助', middle: '宫位五行与星平和', weak: '宫位五行克制此星' }[tone] };
}
const toneVerdict = (s, tone) => (s.good === '凶' ? (tone === 'weak' ? '凶' : '平') : tone === 'strong' ? '吉' : tone === 'weak' ? '凶' : '平');

// ---- Nature, images, combinations ------------------------------------------------------------
const nature = [];
for (const b of BRANCHES) {
  for (const s of STARS) {
    const { tone, text } = standing(s, b);
    nature.push({ sPalaceDz: b, sStarName: s.name,
      sMerit: `${starWord(s.name)}坐命于${b}宫，${text}；为人${s.nature}。`,
      sWeak: `${s.weak}${tone === 'weak' ? '，星力不足时更为明显' : ''}。`,
      sAdvice: `${s.advice}。` });
  }
}

const stemClash = (s) => { const i = STEMS.indexOf(s); return i < 4 ? STEMS[i + 6] : i >= 6 ? STEMS[i - 6] : ''; };
const combinationOf = (s) => STEM_COMBINATIONS.find((c) => c.includes(s));
const images = [];
for (const s of STEMS) {
  const [a, b, phase] = combinationOf(s);
  const clash = stemClash(s);
  images.push({ iTableType: 1, sCondition: s,
    sResult: `${s}属${yinYangWord(stemYang(s))}${stemPhase(s)}，象${stemImage(s)}，${PHASE_NATURE[stemPhase(s)].good}。${s}与${stemPartner(s)}相合，${a}${b}合${phase}；${
      clash ? `与${clash}相冲。` : '戊己居中，不与他干相冲。'}` });
}
for (const b of BRANCHES) {
  const f = branchFacts(b);
  const triple = TRIPLES.find(([t]) => t.includes(b));
  const harm = BRANCHES.find((x) => branchRelations(b, x).includes('六害'));
  images.push({ iTableType: 2, sCondition: b,
    sResult: `${b}属${yinYangWord(f.yang)}${f.phase}，生肖为${f.animal}，对应${f.month}（${f.season}），方位${f.direction}，时辰为${f.hours}，藏干${hiddenStems(b).join('、')}。` +
      `${b}${harmonyPartner(b)}六合，${triple[0]}三合${triple[1]}局，${[b, clashPartner(b)].sort((x, y) => BRANCHES.indexOf(x) - BRANCHES.indexOf(y)).join('')}相冲，与${harm}相害。` });
}

const AGE_TEXTS = {
  少年: { 男: '学业上容易得到师长和同学的帮助', 女: '学业上容易得到师长和同学的帮助' },
  青年: { 男: '事业起步时容易遇到合作伙伴', 女: '感情上容易遇到合意的对象' },
  中年: { 男: '事业与家庭相辅相成', 女: '家庭和睦，持家有道' },
  老年: { 男: '晚景安乐，亲友和睦', 女: '晚景安乐，儿孙孝顺' },
};
const otherHe = [];
for (const [a, b, phase] of [...SIX_HARMONIES, ...STEM_COMBINATIONS]) {
  const kind = STEMS.includes(a) ? '天干五合' : '地支六合';
  for (const sex of SEXES) {
    for (const age of AGES) {
      otherHe.push({ sCondition: `${a}${b}、${b}${a}`, sSex: sex, sAge: age,
        sResult: `${a}${b}合${phase}（${kind}），合而化${phase}，带来${PHASE_NATURE[phase].good.split('、')[0]}的助力；${sex}命${age}时${AGE_TEXTS[age][sex]}。` });
    }
  }
}

const sanHe = [];
for (const [branches, phase] of TRIPLES) {
  const [birth, peak, grave] = branches;
  sanHe.push({ iTableType: 1, sWuXing: phase, sShSheng: branches,
    sResult: `${branches}三合${phase}局，${phase}的力量汇聚，${PHASE_NATURE[phase].good}的特质更为突出；也要防${PHASE_NATURE[phase].risk}。` });
  sanHe.push({ iTableType: 1, sWuXing: phase, sShSheng: `${birth}${peak}`,
    sResult: `${birth}${peak}半合${phase}局（生地与旺地），${phase}的力量正在成长，做事有后劲。` });
  sanHe.push({ iTableType: 1, sWuXing: phase, sShSheng: `${peak}${grave}`,
    sResult: `${peak}${grave}半合${phase}局（旺地与墓地），${phase}的力量得以收藏，利于积累。` });
  sanHe.push({ iTableType: 1, sWuXing: phase, sShSheng: `${birth}${grave}`,
    sResult: `${birth}${grave}拱合${phase}局，缺${peak}而力量较弱，遇${peak}方能成局。` });
}
for (const [branches, phase, direction] of MEETINGS) {
  sanHe.push({ iTableType: 2, sWuXing: phase, sShSheng: branches,
    sResult: `${branches}三会${direction}${phase}，一方之气聚齐，${phase}的力量最为专一，${PHASE_NATURE[phase].good}；宜顺势发挥，也要防${PHASE_NATURE[phase].risk}。` });
}

// ---- Pillars by age, sex and favour ----------------------------------------------------------
const PILLAR_RELATIONS = {
  same: '干支同气，根基稳固', generated: '支生干，得到生扶', generates: '干生支，气势外泄', overcomes: '干克支，能掌控局面但较辛苦',
  overcome: '支克干，容易受到牵制',
};
const AGE_TYPES = { 少年: '性格', 青年: '事业', 中年: '财运', 老年: '健康' };
const AGE_FOCUS = { 少年: '求学与性格的养成', 青年: '事业的起步与开拓', 中年: '财富的积累与家庭', 老年: '身体的保养与晚景' };
const zuHe = [];
const ZUHE_COLUMNS = ['iTableType', 'sOtherDz', 'sSex', 'sTianGan', 'sDiZhi', 'sXiSheng', 'sYongSheng', 'sXiYongSheng', 'sAge', 'sResult', 'sType', 'sJiXiong'];
const zuHeRow = withDefaults(ZUHE_COLUMNS, ['iTableType']);
for (const gz of JIA_ZI) {
  const [g, z] = gz;
  const relation = PILLAR_RELATIONS[phaseRelation(stemPhase(g), branchFacts(z).phase)];
  for (const sex of SEXES) {
    for (const age of AGES) {
      for (const xi of ['喜', '忌']) {
        zuHe.push(zuHeRow({ iTableType: 1, sSex: sex, sTianGan: g, sDiZhi: z, sXiYongSheng: xi, sAge: age, sType: AGE_TYPES[age],
          sJiXiong: xi === '喜' ? '吉' : '凶',
          sResult: `${gz}同柱，纳音${naYin(gz)}，${relation}。${sex}命${age}时期重在${AGE_FOCUS[age]}，${
            xi === '喜' ? '此柱为喜用，这一时期多有助力，宜积极把握。' : '此柱为忌神，这一时期阻力较多，宜稳扎稳打。'}` }));
      }
    }
  }
}

// ---- Pairs: zodiac animals and characters ----------------------------------------------------
const RELATION_LEVELS = { 六合: 5, 三合: 4, 六冲: 1, 相刑: 2, 自刑: 2, 六害: 2, 相破: 3 };
const LEVEL_TEXTS = {
  5: '情投意合，能够互相扶持，白头偕老。', 4: '志同道合，相处融洽，彼此助力。', 3: '关系平和，相处贵在互相理解。',
  2: '相处中容易有摩擦，需要多一些耐心。', 1: '性格差异较大，容易起冲突，宜多包容、多沟通。',
};
const shengXiao = [];
for (const [i, a] of ANIMALS.entries()) {
  for (const [j, b] of ANIMALS.entries()) {
    const x = BRANCHES[i];
    const y = BRANCHES[j];
    const relations = branchRelations(x, y);
    const level = relations.length ? RELATION_LEVELS[relations[0]] : 3;
    const words = relations.map((r) => ({ 六合: `${x}${y}六合`, 三合: `${x}${y}同属三合`, 六冲: `${x}${y}相冲`, 相刑: `${x}${y}相刑`,
      自刑: `${x}${y}自刑`, 六害: `${x}${y}相害`, 相破: `${x}${y}相破` }[r]));
    shengXiao.push({ sTitle: `${a}+${b}`, iLevel: level,
      sSummary: `${words.length ? words.join('，') : `${x}${y}无合无冲`}，${LEVEL_TEXTS[level]}` });
  }
}

// The four temperaments, codes 1 to 4, and how well two of them get on (1 to 5).
const TEMPERAMENTS = ['', '多血质（活泼好动）', '胆汁质（直率热情）', '黏液质（安静稳重）', '抑郁质（细腻敏感）'];
const FIT = [[], [0, 3, 3, 5, 4], [0, 3, 2, 4, 2], [0, 5, 4, 3, 4], [0, 4, 2, 4, 2]];
const FIT_TEXTS = {
  5: '两人性格互补，一动一静，相处融洽', 4: '两人性格相合，能够互相理解', 3: '两人性格相近，容易理解也容易相互消耗',
  2: '两人性格容易碰撞，需要更多包容',
};
const characters = [];
for (let b1 = 1; b1 <= 4; ++b1) for (let g1 = 1; g1 <= 4; ++g1) for (let b2 = 1; b2 <= 4; ++b2) for (let g2 = 1; g2 <= 4; ++g2) {
  const stars = Math.round((2 * FIT[b1][g1] + FIT[b2][g2]) / 3);
  characters.push({ nBoyChar1: String(b1), nGirlChar1: String(g1), nBoyChar2: String(b2), nGirlChar2: String(g2), nStar: stars,
    sResult: `男方以${TEMPERAMENTS[b1]}为主、${TEMPERAMENTS[b2]}为辅，女方以${TEMPERAMENTS[g1]}为主、${TEMPERAMENTS[g2]}为辅。${FIT_TEXTS[FIT[b1][g1]]}；${
      FIT[b2][g2] >= 4 ? '次要性格也很合拍，默契度高。' : FIT[b2][g2] === 3 ? '次要性格平和，相处自然。' : '次要性格偶有摩擦，遇事多商量。'}` });
}

// ---- Star fortunes by palace branch ----------------------------------------------------------
const loveAnalyse = STARS.map((s) => ({ sStarName: s.name, sSummary: `${starWord(s.name)}：${s.love}，适合${s.suit}的伴侣。` }));
const health = [];
const love = [];
const work = [];
for (const b of BRANCHES) {
  for (const s of STARS) {
    const sw = starWord(s.name);
    const { tone, text } = standing(s, b);
    const verdict = toneVerdict(s, tone);
    health.push({ sPalaceDz: b, sMainStar: s.name, sJx: verdict,
      sResult: `疾厄宫${sw}在${b}，${text}：需要留意${s.health}；${tone === 'weak' ? '体质偏弱，宜及早调养。' : tone === 'strong' ? '体质较好，保持规律作息即可。' : '注意劳逸结合。'}` });
    love.push({ sPalaceDz: b, sMainStar: s.name,
      sResult: `夫妻宫${sw}在${b}，${text}：${s.love}；${tone === 'weak' ? '感情中多些耐心与体谅。' : tone === 'strong' ? '感情基础稳固。' : '感情平稳，需要用心经营。'}` });
    const transformed = TRANSFORMS.map((t) => ({ t, stems: stemsTransforming(s.name, t.name) })).filter((x) => x.stems.length);
    const taken = new Set(transformed.flatMap((x) => x.stems));
    work.push({ sPalaceDz: b, sMainStar: s.name, sFlowTg: STEMS.filter((x) => !taken.has(x)).join('|'), sJx: verdict,
      sResult: `官禄宫${sw}在${b}，${text}：适合${s.work}；${tone === 'weak' ? '宜先打好基础。' : '可以积极发展。'}` });
    for (const { t, stems } of transformed) {
      work.push({ sPalaceDz: b, sMainStar: s.name, sFlowTg: stems.join('|'), sJx: t.good ? '吉' : '凶',
        sResult: `官禄宫${sw}在${b}，流年${stems.join('、')}干使${s.name}${t.name}：${t.effect}；${t.good ? '工作上宜把握机会。' : '工作上宜谨慎守成。'}` });
    }
  }
}
const fqgThd = STARS.flatMap((s) => SEXES.map((sex) => ({ sSex: sex, sStarName: s.name,
  sExplain: `${sex}命夫妻宫${starWord(s.name)}：${sex === '男' ? '妻子' : '丈夫'}多${s.mate}，${s.love}。` })));

// ---- Flowing day and month; key fortunes -----------------------------------------------------
const flowKeys = [];
const flowTexts = [];
for (const b of BRANCHES) {
  for (const s of STARS) {
    const { tone, text } = standing(s, b);
    for (const g of STEMS) {
      const t = TRANSFORMS.find((x) => stemsTransforming(s.name, x.name).includes(g));
      const grade = Math.max(1, Math.min(5, 3 + (tone === 'strong' ? 1 : tone === 'weak' ? -1 : 0) + (t ? (t.good ? 1 : -2) : 0) -
        (s.good === '凶' ? 1 : 0)));
      const mood = grade >= 4 ? '较为顺利' : grade <= 2 ? '宜多加小心' : '平稳';
      const advice = grade >= 3 ? ASPECTS[s.aspect].good : ASPECTS[s.aspect].bad;
      const transText = t ? `，${g}干使${s.name}${t.name}` : '';
      const iCode = flowKeys.length + 1;
      flowKeys.push({ iCode, sDz: b, sMainStar: s.name, sTg: g });
      flowTexts.push({ iCode, iYsGrade: grade,
        sDayResult: `今日${starWord(s.name)}在${b}，${text}${transText}，${aspectWord(s.aspect)}方面${mood}；${advice}。`,
        sMonthResult: `本月${starWord(s.name)}在${b}，${text}${transText}，${aspectWord(s.aspect)}方面${mood}；${advice}。` });
    }
  }
}
const KEY_COLUMNS = ['supgong', 'supstar', 'supsh', 'sliugong', 'sliustar', 'sliush', 'isamgong', 'sYearResult', 'sMonthResult', 'sDayResult'];
const keyRow = withDefaults(KEY_COLUMNS, ['isamgong']);
const keys = [];
const addKey = (r, text) => keys.push(keyRow({ ...r, sYearResult: `本年${text}`, sMonthResult: `本月${text}`, sDayResult: `今日${text}` }));
for (const natal of TRANSFORMS) {
  for (const flow of TRANSFORMS) {
    const score = (natal.good ? 1 : -1) + (flow.good ? 1 : -1);
    addKey({ supsh: natal.name, sliush: flow.name, isamgong: 1 },
      `流年${flow.name}与本命${natal.name}同宫，${score > 0 ? '吉上加吉，宜把握良机' : score < 0 ? '忌上加忌，凡事宜守不宜攻' : '吉凶相抵，宜稳中求进'}。`);
  }
}
for (const p of PALACES) {
  for (const flow of TRANSFORMS) {
    addKey({ supgong: p.name, sliush: flow.name },
      `流年${flow.name}落在本命${p.name === '命宫' ? '命宫' : `${p.name}宫`}，${p.topic}方面${flow.good ? `${flow.effect}` : '容易受阻，宜多留余地'}。`);
  }
}
for (const flow of TRANSFORMS) addKey({ sliush: flow.name }, `逢流年${flow.name}，${flow.gist}，${flow.effect}。`);
addKey({}, '运势平稳，无特别的吉凶，按部就班即可。');

const body =
  insertRows('NatureAnalyse', ['sPalaceDz', 'sStarName', 'sMerit', 'sWeak', 'sAdvice'], nature, ['sPalaceDz', 'sStarName', 'sMerit', 'sWeak', 'sAdvice']) +
  insertRows('TgOrDzBiaoXiang', ['iTableType', 'sCondition', 'sResult'], images, ['sCondition', 'sResult']) +
  insertRows('OtherHeOrHuiBiaoXiang', ['sCondition', 'sSex', 'sAge', 'sResult'], otherHe, ['sCondition', 'sSex', 'sAge', 'sResult']) +
  insertRows('DzSanHuiOrHeBiaoXiang', ['iTableType', 'sWuXing', 'sShSheng', 'sResult'], sanHe, ['sWuXing', 'sShSheng', 'sResult']) +
  insertRows('TgDzZuHe', ZUHE_COLUMNS, zuHe, ['sSex', 'sTianGan', 'sDiZhi', 'sXiYongSheng', 'sAge', 'sResult', 'sType', 'sJiXiong']) +
  insertRows('ShengXiao', ['sTitle', 'iLevel', 'sSummary'], shengXiao, ['sTitle', 'sSummary']) +
  insertRows('CharacterInfo', ['nBoyChar1', 'nGirlChar1', 'nBoyChar2', 'nGirlChar2', 'nStar', 'sResult'], characters, ['sResult']) +
  insertRows('zwLoveAnalyse', ['sStarName', 'sSummary'], loveAnalyse, ['sStarName', 'sSummary']) +
  insertRows('YsHealthResult', ['sPalaceDz', 'sMainStar', 'sResult', 'sJx'], health, ['sPalaceDz', 'sMainStar', 'sResult', 'sJx']) +
  insertRows('YsLoveResult', ['sPalaceDz', 'sMainStar', 'sResult'], love, ['sPalaceDz', 'sMainStar', 'sResult']) +
  insertRows('YsWorkResult', ['sPalaceDz', 'sMainStar', 'sFlowTg', 'sResult', 'sJx'], work, ['sPalaceDz', 'sMainStar', 'sFlowTg', 'sResult', 'sJx']) +
  insertRows('zwLoveStarInFQGthd', ['sSex', 'sStarName', 'sExplain'], fqgThd, ['sSex', 'sStarName', 'sExplain']) +
  insertRows('zwFlowYsResults', ['iCode', 'sDz', 'sMainStar', 'sTg'], flowKeys, ['sDz', 'sMainStar', 'sTg']) +
  insertRows('zwFlowYsResult', ['iCode', 'sDayResult', 'sMonthResult', 'iYsGrade'], flowTexts, ['sDayResult', 'sMonthResult']) +
  insertRows('zwkeyysresult', KEY_COLUMNS, keys, ['sYearResult', 'sMonthResult', 'sDayResult']) +
  // The flowing fortunes join on iCode and are looked up by branch and stem.
  'CREATE INDEX zwFlowYsResults_by_sDz ON zwFlowYsResults (sDz, sTg);\n' +
  'CREATE INDEX zwFlowYsResult_by_iCode ON zwFlowYsResult (iCode);\n';
const size = writeSql('SimpleResult.db', '20-content.sql', GENERATOR,
  'Verdicts of nature, images, combinations, pairs, star fortunes, flowing days and months, key fortunes.', body);
console.log(`SimpleResult.db: ${size} characters of SQL in ${Date.now() - started} ms`);
