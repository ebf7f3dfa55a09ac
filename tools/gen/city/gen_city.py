#!/usr/bin/env python3
"""Writes the province and city lists of the program from the table below:

  data/files/city.ini                         provinces and their cities (names)
  data/sql/data/MainResult.db/50-city.sql     PRO_INFO and CITY_INFO with coordinates
  data/sql/data/MainResult.db/60-weather.sql  the weather places: provinces, areas (the cities
                                              below) and the city of each area, with their codes

Provinces are China's provincial-level divisions with their administrative division codes;
cities are each province's capital and main cities with the longitude and latitude of the city
centre (public geographic facts, to a hundredth of a degree). All of China keeps one time zone,
UTC+8, written as -8 as the birthplace picker counts zones. Run from anywhere:
python3 tools/gen/city/gen_city.py
"""
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
GENERATOR = "tools/gen/city/gen_city.py"
TIME_ZONE = -8

# (code, province, [(city, longitude east, latitude north), ...])
PROVINCES = [
    (11, "北京", [("北京", 116.40, 39.90)]),
    (12, "天津", [("天津", 117.20, 39.13)]),
    (13, "河北", [("石家庄", 114.51, 38.04), ("唐山", 118.18, 39.63), ("保定", 115.46, 38.87),
                 ("邯郸", 114.54, 36.63), ("秦皇岛", 119.60, 39.94), ("张家口", 114.88, 40.82),
                 ("承德", 117.96, 40.95), ("廊坊", 116.70, 39.52), ("沧州", 116.84, 38.30),
                 ("邢台", 114.50, 37.07), ("衡水", 115.67, 37.74)]),
    (14, "山西", [("太原", 112.55, 37.87), ("大同", 113.30, 40.08), ("长治", 113.12, 36.20),
                 ("临汾", 111.52, 36.08), ("运城", 111.00, 35.03), ("晋中", 112.75, 37.69)]),
    (15, "内蒙古", [("呼和浩特", 111.75, 40.84), ("包头", 109.84, 40.66), ("赤峰", 118.89, 42.26),
                  ("鄂尔多斯", 109.78, 39.61), ("呼伦贝尔", 119.77, 49.21), ("通辽", 122.26, 43.65)]),
    (21, "辽宁", [("沈阳", 123.43, 41.80), ("大连", 121.61, 38.91), ("鞍山", 122.99, 41.11),
                 ("抚顺", 123.96, 41.88), ("丹东", 124.38, 40.13), ("锦州", 121.13, 41.10)]),
    (22, "吉林", [("长春", 125.32, 43.82), ("吉林", 126.55, 43.84), ("四平", 124.35, 43.17),
                 ("延吉", 129.51, 42.89), ("通化", 125.94, 41.73)]),
    (23, "黑龙江", [("哈尔滨", 126.63, 45.75), ("齐齐哈尔", 123.92, 47.35), ("牡丹江", 129.63, 44.55),
                  ("佳木斯", 130.32, 46.80), ("大庆", 125.10, 46.59)]),
    (31, "上海", [("上海", 121.47, 31.23)]),
    (32, "江苏", [("南京", 118.80, 32.06), ("苏州", 120.59, 31.30), ("无锡", 120.31, 31.49),
                 ("常州", 119.97, 31.81), ("徐州", 117.28, 34.20), ("南通", 120.89, 31.98),
                 ("扬州", 119.41, 32.39), ("连云港", 119.22, 34.60), ("镇江", 119.45, 32.20)]),
    (33, "浙江", [("杭州", 120.16, 30.27), ("宁波", 121.55, 29.87), ("温州", 120.70, 28.00),
                 ("绍兴", 120.58, 30.00), ("嘉兴", 120.75, 30.75), ("湖州", 120.09, 30.89),
                 ("金华", 119.65, 29.08), ("台州", 121.42, 28.66)]),
    (34, "安徽", [("合肥", 117.23, 31.82), ("芜湖", 118.38, 31.33), ("蚌埠", 117.39, 32.92),
                 ("安庆", 117.05, 30.53), ("黄山", 118.34, 29.71), ("淮南", 117.00, 32.63)]),
    (35, "福建", [("福州", 119.30, 26.08), ("厦门", 118.09, 24.48), ("泉州", 118.68, 24.87),
                 ("漳州", 117.65, 24.51), ("莆田", 119.01, 25.45)]),
    (36, "江西", [("南昌", 115.86, 28.68), ("九江", 116.00, 29.71), ("赣州", 114.93, 25.83),
                 ("景德镇", 117.18, 29.27), ("上饶", 117.94, 28.45)]),
    (37, "山东", [("济南", 117.00, 36.67), ("青岛", 120.38, 36.07), ("烟台", 121.45, 37.46),
                 ("潍坊", 119.16, 36.71), ("淄博", 118.05, 36.81), ("临沂", 118.36, 35.10),
                 ("济宁", 116.59, 35.41), ("威海", 122.12, 37.51)]),
    (41, "河南", [("郑州", 113.63, 34.75), ("洛阳", 112.45, 34.62), ("开封", 114.31, 34.80),
                 ("新乡", 113.93, 35.30), ("安阳", 114.39, 36.10), ("南阳", 112.53, 33.00),
                 ("商丘", 115.65, 34.41)]),
    (42, "湖北", [("武汉", 114.31, 30.59), ("宜昌", 111.29, 30.69), ("襄阳", 112.14, 32.04),
                 ("荆州", 112.24, 30.33), ("十堰", 110.80, 32.63)]),
    (43, "湖南", [("长沙", 112.94, 28.23), ("株洲", 113.13, 27.83), ("湘潭", 112.94, 27.83),
                 ("衡阳", 112.57, 26.89), ("岳阳", 113.13, 29.36), ("常德", 111.70, 29.03)]),
    (44, "广东", [("广州", 113.26, 23.13), ("深圳", 114.06, 22.54), ("珠海", 113.58, 22.27),
                 ("汕头", 116.68, 23.35), ("佛山", 113.12, 23.02), ("东莞", 113.75, 23.02),
                 ("湛江", 110.36, 21.27), ("韶关", 113.60, 24.81)]),
    (45, "广西", [("南宁", 108.37, 22.82), ("柳州", 109.41, 24.33), ("桂林", 110.29, 25.27),
                 ("北海", 109.12, 21.48), ("梧州", 111.28, 23.48)]),
    (46, "海南", [("海口", 110.35, 20.02), ("三亚", 109.51, 18.25), ("儋州", 109.58, 19.52)]),
    (50, "重庆", [("重庆", 106.55, 29.56)]),
    (51, "四川", [("成都", 104.07, 30.57), ("绵阳", 104.68, 31.47), ("自贡", 104.78, 29.34),
                 ("宜宾", 104.64, 28.75), ("南充", 106.11, 30.84), ("乐山", 103.77, 29.55),
                 ("泸州", 105.44, 28.87), ("攀枝花", 101.72, 26.58)]),
    (52, "贵州", [("贵阳", 106.63, 26.65), ("遵义", 106.93, 27.73), ("安顺", 105.95, 26.25),
                 ("六盘水", 104.83, 26.59)]),
    (53, "云南", [("昆明", 102.83, 24.88), ("大理", 100.23, 25.61), ("丽江", 100.23, 26.86),
                 ("曲靖", 103.80, 25.49), ("玉溪", 102.55, 24.35), ("景洪", 100.80, 22.01)]),
    (54, "西藏", [("拉萨", 91.13, 29.65), ("日喀则", 88.88, 29.27), ("林芝", 94.36, 29.65),
                 ("昌都", 97.17, 31.14)]),
    (61, "陕西", [("西安", 108.94, 34.34), ("宝鸡", 107.24, 34.36), ("咸阳", 108.71, 34.33),
                 ("延安", 109.49, 36.59), ("汉中", 107.02, 33.07), ("榆林", 109.73, 38.29)]),
    (62, "甘肃", [("兰州", 103.83, 36.06), ("天水", 105.72, 34.58), ("酒泉", 98.49, 39.73),
                 ("嘉峪关", 98.29, 39.77), ("张掖", 100.45, 38.93), ("武威", 102.64, 37.93)]),
    (63, "青海", [("西宁", 101.78, 36.62), ("格尔木", 94.90, 36.40), ("海东", 102.10, 36.50)]),
    (64, "宁夏", [("银川", 106.23, 38.49), ("石嘴山", 106.38, 39.02), ("吴忠", 106.20, 37.99),
                 ("固原", 106.24, 36.02)]),
    (65, "新疆", [("乌鲁木齐", 87.62, 43.83), ("克拉玛依", 84.89, 45.58), ("喀什", 75.99, 39.47),
                 ("伊宁", 81.32, 43.92), ("哈密", 93.51, 42.82), ("库尔勒", 86.15, 41.76),
                 ("吐鲁番", 89.19, 42.95)]),
    (71, "台湾", [("台北", 121.56, 25.04), ("高雄", 120.31, 22.63), ("台中", 120.68, 24.14),
                 ("台南", 120.21, 22.99)]),
    (81, "香港", [("香港", 114.17, 22.32)]),
    (82, "澳门", [("澳门", 113.54, 22.19)]),
]


