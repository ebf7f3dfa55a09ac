// Writes the content of BzResult.db as SQL text under data/sql/data/BzResult.db/:
//   20-day-stem.sql   day-stem readings (resultDayTg, resultDayTgs), number of fate, life palace
//   30-rules.sql      spirit-star rules (frmShenSha) and rule texts (ResultData)
//   40-pillars.sql    readings keyed by the pillars: day and hour, day and month, character,
//                     marriage, the power tables, star summaries and the ten-god analyses
// Facts: pillars.mjs (lunar-javascript), meanings.mjs, the program's spirit-star rule vocabulary
// (readings/tables), ../ziwei-result/stars.mjs and ../result-facts; every text is composed below by
// the rules that README.md describes.
//
// Run: npm ci --prefix tools/gen/ziwei-result && npm ci --prefix tools/gen/bazi-result &&
//      node tools/gen/bazi-result/gen-bazi-result.mjs
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot, writeSql } from '../result-facts/sql-text.mjs';
import { PHASES, PHASE_NATURE, phaseRelation } from '../result-facts/phases.mjs';
import { insertRows, withDefaults } from '../ziwei-result/rows.mjs';
import { STARS, yinYangPhase } from '../ziwei-result/stars.mjs';
import {
  CLASSES, GROWTH_STAGES, PHASE_COLORS, PHASE_ORGANS, SPIRIT_STARS, TEN_GOD_FACTS, godClause,
} from './meanings.mjs';
import {
  ANIMALS, BRANCHES, JIA_ZI, STEMS, TEN_GODS, branchFacts, branchPhase, branchRelations, growthStage, hiddenStems,
  naYin, seasonOf, stemImage, stemPartner, stemPhase, stemYang, tenGod, yinYangWord,
} from './pillars.mjs';

const started = Date.now();
const DB = 'BzResult.db';
const GENERATOR = 'tools/gen/bazi-result/gen-bazi-result.mjs';
let written = 0;
const write = (file, what, body) => { written += writeSql(DB, file, GENERATOR, what, body); };

const step = (p, n) => PHASES[(PHASES.indexOf(p) + n) % 5];
const generates = (p) => step(p, 1);
const overcomes = (p) => step(p, 2);
const overcomeBy = (p) => step(p, 3);
const generatedBy = (p) => step(p, 4);
const stemOf = (phase, yang) => STEMS[PHASES.indexOf(phase) * 2 + (yang ? 0 : 1)];
const stemWord = (s) => `${s}${stemPhase(s)}`;
// How strong phase p is in the month of branch m: 旺 相 休 囚 死.
const SEASON_STATES = { same: '旺', generates: '相', generated: '休', overcome: '囚', overcomes: '死' };
const seasonState = (p, m) => SEASON_STATES[phaseRelation(branchPhase(m), p)];
const STATE_TEXTS = {
  旺: '正当其时，力量最强', 相: '得时令生扶，力量较强', 休: '时令已过，力量渐退', 囚: '受到牵制，力量偏弱', 死: '受时令克制，力量最弱',
};
const strongState = (state) => state === '旺' || state === '相';

