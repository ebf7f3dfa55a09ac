"""The codes of the weather places: nine digits, "101", the province's number, the area's number in
its province, and the place's number in its area, each of two digits.

The weather service answers a place by its code, so the codes the program knew (known_places.py)
stay: the provinces keep their numbers, each known area keeps its number and its own place keeps 01.
An area known by the name of a place that is now a county (延吉, 景洪, 伊宁, 库尔勒, 格尔木) hands its
number to the prefecture that holds that county. Every other area takes the next free number of
its province, in division-code order, its own place 01; the counties of an area take 02 onwards,
in division-code order. No code is taken from anywhere else.
"""
from dataclasses import dataclass, field

import known_places


@dataclass
class WeatherPlace:
    code: str
    name: str
    division: str  # six-digit division code, "" outside the mainland


@dataclass
class WeatherArea(WeatherPlace):
    places: list = field(default_factory=list)


@dataclass
class WeatherProvince:
    code: str
    name: str
    areas: list = field(default_factory=list)


def _number(value, what):
    if not 1 <= value <= 99:
        raise SystemExit(f"{what}: number {value} does not fit two digits")
    return f"{value:02d}"


def assign(provinces):
    """[WeatherProvince] for the provinces of places.py, in the known order."""
    by_name = {p.name: p for p in provinces}
    outside = {name: cities for _, name, cities in known_places.OUTSIDE_MAINLAND}
    result = []
    for index, (province_name, known_areas) in enumerate(known_places.WEATHER_AREAS, start=1):
        province = WeatherProvince("101" + _number(index, province_name), province_name)
        result.append(province)
        if province_name in outside:
            for number, (city, _, _) in enumerate(outside[province_name], start=1):
                code = province.code + _number(number, city)
                area = WeatherArea(code, city, "")
                area.places.append(WeatherPlace(code + "01", city, ""))
                province.areas.append(area)
            continue
        prefectures = by_name[province_name].prefectures
        numbers = {}
        for number, name in enumerate(known_areas, start=1):
            holder = next((p for p in prefectures if p.name == name), None) or \
                next((p for p in prefectures if any(c.name == name for c in p.counties)), None)
            if holder is None or holder.code in numbers:
                raise SystemExit(f"the known weather area {province_name} {name} has no place of its own now")
            numbers[holder.code] = number
        following = len(known_areas)
        for prefecture in prefectures:
            if prefecture.code not in numbers:
                following += 1
                numbers[prefecture.code] = following
        for prefecture in sorted(prefectures, key=lambda p: numbers[p.code]):
            code = province.code + _number(numbers[prefecture.code], prefecture.name)
            area = WeatherArea(code, prefecture.name, prefecture.code)
            area.places.append(WeatherPlace(code + "01", prefecture.name, prefecture.code))
            for number, county in enumerate(prefecture.counties, start=2):
                area.places.append(WeatherPlace(code + _number(number, county.name), county.name, county.code))
            province.areas.append(area)
    if [p.name for p in result if p.name not in outside] != [p.name for p in provinces]:
        raise SystemExit("the provinces of the division data are not the known ones")
    return result
