"""The provinces, their prefecture-level places and the counties of each, with names and
coordinates, built from the division data (sources.py).

Which divisions: every province-level, prefecture-level and county-level division of the data,
except the statistical areas that are no administrative divisions (development zones, new areas
and parks, whose codes end in 71 to 79, and the one administrative committee, 大柴旦).
- A municipality (北京, 天津, 上海, 重庆) is one prefecture-level place named as the municipality,
  its districts and counties the counties under it.
- A county-level division governed by its province directly (济源, 仙桃, 五指山, 石河子, ...) is a
  prefecture-level place of its own, without counties.
- A prefecture-level city without counties (东莞, 中山, 儋州, 嘉峪关) is a place without counties;
  the data list it once more as its own county, which is not a county of it.
"""
from dataclasses import dataclass, field

import naming

MUNICIPAL_PARTS = ("市辖区", "县")
DIRECT_PARTS = ("省直辖县级行政区划", "自治区直辖县级行政区划")

# Prefectures whose seat is not the county seat_of would take: the seat's county code.
SEATS = {
    "140200": "140213",  # 大同: 平城区
    "150200": "150203",  # 包头: 昆都仑区
    "150600": "150603",  # 鄂尔多斯: 康巴什区
    "152500": "152502",  # 锡林郭勒盟: 锡林浩特市
    "232700": "232761",  # 大兴安岭地区: 加格达奇区
    "320500": "320508",  # 苏州: 姑苏区
    "320600": "320613",  # 南通: 崇川区
    "320700": "320706",  # 连云港: 海州区
    "320800": "320812",  # 淮安: 清江浦区
    "340600": "340603",  # 淮北: 相山区
    "370300": "370303",  # 淄博: 张店区
    "370400": "370403",  # 枣庄: 薛城区
    "410600": "410611",  # 鹤壁: 淇滨区
    "420700": "420704",  # 鄂州: 鄂城区
    "431100": "431103",  # 永州: 冷水滩区
    "440300": "440304",  # 深圳: 福田区
    "460200": "460203",  # 三亚: 吉阳区
    "500000": "500103",  # 重庆: 渝中区
    "532500": "532503",  # 红河: 蒙自市
    "533100": "533103",  # 德宏: 芒市
    "542500": "542523",  # 阿里地区: 噶尔县
    "632200": "632223",  # 海北: 海晏县
    "632800": "632802",  # 海西: 德令哈市
    "650200": "650203",  # 克拉玛依: 克拉玛依区
}


# Counties renamed or merged since the maps were drawn, under a name of another place: the code
# of the county of the maps whose seat they kept.
RENAMED = {
    "130502": "130502",  # 襄都区, before 桥东区
    "130503": "130503",  # 信都区, before 桥西区
    "140213": "140202",  # 平城区, before 城区
    "140214": "140211",  # 云冈区, before 南郊区
    "140215": "140227",  # 云州区, before 大同县
    "140403": "140402",  # 潞州区, before 城区
    "140404": "140421",  # 上党区, before 长治县
    "230717": "230702",  # 伊美区, before 伊春区
    "230718": "230706",  # 乌翠区, before 翠峦区
    "230724": "230710",  # 丰林县, before 五营区
    "230725": "230713",  # 大箐山县, before 带岭区
    "230751": "230709",  # 金林区, before 金山屯区
    "232761": "232701",  # 加格达奇区, drawn under a code that is 漠河市's now
    "340210": "340221",  # 湾沚区, before 芜湖县
    "360404": "360421",  # 柴桑区, before 九江县
    "361104": "361121",  # 广信区, before 上饶县
    "370116": "371202",  # 莱芜区, before 莱城区
    "430212": "430221",  # 渌口区, before 株洲县
    "511504": "511521",  # 叙州区, before 宜宾县
    "540602": "542421",  # 色尼区, before 那曲县
}

# Seats of places the maps do not draw: (longitude, latitude).
POINTS = {
    "632803": (90.86, 38.25),  # 茫崖市: 花土沟镇
}

# Cities under 新疆 itself that the maps do not draw: the county of the headquarters of the corps
# division that governs each.
NEAR = {
    "659010": "654003",  # 胡杨河市: the seventh division, 奎屯市
    "659011": "650502",  # 新星市: the thirteenth division, 哈密 伊州区
    "659012": "654221",  # 白杨市: the ninth division, 额敏县
}


