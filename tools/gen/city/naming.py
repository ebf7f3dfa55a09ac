"""The names the program shows for a division: provinces and prefectures by their short names
(北京, 江苏, 盐城, 延边), counties by their full names (玄武区, 沛县), except where a shorter name is
the usual one or the full one would not fit the picker's list.

Rules (what the person knows the place as, and what the network address locator gives):
- a province drops 省, 市 or 自治区 with the nationality named before it (广西壮族自治区 -> 广西);
- a prefecture drops 市 or 地区, an autonomous prefecture its nationalities and 自治州
  (延边朝鲜族自治州 -> 延边); a league keeps 盟 (兴安盟);
- an autonomous county or banner keeps its place name and 县 or 旗 (双江拉祜族佤族布朗族傣族自治县 ->
  双江县); where the place name is the nationality itself (鄂伦春自治旗) the full name stays;
- a county-level city drops 市 (昆山市 -> 昆山), as the network address locator names it and as
  the lists named such cities before, unless that leaves one character or a name that another
  division already has (大理市 stays, 大理 being its prefecture);
- districts and counties keep their full names;
- names longer than the birthplace picker's field shows (six characters) take their usual short
  form (SHORT_NAMES).
"""

# The fifty-five nationalities besides the Han, as division names spell them, and 各 of 各族
# ("all nationalities", 龙胜各族自治县).
NATIONALITIES = [
    "蒙古", "回", "藏", "维吾尔", "苗", "彝", "壮", "布依", "朝鲜", "满", "侗", "瑶", "白", "土家", "哈尼",
    "哈萨克", "傣", "黎", "傈僳", "佤", "畲", "高山", "拉祜", "水", "东乡", "纳西", "景颇", "柯尔克孜",
    "土", "达斡尔", "仫佬", "羌", "布朗", "撒拉", "毛南", "仡佬", "锡伯", "阿昌", "普米", "塔吉克", "怒",
    "乌孜别克", "俄罗斯", "鄂温克", "德昂", "保安", "裕固", "京", "塔塔尔", "独龙", "鄂伦春", "赫哲",
    "门巴", "珞巴", "基诺", "各",
]
_LONGEST_FIRST = sorted(NATIONALITIES, key=len, reverse=True)

AUTONOMOUS_SUFFIXES = ("自治区", "自治州", "自治县", "自治旗")

# The usual short forms of names that do not fit the picker, and of two autonomous counties whose
# place name alone is as long.
SHORT_NAMES = {
    "科尔沁左翼中旗": "科左中旗",
    "科尔沁左翼后旗": "科左后旗",
    "科尔沁右翼前旗": "科右前旗",
    "科尔沁右翼中旗": "科右中旗",
    "察哈尔右翼前旗": "察右前旗",
    "察哈尔右翼中旗": "察右中旗",
    "察哈尔右翼后旗": "察右后旗",
    "达尔罕茂明安联合旗": "达茂旗",
    "鄂温克族自治旗": "鄂温克旗",
    "鄂伦春自治旗": "鄂伦春旗",
    "梅里斯达斡尔族区": "梅里斯区",
    "喀喇沁左翼蒙古族自治县": "喀左县",
    "前郭尔罗斯蒙古族自治县": "前郭县",
    "中沙群岛的岛礁及其海域": "中沙群岛",
}


def strip_nationalities(base):
    """The place name before the nationalities that end base: 积石山保安族东乡族撒拉族 -> 积石山.
    A one-character nationality counts only with 族 (so 西藏 keeps its 藏); a longer one also
    without it (克孜勒苏柯尔克孜 -> 克孜勒苏)."""
    stripped = True
    while stripped:
        stripped = False
        for nationality in _LONGEST_FIRST:
            for ending in (nationality + "族", nationality if len(nationality) > 1 else None):
                if ending and base.endswith(ending):
                    base = base[: -len(ending)]
                    stripped = True
                    break
            if stripped:
                break
    return base


def autonomous_parts(name):
    """(place name, kind) of an autonomous division (kind 县 or 旗 for counties, "" otherwise), or
    None for any other name. The place name is "" when the nationality is the whole name."""
    for suffix in AUTONOMOUS_SUFFIXES:
        if name.endswith(suffix):
            base = name[: -len(suffix)]
            kind = suffix[-1] if suffix in ("自治县", "自治旗") else ""
            return strip_nationalities(base), kind, base
    return None


def province_name(official):
    parts = autonomous_parts(official)
    if parts:
        place, _, base = parts
        return place if len(place) >= 2 else base  # 内蒙古 is the place and the nationality
    for suffix in ("省", "市"):
        if official.endswith(suffix):
            return official[: -len(suffix)]
    return official


def prefecture_name(official):
    parts = autonomous_parts(official)
    if parts:
        place, _, base = parts
        return place if len(place) >= 2 else base
    for suffix in ("地区", "市"):
        if official.endswith(suffix) and len(official) - len(suffix) >= 2:
            return official[: -len(suffix)]
    return official


def county_name(official):
    """The county's name before collisions are looked at (see city_stem for county-level cities)."""
    if official in SHORT_NAMES:
        return SHORT_NAMES[official]
    parts = autonomous_parts(official)
    if parts:
        place, kind, _ = parts
        return place + kind if len(place) >= 2 else official
    return official


def city_stem(official):
    """A county-level city's name without 市, or None when it has no such shorter name."""
    if official.endswith("市") and len(official) >= 3 and not autonomous_parts(official):
        return official[:-1]
    return None


def place_stem(name):
    """The place part of a division name, for telling whether two names (an old and a new one) name
    the same place: 滦县 and 滦州市 give 滦 and 滦州, 海门市 and 海门区 give 海门."""
    parts = autonomous_parts(name)
    if parts:
        return parts[0] or parts[2]
    for suffix in ("特区", "区", "县", "市", "旗", "地区", "盟"):
        if name.endswith(suffix) and len(name) > len(suffix):
            return name[: -len(suffix)]
    return name
