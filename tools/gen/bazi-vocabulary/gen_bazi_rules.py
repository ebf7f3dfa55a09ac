#!/usr/bin/env python3
"""Writes readings/tables/BaziRuleTables.inc: the spirit-star rule texts and the rule matrices of the
bazi vocabulary, as C++ initialiser lists.

Rule texts (ShenShaRuleTexts), one per name of ShenShaRuleNames, in this grammar:
  (part&value) or (part&(a|b|..))   a pillar part holds the value, or one of the values;
  parts: 年干 月干 日干 时干 年支 月支 日支 时支, and 日柱 for the day's stem-branch name;
  X-Y  either;   X+Y  both;   X$Y  when X holds, the star sits where Y holds;   X,Y  further cases.
Sources of the facts: the classical spirit-star rules as commonly taught (天乙 "甲戊兼牛羊，乙己鼠猴
乡，丙丁猪鸡位，壬癸兔蛇藏，庚辛逢虎马"; the triad rules of 驿马, 咸池, 华盖, 将星, 劫煞 and 亡神;
禄, 刃, 文昌, 学堂, 国印, 金舆 by the day stem; 天德 and 月德 by the month branch; the day pillars of
魁罡, 金神, 十恶大败 and 阴差阳错; 孤辰 and 寡宿 by the year's season; 勾绞 and 元辰 counted from the
year branch). Where schools differ, one common school is written.

Rule matrices: only the first group of each is fixed; the further groups are the first group with
every branch advanced by the group number (the way branch tables of this kind run), and the
strength signs the first group turned by the group number. Nothing in the program reads them.

Run: python3 gen_bazi_rules.py   (from anywhere)
"""
import pathlib

STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
STEM_PARTS = ["年干", "月干", "日干", "时干"]
BRANCH_PARTS = ["年支", "月支", "日支", "时支"]
OUT = pathlib.Path(__file__).resolve().parents[3] / "readings" / "tables" / "BaziRuleTables.inc"


def values(vals):
    vals = list(vals)
    return vals[0] if len(vals) == 1 else "(" + "|".join(vals) + ")"


def any_of(parts, vals):
    return "-".join(f"({p}&{values(vals)})" for p in parts)


def parts_for(target):
    return STEM_PARTS if target[0] in STEMS else BRANCH_PARTS


def keyed(source_parts, cases):
    """cases: list of (keys, targets); the star sits in any pillar part holding a target."""
    return ",".join(f"{any_of(source_parts, keys)}${any_of(parts_for(targets), targets)}"
                    for keys, targets in cases)


def by_stem(table, source_parts=("年干", "日干")):
    return keyed(source_parts, [(k, t) for k, t in table])


def per_stem(targets):
    return [(s, t) for s, t in zip(STEMS, targets)]


TRIADS = ["申子辰", "寅午戌", "巳酉丑", "亥卯未"]


def by_triad(targets, source_parts=("年支", "日支")):
    return keyed(source_parts, [(tri, t) for tri, t in zip(TRIADS, targets)])


def pillars(names):
    return f"(日柱&{values(names)})"


def shifted(branch, n):
    return BRANCHES[(BRANCHES.index(branch) + n) % 12]


def from_year_branch(n):
    return keyed(["年支"], [(b, shifted(b, n)) for b in BRANCHES])


SEASONS = ["寅卯辰", "巳午未", "申酉戌", "亥子丑"]