def degrees_minutes(value):
    total = round(value * 60)
    return total // 60, total % 60


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


def write_ini():
    lines = [f"; generated by {GENERATOR}: provinces and their main cities", "[province]",
             "city=" + ";".join(name for _, name, _ in PROVINCES)]
    for _, name, cities in PROVINCES:
        lines += ["", f"[{name}]", f"{name}=" + ";".join(city for city, _, _ in cities)]
    path = ROOT / "data/files/city.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_sql():
    lines = [f"-- generated by {GENERATOR}: provinces and cities with their coordinates",
             "CREATE TABLE PRO_INFO (iCode INTEGER PRIMARY KEY, sProName TEXT NOT NULL);",
             "CREATE TABLE CITY_INFO (iCode INTEGER NOT NULL, sCityName TEXT NOT NULL,",
             "  iJinDuD INTEGER, iJinDuF INTEGER, iWDuD INTEGER, iWDuF INTEGER, iTimeZone INTEGER);"]
    for code, name, _ in PROVINCES:
        lines.append(f"INSERT INTO PRO_INFO (iCode, sProName) VALUES ({code}, {sql_text(name)});")
    for code, _, cities in PROVINCES:
        for city, longitude, latitude in cities:
            lon_d, lon_m = degrees_minutes(longitude)
            lat_d, lat_m = degrees_minutes(latitude)
            lines.append("INSERT INTO CITY_INFO (iCode, sCityName, iJinDuD, iJinDuF, iWDuD, iWDuF, iTimeZone) "
                         f"VALUES ({code}, {sql_text(city)}, {lon_d}, {lon_m}, {lat_d}, {lat_m}, {TIME_ZONE});")
    path = ROOT / "data/sql/data/MainResult.db/50-city.sql"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_weather_sql():
    """Weather codes are nine digits: "101", the province's place in the table, the area's place in
    the province, and "01" for the area's own city (the province code is the first five digits,
    the area code the first seven)."""
    lines = [f"-- generated by {GENERATOR}: weather places and their codes",
             "CREATE TABLE weather_prov (provcode TEXT PRIMARY KEY, provname TEXT NOT NULL);",
             "CREATE TABLE weather_area (areacode TEXT PRIMARY KEY, areaname TEXT NOT NULL, provcode TEXT NOT NULL);",
             "CREATE TABLE weather_city (citycode TEXT PRIMARY KEY, cityname TEXT NOT NULL, areacode TEXT NOT NULL);",
             "CREATE INDEX weather_city_name ON weather_city (cityname);"]
    for p, (_, province, cities) in enumerate(PROVINCES, start=1):
        provcode = f"101{p:02d}"
        lines.append(f"INSERT INTO weather_prov VALUES ({sql_text(provcode)}, {sql_text(province)});")
        for a, (city, _, _) in enumerate(cities, start=1):
            areacode = f"{provcode}{a:02d}"
            lines.append(f"INSERT INTO weather_area VALUES ({sql_text(areacode)}, {sql_text(city)}, "
                         f"{sql_text(provcode)});")
            lines.append(f"INSERT INTO weather_city VALUES ({sql_text(areacode + '01')}, {sql_text(city)}, "
                         f"{sql_text(areacode)});")
    path = ROOT / "data/sql/data/MainResult.db/60-weather.sql"
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    write_ini()
    write_sql()
    write_weather_sql()
