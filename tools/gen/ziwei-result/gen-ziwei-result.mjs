// Writes the content of ZwResult.db as SQL text under data/sql/data/ZwResult.db/:
//   20-stars.sql      star profiles (zwPeople) and the patterns (resultGeJuExplain)
//   30-chart.sql      a star in the life palace, with a transformation, in each palace; palace branches
//   40-flow-year.sql  the flowing-year texts
//   50-love.sql       the love and marriage texts
//   60-work.sql       career and wealth texts
// Facts: stars.mjs, palaces.mjs, patterns.mjs, flow-stars.mjs, ../bazi-result/pillars.mjs and
// ../result-facts; every text is composed below by the rules that README.md describes. Star
// conditions follow the program's matcher: "|" joins alternatives, "~" forbids a star, and a
// condition is one group of alternatives (no "&").
//
// Run: npm ci --prefix tools/gen/ziwei-result && npm ci --prefix tools/gen/bazi-result &&
//      node tools/gen/ziwei-result/gen-ziwei-result.mjs
import { writeSql } from '../result-facts/sql-text.mjs';
import { PHASE_NATURE, phaseRelation, relationWords } from '../result-facts/phases.mjs';
import { branchFacts, branchPhase } from '../bazi-result/pillars.mjs';
import { ASPECTS, aspectWord } from './aspects.mjs';
import { FLOW_STARS } from './flow-stars.mjs';
import { PALACES, palaceWord } from './palaces.mjs';
import { LOVE_PATTERNS, PATTERNS } from './patterns.mjs';
import { insertRows, withDefaults } from './rows.mjs';
import {
  BRANCHES, BRIGHTNESS, BRIGHTNESS_WORDS, STARS, STATE_BANDS, TRANSFORMS, bandOf, brightnessAt, brightnessOf,
  hasBrightness, starWord, stemsTransforming, yinYangPhase,
} from './stars.mjs';

const started = Date.now();
const DB = 'ZwResult.db';
const GENERATOR = 'tools/gen/ziwei-result/gen-ziwei-result.mjs';
let written = 0;
const write = (file, what, body) => { written += writeSql(DB, file, GENERATOR, what, body); };

const KIND_WORDS = { main: '斗数十四主星之一', lucky: '吉星', malefic: '六煞星之一', other: '主迁动的星' };
const LUCKY = '吉星';
// Any malefic star while no lucky star is there.
const MALEFIC_ONLY = '煞星|~吉星';
const verdictOf = (s) => (s.good === '凶' ? '凶' : s.good === '平' ? '平' : '吉');
const branchesWith = (s, words) => BRANCHES.filter((_, b) => words.includes(brightnessAt(s, b)));

// The branches of a star grouped by its brightness there, strongest first (none for stars without
// brightness, and branches where the tables give it none are left out).
const brightnessGroups = (s) => BRIGHTNESS.map((b) => ({ b, branches: branchesWith(s, [b.word]) }))
  .filter((g) => g.branches.length);
// The branches where the tables give a star no brightness (all of them for some stars), grouped by
// their phase.
const phaseGroups = (s) => ['水', '木', '火', '土', '金']
  .map((p) => ({ phase: p, branches: BRANCHES.filter((b, i) => branchPhase(b) === p && !brightnessAt(s, i)) }))
  .filter((g) => g.branches.length);
const RELATION_EFFECTS = {
  same: '星与宫同气，星力稳固', generated: '宫生星，星力得到滋养', generates: '星生宫，星力有所外泄',
  overcomes: '星克宫，能有所作为但较为辛苦', overcome: '宫克星，星力受到压制',
};
const relationClause = (s, p) => `宫位属${p}，与${starWord(s.name)}的${s.phase}相比是${relationWords(s.phase, p)}，${RELATION_EFFECTS[phaseRelation(s.phase, p)]}`;
const relationGood = (s, p) => ['same', 'generated'].includes(phaseRelation(s.phase, p));
const levelTone = (b) => (b.level >= 4 ? 'strong' : b.level >= 2 ? 'middle' : 'weak');