RULES = {
    "天乙": keyed(STEM_PARTS, [("甲戊", "丑未"), ("乙己", "子申"), ("丙丁", "亥酉"), ("壬癸", "卯巳"), ("庚辛", "寅午")]),
    "咸池": by_triad(["酉", "卯", "午", "子"]),
    "太极": by_stem([("甲乙", "子午"), ("丙丁", "卯酉"), ("戊己", "辰戌丑未"), ("庚辛", "寅亥"), ("壬癸", "巳申")]),
    "天德": keyed(["月支"], list(zip("寅卯辰巳午未申酉戌亥子丑", "丁申壬辛亥甲癸寅丙乙巳庚"))),
    "月德": keyed(["月支"], [("寅午戌", "丙"), ("申子辰", "壬"), ("亥卯未", "甲"), ("巳酉丑", "庚")]),
    "福星": by_stem(per_stem("寅卯子丑申未午巳辰亥")),
    "文昌": by_stem(per_stem("巳午申酉申酉亥子寅卯"), ("日干",)),
    "国印": by_stem(per_stem("戌亥丑寅丑寅辰巳未申")),
    "学堂": by_stem(per_stem("亥午寅酉寅酉巳子申卯"), ("日干",)),
    "词馆": by_stem(per_stem("寅卯巳午巳午申酉亥子"), ("日干",)),
    "驿马": by_triad(["寅", "申", "亥", "巳"]),
    "华盖": by_triad(["辰", "戌", "丑", "未"]),
    "将星": by_triad(["子", "午", "酉", "卯"]),
    "金舆": by_stem(per_stem("辰巳未申未申戌亥丑寅"), ("日干",)),
    "金神": pillars(["乙丑", "己巳", "癸酉"]) + "-(时干&乙)+(时支&丑)-(时干&己)+(时支&巳)-(时干&癸)+(时支&酉)",
    "天医": keyed(["月支"], [(b, shifted(b, -1)) for b in BRANCHES]),
    "禄神": by_stem(per_stem("寅卯巳午巳午申酉亥子"), ("日干",)),
    "供禄": ",".join(f"(日干&{d[0]})+(日支&{d[1]})+(时干&{h[0]})+(时支&{h[1]})"
                   for d, h in [("癸亥", "癸丑"), ("癸丑", "癸亥"), ("丁巳", "丁未"), ("己未", "己巳"), ("戊辰", "戊午")]),
    "天赦": ",".join(f"(月支&{values(s)})${pillars([p])}" for s, p in zip(SEASONS, ["戊寅", "甲午", "戊申", "甲子"])),
    "天罗地网": "(年支&(戌|亥))$(日支&(戌|亥))-(时支&(戌|亥)),(年支&(辰|巳))$(日支&(辰|巳))-(时支&(辰|巳))",
    "羊刃": by_stem(per_stem("卯辰午未午未酉戌子丑"), ("日干",)),
    "劫煞": by_triad(["巳", "亥", "寅", "申"]),
    "孤辰": keyed(["年支"], list(zip(["亥子丑", "寅卯辰", "巳午未", "申酉戌"], "寅巳申亥"))),
    "寡宿": keyed(["年支"], list(zip(["亥子丑", "寅卯辰", "巳午未", "申酉戌"], "戌丑辰未"))),
    "空亡": ",".join(
        f"{pillars([STEMS[i % 10] + BRANCHES[(start + i) % 12] for i in range(10)])}$"
        f"{any_of(['年支', '月支', '时支'], shifted(BRANCHES[start], 10) + shifted(BRANCHES[start], 11))}"
        for start in (0, 10, 8, 6, 4, 2)),
    "十恶大败": pillars(["甲辰", "乙巳", "丙申", "丁亥", "戊戌", "己丑", "庚辰", "辛巳", "壬申", "癸亥"]),
    "四废": ",".join(f"(月支&{values(s)})${pillars(p)}"
                   for s, p in zip(SEASONS, [["庚申", "辛酉"], ["壬子", "癸亥"], ["甲寅", "乙卯"], ["丙午", "丁巳"]])),
    "阴差阳错": pillars(["丙子", "丁丑", "戊寅", "辛卯", "壬辰", "癸巳", "丙午", "丁未", "戊申", "辛酉", "壬戌", "癸亥"]),
    "亡神": by_triad(["亥", "巳", "申", "寅"]),
    "魁罡": pillars(["庚辰", "壬辰", "戊戌", "庚戌"]),
}
# 勾煞 and 绞煞 and 元辰 come twice: first for yang men and yin women, then for yin men and yang women.
NAMES_WITH_RULES = [
    ("天乙", RULES["天乙"]), ("咸池", None), ("太极", None), ("天德", None), ("月德", None), ("福星", None),
    ("文昌", None), ("国印", None), ("学堂", None), ("词馆", None), ("驿马", None), ("华盖", None),
    ("将星", None), ("金舆", None), ("金神", None), ("天医", None), ("禄神", None), ("供禄", None),
    ("天赦", None), ("天罗地网", None), ("羊刃", None), ("劫煞", None), ("孤辰", None), ("寡宿", None),
    ("空亡", None), ("十恶大败", None), ("四废", None), ("阴差阳错", None), ("亡神", None), ("魁罡", None),
    ("勾煞", from_year_branch(3)), ("绞煞", from_year_branch(-3)), ("绞煞", from_year_branch(3)),
    ("勾煞", from_year_branch(-3)), ("元辰", from_year_branch(7)), ("元辰", from_year_branch(5)),
    ("供禄", None),
]


def rule_texts():
    texts = [rule if rule is not None else RULES[name] for name, rule in NAMES_WITH_RULES]
    assert len(texts) == 37
    assert texts[0].startswith("(年干&(甲|戊))-(月干&(甲|戊))-(日干&(甲|戊))-(时干&(甲|戊))$")
    return texts + [""]


def advance(text, n):
    return "".join(shifted(c, n) if c in BRANCHES else c for c in text)


def matrix(first, groups):
    return [advance(t, g) for g in range(groups) for t in first]


def c_list(name, texts):
    body = "".join(f'    "{t}",\n' for t in texts)
    return f"// {name}\n#define {name}_ENTRIES \\\n" + body.rstrip(",\n").replace("\n", " \\\n") + "\n"


def main():
    rule_a = matrix(["巳申亥", "辰未", "酉辰", "亥", "丑", "亥巳申寅", "子", "丑", "戌寅", "卯寅", "午子", "未丑"], 12)
    rule_b = matrix(["戌", "巳午", "丑", "巳", "巳", "午", "酉", "寅", "辰戌丑未", "辰", "亥", "子卯"], 10)
    rule_c = matrix(["申子辰", "午未", "申酉", "丑午", "辰", "巳酉丑", "酉", "巳", "辰午"], 10)
    rule_c[37] = rule_c[46] = ""
    signs = [">", ">", "<", "<", "<", ">", ">"]
    strength = [signs[(i + g) % 7] for g in range(7) for i in range(7)]
    tables = [("SHEN_SHA_RULE_TEXTS", rule_texts()), ("RULE_MATRIX_A", rule_a), ("RULE_MATRIX_B", rule_b),
              ("RULE_MATRIX_C", rule_c), ("STRENGTH_COMPARE_SIGNS", strength)]
    for (_, texts), size in zip(tables, [38, 144, 120, 90, 49]):
        assert len(texts) == size
    out = "// Generated by tools/gen/bazi-vocabulary/gen_bazi_rules.py; do not edit.\n"
    for name, texts in tables:
        out += "\n" + "\n".join(f"{'' if i else f'#define {name} '}\"{t}\"," for i, t in enumerate(texts)).replace(",\n", ", \\\n") + "\n"
    OUT.write_text(out, encoding="utf-8")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