def is_statistical_area(county):
    return 71 <= int(county["code"][4:6]) <= 79 or county["name"].endswith("委员会")


@dataclass
class Place:
    code: str          # six-digit division code
    official: str      # the division's own name
    name: str = ""     # the name the program shows
    longitude: float = 0.0
    latitude: float = 0.0
    located: str = ""  # how the coordinates were found


@dataclass
class Prefecture(Place):
    direct: bool = False  # a county-level division under its province
    counties: list = field(default_factory=list)


@dataclass
class Province:
    code: int
    official: str
    name: str
    prefectures: list = field(default_factory=list)


def build(provinces, cities, areas):
    """[Province] in division-code order, names given, no coordinates yet; also the statistical
    areas that were left out."""
    result = {}
    for p in provinces:
        result[p["code"]] = Province(int(p["code"]), p["name"], naming.province_name(p["name"]))
    by_city = {}
    for c in cities:
        province = result[c["provinceCode"]]
        if c["name"] in MUNICIPAL_PARTS:
            code = c["provinceCode"] + "0000"
            if not province.prefectures:
                province.prefectures.append(Prefecture(code, province.official, province.name))
            by_city[c["code"]] = province.prefectures[0]
        elif c["name"] in DIRECT_PARTS:
            by_city[c["code"]] = None
        else:
            prefecture = Prefecture(c["code"] + "00", c["name"], naming.prefecture_name(c["name"]))
            province.prefectures.append(prefecture)
            by_city[c["code"]] = prefecture
    left_out = []
    for a in areas:
        if is_statistical_area(a):
            left_out.append(a)
            continue
        prefecture = by_city[a["cityCode"]]
        if a["code"].endswith("00") or (prefecture and a["name"] == prefecture.official):
            continue  # the prefecture listed as its own county
        if prefecture is None:
            result[a["provinceCode"]].prefectures.append(Prefecture(a["code"], a["name"], direct=True))
        else:
            prefecture.counties.append(Place(a["code"], a["name"]))
    ordered = [result[code] for code in sorted(result)]
    for province in ordered:
        province.prefectures.sort(key=lambda p: p.code)
        for prefecture in province.prefectures:
            prefecture.counties.sort(key=lambda c: c.code)
    name_places(ordered)
    return ordered, left_out


def name_places(provinces):
    """Gives every place its name; the names of the prefecture-level places and counties are all
    different from each other (the weather places are found by name alone)."""
    prefectures = [p for province in provinces for p in province.prefectures]
    counties = [c for p in prefectures for c in p.counties]
    for p in prefectures:
        if p.direct:
            p.name = naming.county_name(p.official)
    taken = {}
    for place in prefectures:
        if place.name:
            taken[place.name] = taken.get(place.name, 0) + 1
    for c in counties:
        c.name = naming.county_name(c.official)
        taken[c.name] = taken.get(c.name, 0) + 1
    # County-level cities drop 市 where that names nothing else (the stems taken among themselves).
    stems = {}
    for place in counties + [p for p in prefectures if p.direct]:
        stem = naming.city_stem(place.official)
        if stem:
            stems[stem] = stems.get(stem, 0) + 1
    for place in counties + [p for p in prefectures if p.direct]:
        stem = naming.city_stem(place.official)
        if stem and stems[stem] == 1 and stem not in taken:
            taken[place.name] -= 1
            place.name = stem
            taken[stem] = 1
    # Counties of one name in several prefectures are told apart by their prefecture's name.
    parent = {c.code: p for p in prefectures for c in p.counties}
    for c in counties:
        if taken[c.name] > 1:
            c.name = parent[c.code].name + c.name
    seen = {}
    for place in prefectures + counties:
        if place.name in seen:
            raise SystemExit(f"two places named {place.name}: {seen[place.name]} and {place.code}")
        seen[place.name] = place.code


def _compatible(a, b):
    sa, sb = naming.place_stem(a), naming.place_stem(b)
    return sa.startswith(sb) or sb.startswith(sa)