// ---- 20-day-stem.sql --------------------------------------------------------------------------
{
  const dayTg = [];
  const dayTgs = [];
  const DAY_COLUMNS = ['code', 'bSex', 'sYearTg', 'sYearDz', 'sMonthTg', 'sMonthDz', 'sDayDz', 'sHourTg', 'sHourDz', 'sResult'];
  const dayRow = withDefaults(DAY_COLUMNS, ['bSex']);
  STEMS.forEach((stem, si) => {
    const phase = stemPhase(stem);
    const yang = stemYang(stem);
    const nature = PHASE_NATURE[phase];
    const wealth = overcomes(phase);
    const officer = overcomeBy(phase);
    const partner = stemPartner(stem);
    CLASSES.forEach((cls, ci) => {
      const code = si * CLASSES.length + ci + 1;
      dayTg.push({ Code: code, sDayTg: stem, sResultCls: cls });
      const add = (r) => dayTgs.push(dayRow({ code, ...r }));
      const base = {
        性格: `${stemWord(stem)}日主，如${stemImage(stem)}，${nature.good}，${yang ? '性格外向、刚健主动' : '性格内敛、柔韧细腻'}；需防${nature.risk}。`,
        事业: `${stemWord(stem)}日主宜从事${nature.field}等与${phase}相关的行业，${yang ? '适合开拓进取' : '适合精耕细作'}。`,
        财运: `${stemWord(stem)}以${wealth}为财，遇${wealth}旺的年份或环境，财运较为活跃；求财宜${yang ? '主动出击' : '稳中求进'}。`,
        婚姻: `${stemWord(stem)}日主，男命以${wealth}为妻星，女命以${officer}为夫星；${stem}与${partner}相合，与${partner}日生的人容易相互吸引。`,
        健康: `${stemWord(stem)}日主，${PHASE_ORGANS[phase]}是保养的重点；${phase}过旺或过弱时尤其要注意。`,
      }[cls];
      add({ bSex: 0, sResult: base });
      if (cls === '婚姻') {
        add({ bSex: 1, sResult: `男命${stem}日主，${wealth}为妻星，妻子多${PHASE_NATURE[wealth].good}。` });
        add({ bSex: 2, sResult: `女命${stem}日主，${officer}为夫星，丈夫多${PHASE_NATURE[officer].good}。` });
      }
      if (cls === '性格' || cls === '事业') {
        for (const season of ['寅卯辰', '巳午未', '申酉戌', '亥子丑']) {
          const m = season[1];
          const state = seasonState(phase, m);
          add({ bSex: 0, sMonthDz: [...season].join('|'), sResult: `${stemWord(stem)}生于${seasonOf(m)}季，${phase}${state}，${STATE_TEXTS[state]}；${
            cls === '性格' ? (strongState(state) ? '个性鲜明，主见强' : '性情随和，宜增强自信')
              : (strongState(state) ? '事业上可以大胆开拓' : '事业上宜借助团队与贵人')}。` });
        }
      }
      if (cls === '性格') {
        for (const gz of JIA_ZI.filter((x) => x[0] === stem)) {
          const b = gz[1];
          const main = hiddenStems(b)[0];
          const god = tenGod(stem, main);
          add({ bSex: 0, sDayDz: b, sResult: `${gz}日生人，日柱纳音为${naYin(gz)}；日支${b}中主气${main}为${god}，${TEN_GOD_FACTS[god].good}。` });
        }
      }
    });
  });

  // Number of fate: the 河图 pairs 1-6 水, 2-7 火, 3-8 木, 4-9 金, 5-10 土; 0 counts as 10.
  const HE_TU = { 1: '水', 6: '水', 2: '火', 7: '火', 3: '木', 8: '木', 4: '金', 9: '金', 5: '土', 0: '土' };
  const numFate = Array.from({ length: 10 }, (_, n) => {
    const phase = HE_TU[n];
    const yang = n % 2 === 1;
    const nature = PHASE_NATURE[phase];
    return {
      iNumber: n,
      sPreexistence: `命数${n}，在河图中${n === 0 ? '以十计，' : ''}属${yang ? '阳' : '阴'}${phase}；前世与${nature.field}结缘，带着${nature.good}的秉性而来。`,
      sResultText: `今生${yang ? '性格外向、做事主动' : '性格内敛、做事沉稳'}，${nature.good}；需防${nature.risk}。`,
      sLucida: `${PHASE_COLORS[phase]}色`,
    };
  });
  const mingGong = BRANCHES.map((b, i) => {
    const f = branchFacts(b);
    const nature = PHASE_NATURE[f.phase];
    return {
      iGongId: i + 1, sType: '命宫', sGong: b,
      sOriginalResult: `命立${b}宫，${b}属${yinYangWord(f.yang)}${f.phase}，居${f.direction}，主${nature.good.split('、')[0]}。`,
      sNowResult: `命宫在${b}，${b}属${yinYangWord(f.yang)}${f.phase}，生肖为${f.animal}，时令为${f.season}。为人${nature.good}，适合${nature.field}等方向；也要防${nature.risk}。`,
    };
  });
  write('20-day-stem.sql', 'Day-stem readings, the numbers of fate and the life palace.',
    insertRows('resultDayTg', ['Code', 'sDayTg', 'sResultCls'], dayTg, ['sDayTg', 'sResultCls']) +
    insertRows('resultDayTgs', DAY_COLUMNS, dayTgs, ['sResult']) +
    insertRows('ResultNumFate', ['iNumber', 'sPreexistence', 'sResultText', 'sLucida'], numFate, ['sPreexistence', 'sResultText', 'sLucida']) +
    insertRows('resultMingGong', ['iGongId', 'sType', 'sGong', 'sOriginalResult', 'sNowResult'], mingGong,
      ['sType', 'sGong', 'sOriginalResult', 'sNowResult']));
}

