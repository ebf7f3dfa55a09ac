// The day almanac's facts as both result-database generators write them: the month stem-branch
// name of a branch (the library's lists depend on the branch alone) and the library's term lists
// in the program's spelling ("余事勿取" for the library's "馀事勿取"; "无" for no term at all).
import pkg from 'lunar-javascript';

const { LunarUtil } = pkg;
export const BRANCHES = [...'子丑寅卯辰巳午未申酉戌亥'];
export const JIA_ZI = LunarUtil.JIA_ZI;
const NOTHING = new Set(['无']);

export const monthGanZhi = (b) => JIA_ZI.find((gz) => gz[1] === BRANCHES[b]);
export const terms = (list) => list.map((t) => (t === '馀事勿取' ? '余事勿取' : t)).filter((t) => !NOTHING.has(t));
export const sql = (text) => `'${String(text).replaceAll("'", "''")}'`;
export const values = (rows) => rows.map((r) => `(${r.join(', ')})`).join(',\n') + ';\n';

// The fetus-god position, the lucky and the unlucky spirits, and the suitable and avoided
// activities of a day, by month branch b and day stem-branch name.
export const dayFacts = (b, dayGz) => {
  const month = monthGanZhi(b);
  return {
    fetus: LunarUtil.POSITION_TAI_DAY[LunarUtil.getJiaZiIndex(dayGz)],
    jiShen: terms(LunarUtil.getDayJiShen(b, dayGz)),
    xiongSha: terms(LunarUtil.getDayXiongSha(b, dayGz)),
    yi: terms(LunarUtil.getDayYi(month, dayGz)),
    ji: terms(LunarUtil.getDayJi(month, dayGz)),
  };
};