// ---- 20-stars.sql -----------------------------------------------------------------------------
{
  const people = STARS.map((s) => ({
    sStarName: s.name,
    sSummary: `${s.dipper ? `${s.dipper}，` : ''}${KIND_WORDS[s.kind]}，五行属${yinYangPhase(s)}，化气为${s.qi}`,
    sFeature: `${s.nature}，带有${s.role}的气质`,
    sAstronomyName: s.sky,
    sGoodMean: `${s.nature}；利于${s.work}`,
    sBadMean: `${s.weak}`,
    sStory: `${s.legend}。斗数把它看作${s.role}型的星，化气为${s.qi}。`,
    sPeople: `${s.role}型人物`,
  }));
  for (const t of TRANSFORMS) {
    people.push({
      sStarName: t.name,
      sSummary: `四化之一，五行属${t.yang ? '阳' : '阴'}${t.phase}，${t.gist}`,
      sFeature: `逢${t.name}时${t.effect}`,
      sAstronomyName: '虚星，不对应实际星体',
      sGoodMean: t.good ? `${t.effect}` : '促使人反省，专注于真正在乎的事',
      sBadMean: t.good ? '过于依赖它时，容易因得意而疏忽' : `${t.effect}`,
      sStory: '四化由出生年（或流年）的天干决定，同一颗星在不同的年份化出不同的气。',
      sPeople: t.good ? `得${t.name}之助的人` : `受${t.name}牵制的人`,
    });
  }
  const peopleColumns = ['sStarName', 'sSummary', 'sFeature', 'sAstronomyName', 'sGoodMean', 'sBadMean', 'sStory', 'sPeople'];
  const patterns = PATTERNS.map((p, i) => ({
    code: i + 1, sName: p.name, sJiXiong: p.verdict,
    sResult: `${p.condition}，称为${p.name}。${p.meaning}。${
      p.verdict === '吉' ? '格局成立时宜把握机遇、积极进取。' : p.verdict === '凶' ? '遇此格局宜谨慎行事、稳中求进，方可化险为夷。'
        : '此格局吉凶参半，成败在于自身的努力。'}`,
  }));
  write('20-stars.sql', 'Star profiles and chart patterns.',
    insertRows('zwPeople', peopleColumns, people, peopleColumns) +
    insertRows('resultGeJuExplain', ['code', 'sName', 'sResult', 'sJiXiong'], patterns, ['sName', 'sResult', 'sJiXiong']));
}

// ---- 30-chart.sql -----------------------------------------------------------------------------
const RESULT_COLUMNS = ['code', 'sResult', 'sPalaceJx', 'sSamePalaceStar', 'sOppPalaceStar', 'sJoinStar', 'sFoldStar',
  'sFourVary', 'sStarState', 'sSex', 'sPalaceDz', 'sBirthdayTg', 'sBornMonth', 'sCondition', 'sIsGood', 'iStarInfo',
  'sAlone', 'iSort'];
const resultRow = withDefaults(RESULT_COLUMNS, ['iStarInfo', 'iSort']);
const RESULT_TEXTS = ['sResult', 'sIsGood'];

// The flanking pairs a star-result row can name, each with its reading.
const FOLDS = [
  ['左辅|右弼', '左右逢源，一生多得助力', '吉'],
  ['文昌|文曲', '才学出众，利于考试与文职', '吉'],
  ['天魁|天钺', '贵人环绕，遇难有人相助', '吉'],
  ['擎羊|陀罗', '容易受到前后夹击，做事宜谨慎周全', '凶'],
  ['火星|铃星', '性情容易急躁，宜修身养性', '凶'],
  ['地劫|空劫', '计划容易落空，理财宜保守', '凶'],
];

