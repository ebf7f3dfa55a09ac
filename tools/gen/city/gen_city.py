#!/usr/bin/env python3
"""Writes the place lists of the program from the division data (README.md beside this file):

  data/files/city.ini                         provinces and their prefecture-level places
  data/sql/data/MainResult.db/50-city.sql     PRO_INFO, CITY_INFO and COUNTY_INFO with coordinates
  data/sql/data/MainResult.db/60-weather.sql  the weather places with their codes
  tools/gen/city/divisions.tsv                the division data's entries, for the completeness test

Usage, from the repository root, with the two package tarballs in FOLDER (README.md):
python3 tools/gen/city/gen_city.py [FOLDER]   (default build/place-data)
It prints the places of each province and the places that have no point of their own.
"""
import sys
from pathlib import Path

import places
import sources
import weather_codes
import writers

ROOT = Path(__file__).resolve().parents[3]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/place-data")
    provinces_data, cities_data, areas_data = sources.read_divisions(folder)
    provinces, left_out = places.build(provinces_data, cities_data, areas_data)
    unlocated = places.locate(provinces, sources.read_county_points(folder))
    weather = weather_codes.assign(provinces)

    outputs = {
        writers.CITY_INI: writers.city_ini(provinces),
        writers.CITY_SQL: writers.city_sql(provinces),
        writers.WEATHER_SQL: writers.weather_sql(weather),
        writers.MANIFEST: writers.manifest(cities_data, areas_data),
    }
    for path, text in outputs.items():
        (ROOT / path).write_text(text, encoding="utf-8")

    print("province\tprefecture-level places (of them under the province itself)\tcounties")
    for p in provinces:
        direct = sum(1 for x in p.prefectures if x.direct)
        print(f"{p.name}\t{len(p.prefectures)} ({direct})\t{sum(len(x.counties) for x in p.prefectures)}")
    print(f"all\t{sum(len(p.prefectures) for p in provinces)}\t"
          f"{sum(len(x.counties) for p in provinces for x in p.prefectures)}")
    print(f"left out: {len(left_out)} statistical areas")
    print("without a point of their own:")
    for holder, place in unlocated:
        print(f"  {place.official} ({place.code}): {place.located}")


if __name__ == "__main__":
    main()