def locate(provinces, points):
    """Gives every place its coordinates (points: sources.read_county_points).

    A county takes the point of its map, found in this order: by its code (under a name of the
    same place); under its older code in RENAMED; under an older code of its prefecture, now
    unused, for a name of the same place (滦县 -> 滦州市); among the counties drawn without a code,
    by its name; under an older code elsewhere in its province for its very name or, failing that,
    for the same place name (a county moved to a prefecture of a new code: 那曲地区 5424 -> 那曲市
    5406; 梁平县 -> 梁平区), where that name is one place's only. Failing all, the point in POINTS or,
    for a place under its province, the point of the division named in NEAR.
    A prefecture-level place takes its own point where the maps draw it as one piece (东莞, 三沙),
    else its seat's (seat_of). A county still without a point takes its prefecture's.
    Returns the places that have no point of their own, as (province or prefecture, place)."""
    by_code, without_code = points
    current = {c.code: c for province in provinces for p in province.prefectures for c in [p] + p.counties}
    older = {}  # map points under codes that name another division now, or none
    for code, features in by_code.items():
        for name, lon, lat, how in features:
            if code not in current or not _compatible(name, current[code].official):
                older.setdefault(code[:2], []).append((code, name, lon, lat, how))
    named = {}
    for name, lon, lat, how in without_code:
        named.setdefault(name, []).append((lon, lat, how))

    def point_of(place):
        own = [(place.code, *f) for f in by_code.get(place.code, []) if _compatible(f[0], place.official)]
        province = sorted(older.get(place.code[:2], []))
        stem = naming.place_stem(place.official)
        searches = [
            (own, "its own code"),
            ([f for f in province if f[0] == RENAMED.get(place.code)], "its older code"),
            ([f for f in province if f[0][:4] == place.code[:4] and _compatible(f[1], place.official)],
             "an older code of its prefecture"),
            ([("", place.official, *f) for f in named.get(place.official, [])], "drawn without a code"),
            ([f for f in province if f[1] == place.official], "an older code of its province"),
            ([f for f in province if naming.place_stem(f[1]) == stem], "an older code of its province"),
        ]
        for index, (found, what) in enumerate(searches):
            # Beyond the county's own prefecture a name must point at one place only.
            if found and (index < 3 or len(found) == 1):
                code, name, lon, lat, how = found[0]
                return lon, lat, " ".join(filter(None, (how, "of", code, name))) + ", " + what
        return None

    counties = [c for province in provinces for p in province.prefectures for c in ([p] if p.direct else p.counties)]
    for place in counties:
        found = point_of(place)
        if found:
            place.longitude, place.latitude, place.located = found
        elif place.code in POINTS:
            place.longitude, place.latitude = POINTS[place.code]
            place.located = "its seat's point as written in POINTS"

    unlocated = []
    for province in provinces:
        for prefecture in province.prefectures:
            if prefecture.direct:
                if not prefecture.located:
                    stand_in = current[NEAR[prefecture.code]]
                    prefecture.longitude, prefecture.latitude = stand_in.longitude, stand_in.latitude
                    prefecture.located = f"the point of {stand_in.code} {stand_in.official} (NEAR)"
                    unlocated.append((province, prefecture))
                continue
            if prefecture.code in by_code:
                name, lon, lat, how = by_code[prefecture.code][0]
                prefecture.longitude, prefecture.latitude = lon, lat
                prefecture.located = f"{how} of {prefecture.code} {name}"
            else:
                seat = seat_of(prefecture)
                prefecture.longitude, prefecture.latitude = seat.longitude, seat.latitude
                prefecture.located = f"seat {seat.code} {seat.official}"
            for county in prefecture.counties:
                if not county.located:
                    county.longitude, county.latitude = prefecture.longitude, prefecture.latitude
                    county.located = f"its prefecture's point ({prefecture.located})"
                    unlocated.append((prefecture, county))
    return unlocated


def seat_of(prefecture):
    """The county whose point stands for the prefecture: the one named in SEATS, else the first
    district by code (a city's old town is mostly its first district), else the first county-level
    city (the seat of a 地区, 州 or 盟 is mostly its first city), else the first county."""
    if prefecture.code in SEATS:
        return next(c for c in prefecture.counties if c.code == SEATS[prefecture.code])
    located = [c for c in prefecture.counties if c.located]
    for kind in ("区", "市", ""):
        for county in located:
            if county.official.endswith(kind):
                return county
    raise SystemExit(f"{prefecture.official}: no county has a point")