// The texts of a star in the life palace.
function starAtLifeRows(s, code) {
  const sw = starWord(s.name);
  const rows = [];
  const add = (r) => rows.push(resultRow({ code, ...r, iSort: rows.length + 1 }));
  add({ iStarInfo: 3, sIsGood: verdictOf(s),
    sResult: `${sw}坐命宫，${s.dipper ? `${s.dipper}，` : ''}五行属${yinYangPhase(s)}，化气为${s.qi}。为人${s.nature}，但也${s.weak}。建议${s.advice}。` });
  for (const { b, branches } of brightnessGroups(s)) {
    const tone = levelTone(b);
    const verdict = s.kind === 'malefic' ? (tone === 'weak' ? '凶' : '平') : tone === 'strong' ? '吉' : tone === 'middle' ? '平' : '凶';
    add({ iStarInfo: 2, sPalaceDz: branches.join('|'), sIsGood: verdict, sCondition: `${s.name}在{宫位地支}宫${b.word}`,
      sResult: `${sw}在{宫位地支}宫坐命，${b.phrase}，${b.effect}。${
        tone === 'strong' ? `${s.nature}的一面更为突出。` : tone === 'middle' ? `性格中${s.nature}与${s.weak}兼而有之。` : `需要特别留意${s.weak}的倾向。`}` });
  }
  for (const { phase, branches } of phaseGroups(s)) {
    add({ iStarInfo: 2, sPalaceDz: branches.join('|'), sIsGood: relationGood(s, phase) ? verdictOf(s) : s.kind === 'malefic' ? '凶' : '平',
      sCondition: `${s.name}在{宫位地支}宫`, sResult: `${sw}坐命于{宫位地支}宫，${relationClause(s, phase)}。` });
  }
  add({ iStarInfo: 2, sSex: '男', sIsGood: verdictOf(s), sResult: `男命${sw}坐命，事业上适合${s.work}；${s.wealth}。` });
  add({ iStarInfo: 2, sSex: '女', sIsGood: verdictOf(s), sResult: `女命${sw}坐命，${s.love}，宜选择${s.suit}的伴侣。` });
  for (const t of TRANSFORMS) {
    const stems = stemsTransforming(s.name, t.name);
    if (!stems.length) continue;
    add({ iStarInfo: 2, sBirthdayTg: stems.join('|'), sIsGood: t.good ? '吉' : '凶', sCondition: `{生年天干}年生${s.name}${t.name}`,
      sResult: `{生年天干}年生人，命宫${sw}${t.name}，${t.gist}，${t.effect}。` });
  }
  if (s.kind === 'malefic') {
    add({ iStarInfo: 1, sSamePalaceStar: LUCKY, sIsGood: '平', sCondition: '同宫有{同宫星}',
      sResult: `{同宫星}与${sw}同宫，吉星制化，${sw}的凶性有所收敛，${s.nature}的一面得以发挥。` });
  } else {
    add({ iStarInfo: 1, sSamePalaceStar: LUCKY, sIsGood: '吉', sCondition: '同宫有{同宫星}',
      sResult: `{同宫星}与${sw}同宫，得吉星扶助，${s.nature}的长处更能发挥。` });
  }
  add({ iStarInfo: 1, sSamePalaceStar: MALEFIC_ONLY, sIsGood: '凶', sCondition: '同宫有{同宫星}而无吉星',
    sResult: `{同宫星}与${sw}同宫而无吉星化解，${s.weak}的一面容易被放大，宜${s.advice}。` });
  add({ iStarInfo: 1, sSamePalaceStar: '化禄|化权|化科', sIsGood: '吉', sCondition: '命宫逢{同宫星}',
    sResult: `命宫逢{同宫星}，${sw}得四化之助，机会与声望俱增。` });
  add({ iStarInfo: 1, sSamePalaceStar: '化忌', sIsGood: '凶', sCondition: '命宫逢化忌',
    sResult: `命宫逢化忌，${sw}受到牵制，做事容易反复，宜沉住气。` });
  add({ iStarInfo: 1, sOppPalaceStar: LUCKY, sIsGood: '吉', sCondition: '对宫有{对宫星}',
    sResult: `对宫{对宫星}来照，外出多遇贵人，${sw}的格局得以提升。` });
  add({ iStarInfo: 1, sOppPalaceStar: MALEFIC_ONLY, sIsGood: '凶', sCondition: '对宫有{对宫星}而无吉星',
    sResult: `对宫{对宫星}相冲，在外容易遇到阻力，宜稳扎稳打。` });
  add({ iStarInfo: 1, sJoinStar: LUCKY, sIsGood: '吉', sCondition: '三方有{加会星}',
    sResult: `三方{加会星}会照，助力多方而来，事业与人缘都有助益。` });
  add({ iStarInfo: 1, sJoinStar: MALEFIC_ONLY, sIsGood: '凶', sCondition: '三方有{加会星}而无吉星',
    sResult: `三方{加会星}会照而无吉星，人生多历练，宜以耐心化解。` });
  for (const [fold, reading, verdict] of FOLDS) {
    add({ iStarInfo: 1, sFoldStar: fold, sIsGood: verdict, sCondition: '{相夹星}夹命', sResult: `{相夹星}夹命，${reading}。` });
  }
  return rows;
}

