// The traditional verdicts of the 81 numbers of name study (八十一数理), written down from the
// published table: entry n-1 is the verdict of the number n. 半吉 stands for the verdicts that the
// table gives as mixed (吉带凶 or 凶带吉). The same table, in the program's wording, serves the
// telephone-number reading.
const TABLE =
  '吉凶吉凶吉吉吉吉凶凶' + // 1..10
  '吉凶吉凶吉吉吉吉凶凶' + // 11..20
  '吉凶吉吉吉半半凶吉半' + // 21..30
  '吉吉吉凶吉凶吉半吉半' + // 31..40
  '吉半半凶吉凶吉吉凶半' + // 41..50
  '半吉半凶半凶半半凶凶' + // 51..60
  '半凶吉凶吉凶吉吉凶凶' + // 61..70
  '半凶吉凶半凶半半凶半' + // 71..80
  '吉'; // 81

export const NUMBER_VERDICTS = [...TABLE].map((v) => (v === '半' ? '半吉' : v));
if (NUMBER_VERDICTS.length !== 81) throw new Error('the 81 verdicts are not 81');

// The verdict of any stroke number: past 81 the numbers start again from 2 (82 is read as 2).
export const numberVerdict = (n) => NUMBER_VERDICTS[n <= 81 ? n - 1 : (n - 1) % 80];