// ---- 30-rules.sql -----------------------------------------------------------------------------
// The spirit-star names and rule texts of the program's bazi vocabulary, read from its sources.
function spiritRules() {
  const vocabulary = readFileSync(path.join(repoRoot, 'readings/tables/BaziVocabulary.cpp'), 'utf8');
  const list = vocabulary.match(/ShenShaRuleNames\[38\] = \{([^}]*)\}/)[1];
  const names = [...list.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  const inc = readFileSync(path.join(repoRoot, 'readings/tables/BaziRuleTables.inc'), 'utf8');
  const block = inc.split('#define SHEN_SHA_RULE_TEXTS')[1].split('#define')[0];
  const texts = [...block.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  if (names.length !== 38 || texts.length !== 38) throw new Error(`spirit-star vocabulary: ${names.length} names, ${texts.length} rules`);
  return names.map((name, i) => ({ name, rule: texts[i] })).filter((r) => r.name);
}
// A rule of the vocabulary's grammar in words: "年干为甲或戊" for (年干&(甲|戊)), 或 for "-",
// 且 for "+", "，见于" for "$", "；" between cases.
const PART = /\((年干|月干|日干|时干|年支|月支|日支|时支|日柱)&\(?([^()]*)\)?\)/g;
const describeRule = (rule) => rule.replace(PART, (_, part, values) => `${part}为${values.split('|').join('或')}`)
  .replaceAll('-', '或').replaceAll('+', '且').replaceAll('$', '，见于').replaceAll(',', '；');
const partsOf = (text) => [...new Set([...text.matchAll(PART)].map((m) => m[1]))].join('、');
{
  const shenSha = spiritRules().map(({ name, rule }, i) => {
    const [good, gist] = SPIRIT_STARS[name];
    const [from, to] = rule.split(',')[0].split('$');
    return {
      Code: i + 1, sName: name, sSetting: rule, bSex: 0, bIsUsed: 1, iReferenceAutoCode: 0,
      sOriginalText: `${describeRule(rule)}。`,
      sComment: `${name}${gist}，${good === true ? '为吉神' : good === false ? '为凶煞' : '吉凶看组合'}。`,
      sCreatedUser: '', dCreatedDate: '',
      sPosition: to ? `以${partsOf(from)}查${partsOf(to)}` : `看${partsOf(from)}`,
    };
  });
  const DATA_COLUMNS = ['iNo', 'sDocNum', 'sBeforeScript', 'sAfterScript', 'sReScope', 'sOpScope', 'sGoodOrBad', 'sIsBeizhu',
    'sBeizhu', 'sOrgTxt', 'sResult', 'sAdvice', 'sExplainTxt', 'sEfeBegin', 'sEfeEnd', 'sConTran', 'sFit'];
  const dataRow = withDefaults(DATA_COLUMNS, ['iNo']);
  const data = [];
  const addData = (r) => {
    const iNo = data.length + 1;
    data.push(dataRow({ iNo, sDocNum: String(iNo), sOrgTxt: String(iNo).padStart(3, '0'), sIsBeizhu: '0', ...r }));
  };
  for (const stem of STEMS) {
    const phase = stemPhase(stem);
    const partner = stemPartner(stem);
    for (const [sex, star, starPhase, role] of [['男', '妻星', overcomes(phase), '妻子'], ['女', '夫星', overcomeBy(phase), '丈夫']]) {
      const stems = [partner, stemOf(starPhase, true), stemOf(starPhase, false)].filter((x, k, all) => all.indexOf(x) === k);
      addData({ sBeforeScript: `日干${stem}的${sex}命`, sAfterScript: stems.join('$'), sReScope: '配偶', sOpScope: '最佳配偶信息',
        sGoodOrBad: '吉', sFit: `${stem}日生的${sex}性`,
        sResult: `${sex}命${stemWord(stem)}日主，以${starPhase}为${star}；${stem}与${partner}相合，日干为${stems.join('、')}的人与你最为投缘，${role}多${PHASE_NATURE[starPhase].good}。`,
        sAdvice: `相处时多欣赏对方${PHASE_NATURE[starPhase].good.split('、')[0]}的一面，包容其${PHASE_NATURE[starPhase].risk}。`,
        sExplainTxt: `${stem}${phase}所克的${overcomes(phase)}为财（男命的妻星），克${stem}${phase}的${overcomeBy(phase)}为官（女命的夫星）；天干五合中${stem}与${partner}相合。` });
    }
    addData({ sBeforeScript: `日干${stem}`, sReScope: '事业', sOpScope: '事业信息', sGoodOrBad: '吉', sFit: `${stem}日生人`,
      sResult: `${stemWord(stem)}日主，${PHASE_NATURE[phase].good}，宜从事${PHASE_NATURE[phase].field}。`,
      sAdvice: `发挥${PHASE_NATURE[phase].good.split('、')[0]}的长处，克服${PHASE_NATURE[phase].risk}。`,
      sExplainTxt: `${stem}五行属${phase}，行业取与${phase}相应者。` });
    addData({ sBeforeScript: `日干${stem}`, sReScope: '健康', sOpScope: '健康信息', sGoodOrBad: '平', sFit: `${stem}日生人`,
      sResult: `${stemWord(stem)}日主，宜多保养${PHASE_ORGANS[phase]}。`,
      sAdvice: '作息规律，饮食有节。',
      sExplainTxt: `${phase}在脏腑中对应${PHASE_ORGANS[phase]}。` });
  }
  write('30-rules.sql', 'Spirit-star rules and rule texts.',
    insertRows('frmShenSha', ['Code', 'sName', 'sSetting', 'bSex', 'bIsUsed', 'iReferenceAutoCode', 'sOriginalText', 'sComment',
      'sCreatedUser', 'dCreatedDate', 'sPosition'], shenSha, ['sName', 'sSetting', 'sOriginalText', 'sComment', 'sPosition']) +
    insertRows('ResultData', DATA_COLUMNS, data, ['sOpScope', 'sResult']));
}

// ---- 40-pillars.sql ---------------------------------------------------------------------------
{
  // Day stem and hour pillar: the hour stem follows from the day stem (甲己 days begin with 甲子).
  const saMi = [];
  const SA_COLUMNS = ['iSaMiTonghuiId', 'sYearz', 'sYearg', 'sMonthz', 'sMonthg', 'sDayz', 'sDayg', 'sHourz', 'sHourg', 'sMingz',
    'sMingg', 'sOriginalResult', 'sNowResult'];
  const saRow = withDefaults(SA_COLUMNS, ['iSaMiTonghuiId']);
  STEMS.forEach((day, di) => {
    BRANCHES.forEach((hb, bi) => {
      const hg = STEMS[((di % 5) * 2 + bi) % 10];
      const god = tenGod(day, hg);
      const hidden = hiddenStems(hb);
      const stage = growthStage(day, hb);
      saMi.push(saRow({ iSaMiTonghuiId: saMi.length + 1, sDayg: day, sHourz: hb, sHourg: hg,
        sOriginalResult: `${day}日${hg}${hb}时，${god}透干，日主${stage}于时支。`,
        sNowResult: `${day}日生人逢${hg}${hb}时：时干${hg}为${god}，${TEN_GOD_FACTS[god].good}；时支${hb}中藏${hidden.join('、')}，日主在此处于${stage}，${GROWTH_STAGES[stage]}。时柱主晚年与子女，${
          TEN_GOD_FACTS[god].score > 0 ? '晚景较为安稳' : TEN_GOD_FACTS[god].score < 0 ? '晚年宜放慢脚步、少操劳' : '晚年靠自己经营'}。` }));
    });
  });

  // Day stem and month branch: the useful god by rule (climate first, then strength).
  const qiTg = [];
  STEMS.forEach((day) => {
    const phase = stemPhase(day);
    const yang = stemYang(day);
    BRANCHES.forEach((m) => {
      const state = seasonState(phase, m);
      const season = seasonOf(m);
      const uses = [];
      let climate = '';
      if (season === '冬') { uses.push(stemOf('火', true)); climate = '冬月寒冷，先取火来温暖'; }
      if (season === '夏') { uses.push(stemOf('水', yang)); climate = '夏月炎热，先取水来调候'; }
      const byStrength = strongState(state) ? generates(phase) : generatedBy(phase);
      const strengthStem = stemOf(byStrength, yang);
      if (!uses.includes(strengthStem)) uses.push(strengthStem);
      const yong = uses.map(stemWord).join('、');
      const why = strongState(state) ? `日主${state}，宜取${byStrength}泄其秀气` : `日主${state}，宜取${byStrength}生扶`;
      const f = branchFacts(m);
      qiTg.push({ iQiTgBaoJianId: qiTg.length + 1, sDayg: day, sMonthz: m, sYongShen: yong, sWhere: f.month,
        sDuanYu: `${stemWord(day)}生于${f.month}（${m}月），${phase}${state}。${climate ? `${climate}；` : ''}${why}，以${yong}为用。`,
        sNowResult: `${day}日生于${f.season}，${phase}的力量${STATE_TEXTS[state]}。${climate ? `${climate}，` : ''}${
          strongState(state) ? '自身力量充足，宜把精力用在发挥才华和成就事业上' : '自身力量不足，宜借助学习、长辈和朋友的帮助'}；有利的五行是${uses.map(stemPhase).join('、')}。` });
    });
  });

  // Character: by class, for each day stem, each ten god and each spirit star.
  const CHAR_COLUMNS = ['iCharacterId', 'sDayg', 'sTgWanXiang', 'sWuHang', 'sShenSha', 'sShiShen', 'sForecast', 'sOriginalResult',
    'sNowResult', 'sOut'];
  const charRow = withDefaults(CHAR_COLUMNS, ['iCharacterId']);
  const character = [];
  const addChar = (r) => character.push(charRow({ iCharacterId: character.length + 1, ...r }));
  const spiritNames = Object.keys(SPIRIT_STARS);
  for (const cls of CLASSES) {
    for (const stem of STEMS) {
      const phase = stemPhase(stem);
      const nature = PHASE_NATURE[phase];
      const now = { 性格: `为人${nature.good}，需防${nature.risk}`, 事业: `适合${nature.field}`, 财运: `以${overcomes(phase)}为财，求财宜${stemYang(stem) ? '主动' : '稳健'}`,
        婚姻: `男命以${overcomes(phase)}为妻，女命以${overcomeBy(phase)}为夫，与${stemPartner(stem)}日生的人投缘`, 健康: `宜保养${PHASE_ORGANS[phase]}` }[cls];
      addChar({ sForecast: cls, sDayg: stem, sWuHang: phase, sTgWanXiang: stemImage(stem),
        sOriginalResult: `${stemWord(stem)}，象${stemImage(stem)}。`, sNowResult: `${stem}日生人如${stemImage(stem)}，${now}。`,
        sOut: `${stem}${yinYangWord(stemYang(stem))}${phase}` });
    }
    for (const god of TEN_GODS) {
      addChar({ sForecast: cls, sShiShen: god, sOriginalResult: `命见${god}，${godClause(god, cls)}。`,
        sNowResult: `命中${god}有力的人，${godClause(god, cls)}。`, sOut: god });
    }
    for (const name of spiritNames) {
      const [good, gist] = SPIRIT_STARS[name];
      addChar({ sForecast: cls, sShenSha: name, sOriginalResult: `命带${name}，${gist}。`,
        sNowResult: `命带${name}，${gist}，在${cls}方面${good === true ? '多有助益' : good === false ? '需要多加留意' : '好坏要看命局的整体组合'}。`, sOut: name });
    }
  }

  // Marriage by sex and year pillar.
  const marriage = [];
  for (const sex of ['男', '女']) {
    for (const gz of JIA_ZI) {
      const b = gz[1];
      const animal = ANIMALS[BRANCHES.indexOf(b)];
      const best = BRANCHES.filter((x) => { const r = branchRelations(b, x); return r.includes('六合') || r.includes('三合'); })
        .map((x) => ANIMALS[BRANCHES.indexOf(x)]);
      const avoid = BRANCHES.filter((x) => { const r = branchRelations(b, x); return r.includes('六冲') || r.includes('六害'); })
        .map((x) => ANIMALS[BRANCHES.indexOf(x)]);
      const ny = naYin(gz);
      const nyPhase = ny[2];
      marriage.push({ iMarriageId: marriage.length + 1, sSex: sex, sYearTg: gz[0], sYearDz: b,
        sResult: `${sex}命${gz}年生，属${animal}，纳音${ny}。婚姻中${PHASE_NATURE[nyPhase].good}的一面让感情稳固，也要防${PHASE_NATURE[nyPhase].risk}。宜配属${best.join('、')}的人，与属${avoid.join('、')}的人相处宜多包容。`,
        sOut: best.join('、') });
    }
  }

  // The power tables: day-stem strength and the count of yang among the eight characters.
  const STRENGTHS = [
    ['极旺', 90, '日主极旺，精力充沛而个性强，宜通过事业与付出宣泄能量', '日主极旺，性格独立好强，宜学会柔和与包容', 0],
    ['偏旺', 70, '日主偏旺，自信有担当，宜多接受挑战', '日主偏旺，能干有主见，宜给伴侣更多空间', 0],
    ['中和', 50, '日主中和，进退有度，一生较为平顺', '日主中和，刚柔并济，家庭事业都能兼顾', 1],
    ['偏弱', 30, '日主偏弱，宜多学习、多借助团队', '日主偏弱，性情温和，宜增强自信', 0],
    ['极弱', 10, '日主极弱，宜顺势而为，依靠贵人与环境', '日主极弱，心思细腻，宜依靠家人与朋友的支持', 0],
  ];
  const riGan = STRENGTHS.flatMap(([name, score, male, female, good]) => [
    { sWangShuai: name, sSex: '男', iScore: score, sDescribe: `${male}。`, iGoodOrBad: good },
    { sWangShuai: name, sSex: '女', iScore: score, sDescribe: `${female}。`, iGoodOrBad: good },
  ]);
  const yinYang = [];
  for (let yang = 0; yang <= 8; ++yang) {
    const text = yang >= 6 ? '阳气偏多，性格外向、行动积极，宜学会沉静' : yang <= 2 ? '阴气偏多，性格内敛、思虑周密，宜多走出去'
      : '阴阳较为均衡，动静皆宜';
    for (const sex of ['男', '女']) {
      yinYang.push({ iYangPower: yang, sSex: sex, iScore: Math.round(yang * 12.5), iGoodOrBad: yang >= 3 && yang <= 5 ? 1 : 0,
        sDescribe: `八字中有${yang}个阳字，${text}${sex === '男' ? '。' : '；女命阴阳调和更显温婉。'}` });
    }
  }
  const starSummaries = STARS.map((s) => ({ sStarName: s.name, sSummary: `五行属${yinYangPhase(s)}，化气为${s.qi}，${s.nature}` }));

  // The ten gods by pillar, for a man (mode 1) and a woman (mode 2).
  const POSITIONS = [['年柱', '祖上与早年', '早年'], ['月柱', '父母兄弟与青年', '青年'], ['日柱', '自身与配偶', '中年'], ['时柱', '子女与晚年', '晚年']];
  const sexNote = (mode, god) => (mode === 1 && (god === '正财' || god === '偏财') ? '，男命财星也代表妻子'
    : mode === 2 && (god === '正官' || god === '七杀') ? '，女命官杀也代表丈夫' : '');
  const siZhu = [];
  const shiShen = [];
  for (const mode of [1, 2]) {
    for (const [wz, meaning, stage] of POSITIONS) {
      const stemGods = wz === '日柱' ? ['日主'] : TEN_GODS;
      for (const tg of stemGods) {
        for (const dg of TEN_GODS) {
          const score = 50 + 10 * ((tg === '日主' ? 0 : TEN_GOD_FACTS[tg].score) + TEN_GOD_FACTS[dg].score);
          const stemText = tg === '日主' ? '天干为日主自身' : `天干${tg}，${TEN_GOD_FACTS[tg].good}${sexNote(mode, tg)}`;
          siZhu.push({ iId: siZhu.length + 1, iMode: mode, sTgShiShen: tg, sWz: wz, sDzShiShen: dg, iScore: score,
            sResult: `${wz}主${meaning}。${stemText}；地支${dg}，${TEN_GOD_FACTS[dg].good}${sexNote(mode, dg)}。${
              score > 50 ? `${stage}较为顺遂。` : score < 50 ? `${stage}多经磨炼，宜稳扎稳打。` : `${stage}平稳，成败在于自己。`}` });
        }
      }
      for (const god of TEN_GODS) {
        const g = TEN_GOD_FACTS[god];
        shiShen.push({ iId: shiShen.length + 1, iMode: mode, sShiShen: god, sWz: wz,
          sResult: `${wz}见${god}：${wz}主${meaning}，${god}${g.score > 0 ? '为喜' : g.score < 0 ? '需制化' : '平和'}，${g.good}，也要防${g.risk}${sexNote(mode, god)}。` });
      }
    }
  }
  write('40-pillars.sql', 'Readings keyed by the pillars, power tables, star summaries and ten-god analyses.',
    insertRows('ResultSaMiTonghui', SA_COLUMNS, saMi, ['sDayg', 'sHourz', 'sHourg', 'sOriginalResult', 'sNowResult']) +
    insertRows('ResultQiTgBaoJian', ['iQiTgBaoJianId', 'sDayg', 'sMonthz', 'sYongShen', 'sDuanYu', 'sNowResult', 'sWhere'], qiTg,
      ['sDayg', 'sMonthz', 'sYongShen', 'sDuanYu', 'sNowResult', 'sWhere']) +
    insertRows('ResultCharacter', CHAR_COLUMNS, character, ['sForecast', 'sOriginalResult', 'sNowResult', 'sOut']) +
    insertRows('ResultMarriage', ['iMarriageId', 'sSex', 'sYearTg', 'sYearDz', 'sResult', 'sOut'], marriage, ['sSex', 'sYearTg', 'sYearDz', 'sResult', 'sOut']) +
    insertRows('RiGanPowerInfo', ['sWangShuai', 'sSex', 'iScore', 'sDescribe', 'iGoodOrBad'], riGan, ['sWangShuai', 'sSex', 'sDescribe']) +
    insertRows('YinYangProp', ['iYangPower', 'sSex', 'iScore', 'sDescribe', 'iGoodOrBad'], yinYang, ['sSex', 'sDescribe']) +
    insertRows('zwPeople', ['sStarName', 'sSummary'], starSummaries, ['sStarName', 'sSummary']) +
    insertRows('ResultSiZhuAnalysis', ['iId', 'iMode', 'sTgShiShen', 'sWz', 'sDzShiShen', 'iScore', 'sResult'], siZhu,
      ['sTgShiShen', 'sWz', 'sDzShiShen', 'sResult']) +
    insertRows('ResultShiShenAnalysis', ['iId', 'iMode', 'sShiShen', 'sWz', 'sResult'], shiShen, ['sShiShen', 'sWz', 'sResult']));
}
console.log(`${DB}: ${written} characters of SQL in ${Date.now() - started} ms`);