// The texts of a star that takes a transformation in the life palace.
function fourVaryRows(s, code) {
  const sw = starWord(s.name);
  const rows = [];
  const add = (r) => rows.push(resultRow({ code, ...r, iSort: rows.length + 1 }));
  const TRANSFORM_ADVICE = { 化禄: '宜把握机会，但不可贪多', 化权: '宜善用影响力，避免专断', 化科: '宜珍惜名声，多结善缘', 化忌: '宜放下执念，凡事多留余地' };
  for (const t of TRANSFORMS) {
    const stems = stemsTransforming(s.name, t.name);
    if (!stems.length) continue;
    const verdict = t.good ? '吉' : '凶';
    // Every row of the transformation names the stems that give it, so no other year reads it.
    const sBirthdayTg = stems.join('|');
    add({ iStarInfo: 3, sFourVary: t.name, sBirthdayTg, sIsGood: verdict,
      sResult: `{生年天干}年生人，${sw}${t.name}坐命，${t.gist}。${sw}本身${s.nature}，${t.name}之后${t.effect}，在${aspectWord(s.aspect)}方面尤为明显。${TRANSFORM_ADVICE[t.name]}。` });
    for (const { b, branches } of brightnessGroups(s)) {
      const tone = levelTone(b);
      const reading = t.good
        ? (tone === 'strong' ? '化气得力，吉上加吉' : tone === 'middle' ? '化气有所助益' : '虽有化气相助，效果打了折扣')
        : (tone === 'strong' ? '星曜明亮，化忌的困扰较轻' : tone === 'middle' ? '化忌带来一些阻滞，尚可应对' : '星曜失辉又逢化忌，困扰较重，宜多加小心');
      add({ iStarInfo: 2, sFourVary: t.name, sBirthdayTg, sPalaceDz: branches.join('|'), sIsGood: t.good ? (tone === 'weak' ? '平' : '吉') : (tone === 'strong' ? '平' : '凶'),
        sCondition: `${s.name}在{宫位地支}宫${b.word}`, sResult: `${sw}${t.name}于{宫位地支}宫，星曜${b.word}，${reading}。` });
    }
    add({ iStarInfo: 1, sFourVary: t.name, sBirthdayTg, sSamePalaceStar: LUCKY, sIsGood: t.good ? '吉' : '平', sCondition: '同宫有{同宫星}',
      sResult: t.good ? `{同宫星}同宫，${sw}${t.name}更得助力，好事成双。` : `{同宫星}同宫，${t.name}的不利有吉星缓解。` });
    add({ iStarInfo: 1, sFourVary: t.name, sBirthdayTg, sSamePalaceStar: MALEFIC_ONLY, sIsGood: t.good ? '平' : '凶', sCondition: '同宫有{同宫星}而无吉星',
      sResult: t.good ? `{同宫星}同宫，${t.name}的好处容易被冲淡，得而复失，宜守成。` : `{同宫星}同宫又逢${t.name}，阻碍加重，凡事三思而后行。` });
  }
  return rows;
}

// The texts of a star in a palace.
function palaceStarRows(p, s, code) {
  const { topic } = p;
  const sw = starWord(s.name);
  const pw = palaceWord(p.name);
  const rows = [];
  const add = (r) => rows.push(resultRow({ code, ...r, iSort: rows.length + 1 }));
  add({ iStarInfo: 3, sIsGood: verdictOf(s), sResult: `${sw}坐${pw}，${p.governs}。${p.reads(s)}。建议${p.advice}。` });
  for (const { b, branches } of brightnessGroups(s)) {
    const tone = levelTone(b);
    add({ iStarInfo: 2, sPalaceDz: branches.join('|'), sIsGood: tone === 'strong' ? verdictOf(s) : tone === 'middle' ? '平' : '凶',
      sCondition: `${s.name}在{宫位地支}宫${b.word}`,
      sResult: `${sw}在{宫位地支}宫守${pw}，${b.phrase}，${topic}方面${tone === 'strong' ? '的好处更为明显' : tone === 'middle' ? '有得有失' : '需要多花心思经营'}。` });
  }
  for (const { phase, branches } of phaseGroups(s)) {
    add({ iStarInfo: 2, sPalaceDz: branches.join('|'), sIsGood: relationGood(s, phase) ? verdictOf(s) : '平',
      sCondition: `${s.name}在{宫位地支}宫`, sResult: `${sw}在{宫位地支}宫守${pw}，${relationClause(s, phase)}。` });
  }
  add({ iStarInfo: 1, sSamePalaceStar: LUCKY, sIsGood: '吉', sCondition: '同宫有{同宫星}',
    sResult: `{同宫星}同在${pw}，${topic}方面多得助力。` });
  add({ iStarInfo: 1, sSamePalaceStar: MALEFIC_ONLY, sIsGood: '凶', sCondition: '同宫有{同宫星}而无吉星',
    sResult: `{同宫星}同在${pw}而无吉星化解，${topic}方面容易起波折，宜谨慎。` });
  add({ iStarInfo: 1, sSamePalaceStar: '化禄', sIsGood: '吉', sCondition: `${pw}逢化禄`, sResult: `${pw}逢化禄，${topic}方面多有收获。` });
  add({ iStarInfo: 1, sSamePalaceStar: '化忌', sIsGood: '凶', sCondition: `${pw}逢化忌`, sResult: `${pw}逢化忌，${topic}方面容易有牵挂和阻滞。` });
  return rows;
}

