// The eight trigrams and the 64 hexagrams of the Book of Changes in the King Wen order, written
// down from the public tables: for each hexagram its name and its upper and lower trigram. The lines
// follow from the trigrams; the table checks itself against the rule of the King Wen order (each
// even hexagram is the odd one before it turned upside down, or, where that leaves it unchanged,
// with every line changed) and against holding each of the 64 figures once.

// Lines bottom to top, 1 for yang; the image (nature), quality, family place and phase of each.
export const TRIGRAMS = {
  乾: { lines: [1, 1, 1], image: '天', quality: '刚健', family: '父', phase: '金' },
  兑: { lines: [1, 1, 0], image: '泽', quality: '喜悦', family: '少女', phase: '金' },
  离: { lines: [1, 0, 1], image: '火', quality: '附丽光明', family: '中女', phase: '火' },
  震: { lines: [1, 0, 0], image: '雷', quality: '震动', family: '长男', phase: '木' },
  巽: { lines: [0, 1, 1], image: '风', quality: '顺入', family: '长女', phase: '木' },
  坎: { lines: [0, 1, 0], image: '水', quality: '险陷', family: '中男', phase: '水' },
  艮: { lines: [0, 0, 1], image: '山', quality: '静止', family: '少男', phase: '土' },
  坤: { lines: [0, 0, 0], image: '地', quality: '柔顺', family: '母', phase: '土' },
};

// King Wen order: name, upper trigram, lower trigram.
const TABLE = `
乾 乾乾|坤 坤坤|屯 坎震|蒙 艮坎|需 坎乾|讼 乾坎|师 坤坎|比 坎坤|小畜 巽乾|履 乾兑|泰 坤乾|否 乾坤|
同人 乾离|大有 离乾|谦 坤艮|豫 震坤|随 兑震|蛊 艮巽|临 坤兑|观 巽坤|噬嗑 离震|贲 艮离|剥 艮坤|复 坤震|
无妄 乾震|大畜 艮乾|颐 艮震|大过 兑巽|坎 坎坎|离 离离|咸 兑艮|恒 震巽|遯 乾艮|大壮 震乾|晋 离坤|明夷 坤离|
家人 巽离|睽 离兑|蹇 坎艮|解 震坎|损 艮兑|益 巽震|夬 兑乾|姤 乾巽|萃 兑坤|升 坤巽|困 兑坎|井 坎巽|
革 兑离|鼎 离巽|震 震震|艮 艮艮|渐 巽艮|归妹 震兑|丰 震离|旅 离艮|巽 巽巽|兑 兑兑|涣 巽坎|节 坎兑|
中孚 巽兑|小过 震艮|既济 坎离|未济 离坎`;

export const HEXAGRAMS = TABLE.split('|').map((entry, i) => {
  const [name, pair] = entry.trim().split(' ');
  const [upper, lower] = [...pair];
  return { code: i + 1, name, upper, lower, lines: [...TRIGRAMS[lower].lines, ...TRIGRAMS[upper].lines] };
});

// 乾为天 for a doubled trigram, otherwise upper image + lower image + name (水雷屯, 火水未济).
export const fullName = (h) =>
  h.upper === h.lower ? `${h.name}为${TRIGRAMS[h.upper].image}` : TRIGRAMS[h.upper].image + TRIGRAMS[h.lower].image + h.name;

export const byLines = (lines) => HEXAGRAMS.find((h) => h.lines.join('') === lines.join(''));

{
  if (HEXAGRAMS.length !== 64) throw new Error(`${HEXAGRAMS.length} hexagrams`);
  if (new Set(HEXAGRAMS.map((h) => h.lines.join(''))).size !== 64) throw new Error('a figure is repeated');
  for (let i = 0; i < 64; i += 2) {
    const [odd, even] = [HEXAGRAMS[i].lines, HEXAGRAMS[i + 1].lines];
    const turned = [...odd].reverse();
    const expected = turned.join('') === odd.join('') ? odd.map((l) => 1 - l) : turned;
    if (expected.join('') !== even.join('')) throw new Error(`hexagrams ${i + 1} and ${i + 2} break the order`);
  }
}