{
  const atLife = [];
  const atLifes = [];
  STARS.forEach((s, i) => {
    atLife.push({ code: i + 1, sStarName: s.name });
    atLifes.push(...starAtLifeRows(s, i + 1));
  });
  const fourVary = [];
  const fourVarys = [];
  STARS.forEach((s, i) => {
    const rows = fourVaryRows(s, i + 1);
    if (!rows.length) return;
    fourVary.push({ code: i + 1, sStarName: s.name });
    fourVarys.push(...rows);
  });
  const palaceStar = [];
  const palaceStars = [];
  for (const p of PALACES) {
    for (const s of STARS) {
      const code = palaceStar.length + 1;
      palaceStar.push({ code, sStarName: s.name, sPalaceName: p.name });
      palaceStars.push(...palaceStarRows(p, s, code));
    }
  }
  const palaceDz = [];
  const palaceDzs = [];
  for (const p of PALACES) {
    for (const b of BRANCHES) {
      const f = branchFacts(b);
      const code = palaceDz.length + 1;
      const nature = PHASE_NATURE[f.phase];
      palaceDz.push({ code, sPalaceName: p.name, sPalaceDz: b });
      palaceDzs.push({ code, sResult: `${palaceWord(p.name)}在${b}：${b}属${f.yang ? '阳' : '阴'}${f.phase}，生肖为${f.animal}，时令为${f.season}，方位${f.direction}。` +
        `${p.governs}；宫位属${f.phase}，${nature.good}的特质会在${p.topic}方面表现出来，也要防${nature.risk}。建议${p.advice}。` });
    }
  }
  write('30-chart.sql', 'A star in the life palace, with a transformation, in each palace; the palaces in each branch.',
    insertRows('resultStarAtLife', ['code', 'sStarName'], atLife, ['sStarName']) +
    insertRows('resultStarAtLifes', RESULT_COLUMNS, atLifes, RESULT_TEXTS) +
    insertRows('resultFourVaryAtPalace', ['code', 'sStarName'], fourVary, ['sStarName']) +
    insertRows('resultFourVaryAtPalaces', RESULT_COLUMNS, fourVarys, RESULT_TEXTS) +
    insertRows('resultPalaceStar', ['code', 'sStarName', 'sPalaceName'], palaceStar, ['sStarName', 'sPalaceName']) +
    insertRows('resultPalaceStars', RESULT_COLUMNS, palaceStars, RESULT_TEXTS) +
    insertRows('resultPalaceDz', ['code', 'sPalaceName', 'sPalaceDz'], palaceDz, ['sPalaceName', 'sPalaceDz']) +
    insertRows('resultPalaceDzs', ['code', 'sResult'], palaceDzs, ['sResult']) +
    // The readings join on code and look a star up by name: indexes keep each question to a few rows.
    ['resultStarAtLifes (code)', 'resultFourVaryAtPalaces (code)', 'resultPalaceStars (code)', 'resultPalaceDzs (code)',
      'resultPalaceStar (sStarName, sPalaceName)', 'resultPalaceDz (sPalaceName, sPalaceDz)']
      .map((on) => `CREATE INDEX ${on.replace(/ \((\w+).*/, '_by_$1')} ON ${on};\n`).join(''));
}

// ---- 40-flow-year.sql -------------------------------------------------------------------------
{
  const flowYear = [];
  for (const s of STARS) {
    const sw = starWord(s.name);
    // The branches by brightness band; a star the tables leave out reads the same in every branch.
    const bands = hasBrightness(s)
      ? STATE_BANDS.map((band) => ({ band, branches: branchesWith(s, band.words) }))
        .concat([{ band: null, branches: branchesWith(s, ['']) }]).filter((g) => g.branches.length)
      : [{ band: null, branches: BRANCHES }];
    const stemGroups = TRANSFORMS.map((t) => ({ t, stems: stemsTransforming(s.name, t.name) })).filter((g) => g.stems.length);
    const taken = new Set(stemGroups.flatMap((g) => g.stems));
    const rest = [...'甲乙丙丁戊己庚辛壬癸'].filter((x) => !taken.has(x));
    if (rest.length) stemGroups.push({ t: null, stems: rest });
    for (const { band, branches } of bands) {
      for (const { t, stems } of stemGroups) {
        const tone = band ? band.tone : 'none';
        const score = (s.good === '吉' ? 1 : s.good === '凶' ? -1 : 0) + (tone === 'strong' ? 1 : tone === 'weak' ? -1 : 0) +
          (t ? (t.good ? 1 : -2) : 0);
        const bandText = { strong: `星曜明亮，${s.nature}的一面得以发挥；`, middle: '星曜平和，机遇与挑战并存；',
          weak: `星曜失辉，需防${s.weak}带来的麻烦；`, none: '' }[tone];
        const transText = t ? `流年天干使${s.name}${t.name}，${t.effect}。` : `本年${s.name}不逢四化，运势以平稳为主。`;
        flowYear.push({ sStarName: s.name, sPalaceDz: branches.join('|'), sFlowYearTg: stems.join('|'),
          sResult: `流年命宫逢${sw}，这一年在${aspectWord(s.aspect)}方面较为突出。${bandText}${transText}建议${s.advice}。`,
          sJixiong: score >= 1 ? '吉' : score <= -1 ? '凶' : '平', sLeiXing: s.aspect });
      }
    }
  }
  const flowYearB = FLOW_STARS.map((f) => ({
    sTitle: f.title, sJiXiong: f.good ? '吉' : '凶', sLeiXing: f.aspect,
    sExPlain: `流年逢${f.name}，${f.gist}。在${aspectWord(f.aspect)}方面${f.good ? '会有所改善' : '容易受到影响'}，${
      f.good ? ASPECTS[f.aspect].good : ASPECTS[f.aspect].bad}。`,
  }));
  write('40-flow-year.sql', 'The flowing-year texts of the stars and of the flowing stars.',
    insertRows('resultFlowYear', ['sStarName', 'sPalaceDz', 'sFlowYearTg', 'sResult', 'sJixiong', 'sLeiXing'], flowYear,
      ['sStarName', 'sPalaceDz', 'sFlowYearTg', 'sResult', 'sJixiong', 'sLeiXing']) +
    insertRows('resultFlowYearB', ['sTitle', 'sExPlain', 'sJiXiong', 'sLeiXing'], flowYearB, ['sTitle', 'sExPlain', 'sJiXiong', 'sLeiXing']));
}

// ---- 50-love.sql ------------------------------------------------------------------------------
{
  const LOVE_COLUMNS = ['code', 'sExplain', 'sNewExplain', 'sSamePalaceStar', 'sOppPalaceStar', 'sJoinStar', 'sJiaStar',
    'sMingGongStar', 'sStarState', 'sSex', 'sBirthdayTg', 'sType'];
  const loveRow = withDefaults(LOVE_COLUMNS, []);
  const inFqg = [];
  const inFqgs = [];
  for (const s of STARS) {
    const sw = starWord(s.name);
    const code = inFqg.length + 1;
    inFqg.push({ code, sStarName: s.name, sPalaceDz: '' });
    const add = (r) => inFqgs.push(loveRow({ code, ...r }));
    const both = (type, lead, text, r = {}) => add({ sType: type, sExplain: `${lead}${text}`, sNewExplain: text, ...r });
    both('外表气质', `${sw}在夫妻宫，`, `配偶多${s.mate}。`);
    both('能力', `${sw}坐夫妻宫，`, `配偶${s.nature}，处事有自己的一套。`);
    both('行业', `${sw}坐夫妻宫，`, `配偶适合从事${s.work}。`);
    both('总结', `${sw}坐夫妻宫，`, `${s.love}。`);
    both('建议', `${sw}坐夫妻宫，`, `宜选择${s.suit}的伴侣，感情需要用心经营。`);
    both('外表气质', '男命', `${sw}坐夫妻宫，妻子多${s.mate}。`, { sSex: '男' });
    both('外表气质', '女命', `${sw}坐夫妻宫，丈夫多${s.mate}。`, { sSex: '女' });
    both('发展', `${sw}在夫妻宫得吉星同宫，`, '婚姻多得亲友助力，感情发展顺利。', { sSamePalaceStar: LUCKY });
    both('问题', `${sw}在夫妻宫遇煞星同宫，`, '感情中容易起争执，宜多包容。', { sSamePalaceStar: MALEFIC_ONLY });
    both('发展', '夫妻宫逢化禄，', '配偶能带来助力与福气。', { sSamePalaceStar: '化禄' });
    both('问题', '夫妻宫逢化忌，', '感情中容易有心结，宜坦诚沟通。', { sSamePalaceStar: '化忌' });
    both('问题', '夫妻宫被擎羊、陀罗所夹，', '婚姻容易受外力干扰，宜同心应对。', { sJiaStar: '擎羊|陀罗' });
    both('问题', '夫妻宫对宫有煞星相冲，', '夫妻容易聚少离多或意见分歧，宜多沟通。', { sOppPalaceStar: MALEFIC_ONLY });
    if (!hasBrightness(s)) continue;
    for (const band of STATE_BANDS) {
      const branches = branchesWith(s, band.words);
      if (!branches.length) continue;
      const bandCode = inFqg.length + 1;
      inFqg.push({ code: bandCode, sStarName: s.name, sPalaceDz: branches.join('|') });
      const text = { strong: '感情基础稳固，婚后生活渐入佳境。', middle: '感情平稳，需要双方共同经营。',
        weak: '感情容易起伏，宜晚婚或多给彼此空间。' }[band.tone];
      inFqgs.push(loveRow({ code: bandCode, sType: '发展', sExplain: `${sw}在夫妻宫居${band.words.join('、')}之地，${text}`, sNewExplain: text }));
    }
  }
  const SUIT_COLUMNS = ['sStarName', 'sExplain', 'sSamePalaceStar', 'sMingGongStar', 'sStarState', 'sSex'];
  const suitRow = withDefaults(SUIT_COLUMNS, []);
  const suit = STARS.flatMap((s) => {
    const sw = starWord(s.name);
    return [
      { sExplain: `${sw}坐夫妻宫的人，宜找${s.suit}的伴侣。` },
      { sSex: '男', sExplain: `男命${sw}坐夫妻宫，宜找${s.suit}的女性。` },
      { sSex: '女', sExplain: `女命${sw}坐夫妻宫，宜找${s.suit}的男性。` },
      { sSamePalaceStar: MALEFIC_ONLY, sExplain: '夫妻宫有煞星同宫，宜找性情温和、懂得退让的伴侣。' },
      { sStarState: '不|陷', sExplain: `${sw}在夫妻宫失辉，宜晚婚，找成熟稳重的伴侣。` },
    ].map((r) => suitRow({ sStarName: s.name, ...r }));
  });
  // Romance: the romance stars of the program's vocabulary read high, the rest by the star.
  const ROMANCE = {
    贪狼: '为第一桃花星', 廉贞: '为次桃花星', 红鸾: '主婚恋喜事', 天喜: '主喜庆与添丁', 喜神: '主喜庆', 凤阁: '主文雅与仪表',
    天姚: '主风流多情', 咸池: '主桃色与情欲', 沐浴: '主浪漫与情欲', 天钺: '主异性贵人', 文昌: '主文雅，带文艺气息的桃花',
  };
  const MIDDLE = new Set(['文曲', '右弼', '左辅', '太阴', '天同', '天相', '天机', '巨门', '破军', '太阳', '天魁']);
  const taoHua = [];
  for (const s of STARS) {
    const text = ROMANCE[s.name] ? `命宫有${s.name}，${ROMANCE[s.name]}，桃花旺盛，异性缘佳，宜专一以免感情纠纷。`
      : MIDDLE.has(s.name) ? `命宫有${s.name}，${s.love}，异性缘尚可，感情随缘而来。`
        : `命宫有${s.name}，${s.love}，桃花平淡，感情重在细水长流。`;
    taoHua.push({ sMingGongStar: s.name, sTaoHuaExplain: text });
  }
  for (const [name, gist] of Object.entries(ROMANCE)) {
    if (!STARS.some((s) => s.name === name)) {
      taoHua.push({ sMingGongStar: name, sTaoHuaExplain: `命宫有${name}，${gist}，桃花旺盛，异性缘佳，宜专一以免感情纠纷。` });
    }
  }
  const taoHuaGeJu = LOVE_PATTERNS.map((p) => ({ sGeJuName: p.name, sGeJuExplain: `${p.condition}，称为${p.name}。${p.meaning}。` }));
  const POWER = { 庙: 90, 旺: 80, 得: 70, 利: 60, 平: 50, 不: 40, 陷: 30 };
  const suggest = STARS.map((s) => {
    const sw = starWord(s.name);
    return {
      sStarName: s.name,
      sSummary: `${sw}五行属${yinYangPhase(s)}，化气为${s.qi}，${s.love}。`,
      sLoveExp: `${s.love}，恋爱中显得${s.nature}。`,
      sSuggestion: `${s.advice}；感情上宜找${s.suit}的伴侣。`,
      sMateExp: `配偶多${s.mate}。`,
      sStarStateMWExp: `${sw}庙旺平和时，感情稳定，${s.nature}的一面让对方安心。`,
      sStarStateRXExp: `${sw}落陷或失辉时，需防${s.weak}影响感情，宜多体谅对方。`,
    };
  });
  const power = STARS.flatMap((s) => BRIGHTNESS_WORDS.map((w) => ({ sStarName: s.name, sStarStatus: w, sPowerValue: String(POWER[w]) })));
  const MARRIAGE = [
    ['上等', '夫妻情投意合，彼此扶持，家庭美满', '两人性情相合，互为助力，是难得的良缘'],
    ['中上', '感情融洽，偶有小摩擦也容易化解', '两人大体相合，多沟通便能和睦长久'],
    ['中等', '婚姻平稳，需要双方用心经营', '两人有合有不合，包容是相处之道'],
    ['中下', '彼此个性差异较大，容易有争执', '两人需要多磨合，遇事冷静商量'],
    ['下等', '感情起伏较多，婚姻需要格外经营', '两人相处挑战较多，宜多给彼此空间，慎重决定'],
  ];
  const marry = MARRIAGE.map(([grade, quality, heHun], i) => ({ iCode: i + 1,
    sMarryQualityExp: `婚姻品质属${grade}：${quality}。`, sHeHunExp: `合婚结果为${grade}：${heHun}。` }));
  write('50-love.sql', 'Love and marriage texts.',
    insertRows('zwLoveStarInFQG', ['code', 'sStarName', 'sPalaceDz'], inFqg, ['sStarName']) +
    insertRows('zwLoveStarInFQGs', LOVE_COLUMNS, inFqgs, ['sExplain', 'sNewExplain', 'sType']) +
    insertRows('zwLoveStarSuitInFQG', SUIT_COLUMNS, suit, ['sStarName', 'sExplain']) +
    insertRows('zwLoveTaoHuaValueExp', ['sMingGongStar', 'sTaoHuaExplain'], taoHua, ['sMingGongStar', 'sTaoHuaExplain']) +
    insertRows('zwLoveTaoHuaGeJu', ['sGeJuName', 'sGeJuExplain'], taoHuaGeJu, ['sGeJuName', 'sGeJuExplain']) +
    insertRows('zwLoveStarSuggest', ['sStarName', 'sSummary', 'sLoveExp', 'sSuggestion', 'sMateExp', 'sStarStateMWExp', 'sStarStateRXExp'],
      suggest, ['sStarName', 'sSummary', 'sLoveExp', 'sSuggestion', 'sMateExp', 'sStarStateMWExp', 'sStarStateRXExp']) +
    insertRows('zwLoveStarPowerValue', ['sStarName', 'sStarStatus', 'sPowerValue'], power, ['sStarName', 'sStarStatus', 'sPowerValue']) +
    insertRows('zwLoveMarryExp', ['iCode', 'sMarryQualityExp', 'sHeHunExp'], marry, ['sMarryQualityExp', 'sHeHunExp']) +
    'CREATE INDEX zwLoveStarInFQGs_by_code ON zwLoveStarInFQGs (code);\n');
}

// ---- 60-work.sql ------------------------------------------------------------------------------
{
  const work = STARS.map((s, i) => ({ sStarName: s.name, iCode: i + 1,
    sJianYi: `${starWord(s.name)}坐守事业宫，宜从事${s.work}。`,
    sZongPing: `${starWord(s.name)}化气为${s.qi}，做事${s.nature}，在${s.work}方面容易有所成就。` }));
  const BAND_WORK = {
    strong: ['星曜明亮，可以独当一面，宜积极进取。', '事业发展顺利，有望成为骨干。'],
    middle: ['星力平和，宜在团队中发挥所长，稳步上升。', '事业有起有落，贵在坚持。'],
    weak: ['星力偏弱，宜先打好基础，不急于求成。', '事业多经磨炼，大器晚成。'],
  };
  const works = STARS.flatMap((s, i) => STATE_BANDS.map((band) => ({ iCode: i + 1, sStarState: band.words.join('|'),
    sJyAdd: BAND_WORK[band.tone][0], sZpAdd: BAND_WORK[band.tone][1] })));
  const BAND_WEALTH = { strong: '财运亨通，可适度投资。', middle: '财运平稳，宜稳健理财。', weak: '财运起伏，宜保守守财，避免投机。' };
  const wealth = STARS.flatMap((s) => STATE_BANDS.map((band) => ({ sStarName: s.name, sStarState: band.words.join('|'),
    sResult: `${starWord(s.name)}居${band.words.join('、')}，${s.wealth}，${BAND_WEALTH[band.tone]}` })));
  write('60-work.sql', 'Career and wealth texts.',
    insertRows('zwWorkResult', ['sStarName', 'iCode', 'sJianYi', 'sZongPing'], work, ['sStarName', 'sJianYi', 'sZongPing']) +
    insertRows('zwWorkResults', ['iCode', 'sStarState', 'sJyAdd', 'sZpAdd'], works, ['sStarState', 'sJyAdd', 'sZpAdd']) +
    insertRows('zwCaiFuResult', ['sStarName', 'sStarState', 'sResult'], wealth, ['sStarName', 'sStarState', 'sResult']));
}

// A brightness word outside the tables would make a row no chart can reach.
for (const s of STARS) for (let b = 0; b < 12; ++b) {
  const w = brightnessAt(s, b);
  if (w && !brightnessOf(w)) throw new Error(`${s.name}: unknown brightness ${w}`);
  if (w && !bandOf(w)) throw new Error(`${s.name}: brightness ${w} in no band`);
}
console.log(`${DB}: ${written} characters of SQL in ${Date.now() - started} ms`);
