#!/usr/bin/env node
// Generates calendar/AncientLeapMonthDigits.h: the leap-month character of every lunar year from
// -849 to 1899 for the astronomical lunar conversion (year 0, which no date has, holds "0").
//
// Facts: the lunar months of history as published by the npm package lunar-javascript 1.7.7
// (historical calendar tables from -721 on, computed new moons and principal terms before that).
//
// The conversion does not read these characters as plain facts: it numbers a month by counting
// mean new moons since an epoch in -849, less the running count of leap years, plus fixed era
// offsets. A character therefore has to fit that count. The generator walks the years in order and,
// for each, takes the character (0 or a month 1..12) under which the conversion, run exactly as the
// C++ code runs it, gives the reference month and leap flag on the most days of that year; ties go
// to the reference's own leap month. Where the reference's leap months fit the count (every year
// from 1645 on, and most before), the character is the reference's leap month.
//
// It also writes tests/calendar/HistoricalMonthStarts.inc: the first day, number and length of
// every reference month that begins in 1700..1900, which the tests hold the conversion against.
//
// Usage (from this folder): npm install && node gen-leap-months.js
'use strict';
const fs = require('fs');
const { Solar, LunarYear } = require('lunar-javascript');

const FIRST = -849;
const LAST = 1899;

// --- historical calendar day count (Julian to 1582-10-04, Gregorian from 1582-10-15) -------------
function isLeap(y) {
  if (y < 1582) return y < 0 ? (y - 3) % 4 === 0 : y % 4 === 0;
  if (y === 1582) return false;
  return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
}
const MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
function monthDays(y, m) { return m === 2 && isLeap(y) ? 29 : MONTH_DAYS[m - 1]; }
function dayOfYear(m, y, d) { let s = d; for (let i = 1; i < m; i++) s += monthDays(y, i); return s; }
const tdiv = (a, b) => Math.trunc(a / b);
// Contiguous over the year-0 gap: years before 1 count as astronomical years (the year before 1 is 0).
function dayCount(m, d, y) {
  const D = dayOfYear(m, y, d);
  if (y < 0) { const a = y + 1; return D + 365 * a + Math.floor((a - 1) / 4) - 367; }
  if (y < 1582 || (y === 1582 && (m < 10 || (m === 10 && d <= 4)))) return D + 365 * y + tdiv(y - 1, 4) - 367;
  if (y === 1582 && m === 10 && d < 15) return 0;
  return D + 365 * y + tdiv(y - 1, 400) - tdiv(y - 1, 100) + tdiv(y - 1, 4) - 365;
}

// --- mean new moons with periodic terms ---------------------------------------------------------
const PI = 3.1415926535;
function meanAngle(k, T, c, e0, e2, e3) {
  const x = k * c;
  return 2 * PI * (x - Math.floor(x)) + e0 - e2 * T * T - e3 * T * T * T;
}
function lunarDay(y, m, d) {
  const ya = y < 0 ? y + 1 : y;
  const T = (ya - 1899.5) / 100;
  const k = Math.trunc(12.3685 * (ya - 1900));
  const a0 = meanAngle(k, T, 0, 0.75933, 0.0002172, 1.55e-7);
  const s = a0 + 0.53058868 * k - 0.000837 * T + 0.3333333333333333 + 0.5;
  const A = 0.1734 - 0.000393 * T;
  const base = 29 * k + 693595;
  const M = meanAngle(k, T, 0.08084821133, 6.269645042663415, 5.811946408975001e-07, 6.056292504247222e-08);
  const Mp = meanAngle(k, T, 0.07171366128, 5.341149079250743, -0.00018728430070915055, -2.1572269554033334e-07);
  const F = meanAngle(k, T, 0.08519585128, 0.3716922988110966, 2.8846801876137778e-05, 4.171336912147222e-08);
  const N = dayCount(m, d, y);
  let day = -1;
  for (let jj = -2; jj <= 26; jj += 2) {   // whole j only: full moons do not change the day
    const j = jj / 2;
    const a1 = 0.507984293 * j + M, a2 = 6.73377553 * j + Mp, a3 = 6.818486628 * j + F;
    const W = base + s + 1.53058868 * j + 28 * j + A * Math.sin(a1) - 0.4068 * Math.sin(a2) +
      0.0021 * Math.sin(2 * a1) + 0.0161 * Math.sin(2 * a2) + 0.0104 * Math.sin(2 * a3) -
      0.0074 * Math.sin(a1 - a2) - 0.0051 * Math.sin(a1 + a2);
    const X = Math.floor(W);
    if (N - X >= 0 && N - X <= 29) day = N - X + 1;
  }
  return { day, N };
}
function eraOffset(y) {
  if (y >= 241) return -3;
  if (y >= 238) return -2;
  if (y >= 24) return -3;
  if (y >= 9) return -2;
  if (y >= -254) return -3;
  if (y === -255) return -2;
  if (y >= -721) return 0;
  return 1;
}
// Month of the conversion: positive regular, negative leap.
function lunarMonth(pre, y, count, P, Lp) {
  const n = pre.monthIndex - count + eraOffset(y);
  const mm = (((n % 12) + 12) % 12) + 1;
  if (mm === P && pre.m === 1 && pre.d < pre.e) return -mm;
  if (mm === Lp) return pre.m === 1 && Lp !== 12 ? mm + 1 : -mm;
  if (Lp > mm) return mm + 1;
  if (Lp < mm && pre.m < mm && Lp > 0) return (mm % 12) + 1;
  return mm;
}

// --- reference ----------------------------------------------------------------------------------
const astro = (y) => (y < 0 ? y + 1 : y);
function referenceLeap(y) { return LunarYear.fromYear(astro(y)).getLeapMonth(); }
function daysOfYear(y) {
  const out = [];
  for (let m = 1; m <= 12; m++) {
    for (let d = 1; d <= monthDays(y, m); d++) {
      if (y === 1582 && m === 10 && d > 4 && d < 15) continue;
      const { day: e, N } = lunarDay(y, m, d);
      const D = N - 21 + 310464;
      const monthIndex = Math.trunc((D - e) / 29.530588 + 0.5);
      const ref = Solar.fromYmd(astro(y), m, d).getLunar();
      out.push({ m, d, e, monthIndex, refMonth: ref.getMonth() });
    }
  }
  return out;
}

// Characters the table states: its opening (years -849..-840), and no leap month in 1500, the
// year where the count's extra leap year of 1200..1499 drops out again.
const OPENING = '0c00800500';
const STATED = { 1500: 0 };

const bumpOf = (y) => (y >= 1200 && y <= 1499 ? 1 : 0);
const nextYear = (y) => (y === -1 ? 1 : y + 1);

// Days of the year y on which the conversion gives the reference month when the year's leap
// character is cand, the count before the year is count and the year before has leap month P.
function hitsOf(year, cand, count, P) {
  const c = count + (cand !== 0 ? 1 : 0) + bumpOf(year.y);
  let hits = 0;
  for (const day of year.days) if (lunarMonth(day, year.y, c, P, cand) === day.refMonth) hits++;
  return hits;
}

function candidatesOf(year, index) {
  if (index < OPENING.length) return [parseInt(OPENING[index], 16)];
  if (year.y in STATED) return [STATED[year.y]];
  return [year.refLeap, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12];
}

function loadYear(y) {
  return y > LAST ? null : { y, days: daysOfYear(y), refLeap: referenceLeap(y) };
}

function generate() {
  const digits = [];
  let count = 0;          // years with a leap character so far
  let P = 0;              // leap month of the year before (none before -849)
  const stats = [];
  let year = loadYear(FIRST);
  let next = loadYear(nextYear(FIRST));
  while (year !== null) {
    // The count this year's months ask for, modulo 12, and the nearest such count: a fit that has
    // fallen behind or ahead moves toward it one leap character at a time.
    const refStep = year.refLeap !== 0 ? 1 : 0;
    let bestShift = 0, bestShiftHits = -1;
    for (let shift = -5; shift <= 6; shift++) {
      const h = hitsOf(year, year.refLeap, count + shift, P);
      if (h > bestShiftHits) { bestShiftHits = h; bestShift = shift; }
    }
    // Each character is chosen with the year after it in view, since that year reads it as the
    // leap month of the year before and counts from it.
    let best = null;
    for (const cand of candidatesOf(year, digits.length)) {
      const step = cand !== 0 ? 1 : 0;
      const hits = hitsOf(year, cand, count, P);
      let ahead = 0;
      if (next !== null) {
        for (const c2 of candidatesOf(next, digits.length + 1)) ahead = Math.max(ahead, hitsOf(next, c2, count + step, cand));
      }
      const toward = step - refStep === Math.sign(bestShift) ? 1 : 0;
      const score = (hits + ahead) * 4 + toward * 2 + (cand === year.refLeap ? 1 : 0);
      if (best === null || score > best.score) best = { cand, score, hits };
    }
    digits.push(best.cand);
    if (best.cand !== 0) count++;
    P = best.cand;
    stats.push({ y: year.y, hits: best.hits, total: year.days.length, fits: best.cand === year.refLeap });
    year = next;
    next = year === null ? null : loadYear(nextYear(year.y));
  }
  return { digits, count, stats };
}

function monthStartsFixture(from, to) {
  const rows = [];
  const seen = new Set();
  for (let y = from - 1; y <= to; y++) {
    for (const month of LunarYear.fromYear(y).getMonths()) {
      const jd = month.getFirstJulianDay();
      if (seen.has(jd)) continue;
      seen.add(jd);
      const solar = Solar.fromJulianDay(jd);
      if (solar.getYear() < from || solar.getYear() > to) continue;
      rows.push({ jd, text: `    {${solar.getYear()}, ${solar.getMonth()}, ${solar.getDay()}, ` +
        `${month.getYear()}, ${month.getMonth()}, ${month.getDayCount()}},` });
    }
  }
  rows.sort((a, b) => a.jd - b.jd);
  return `// Generated by tools/gen/leap-months/gen-leap-months.js from lunar-javascript 1.7.7; do not edit.
// Lunar months beginning in ${from}..${to}: Gregorian first day, lunar year, month (negative for a
// leap month) and length in days.
${rows.map((r) => r.text).join('\n')}
`;
}

function main() {
  const root = require('path').resolve(__dirname, '../../..');
  const { digits, count, stats } = generate();
  // The table has a place for year 0, which no date has; it holds "0".
  const withYearZero = digits.slice(0, 849).concat([0], digits.slice(849));
  const text = withYearZero.map((v) => v.toString(16)).join('');
  const misfit = stats.filter((s) => !s.fits).map((s) => s.y);
  const byCentury = {};
  for (const s of stats) {
    const c = Math.floor(s.y / 100) * 100;
    byCentury[c] = byCentury[c] || { hits: 0, total: 0 };
    byCentury[c].hits += s.hits; byCentury[c].total += s.total;
  }
  process.stderr.write(`leap years -849..1899: ${count}\n`);
  process.stderr.write(`years whose character differs from the reference leap month: ${misfit.length}: ${misfit.join(' ')}\n`);
  for (const c of Object.keys(byCentury).map(Number).sort((a, b) => a - b)) {
    const b = byCentury[c];
    process.stderr.write(`month agreement ${c}: ${(100 * b.hits / b.total).toFixed(2)}%\n`);
  }
  const lines = [];
  for (let i = 0; i < text.length; i += 96) lines.push(`    "${text.slice(i, i + 96)}"`);
  const src = `// Generated by tools/gen/leap-months/gen-leap-months.js from lunar-javascript 1.7.7; do not edit.
#pragma once
// The leap month of each lunar year -849..1899, one character a year, year 0 included (it holds
// "0"): "0" none, "1".."9" months 1..9, "a".."c" months 10..12. The characters are fitted to the
// mean-new-moon month count of the astronomical conversion; see the generator.
#include <string_view>

// The leap month of each year -849..1899 (year 0 included) as one LeapMonthDigits character.
inline constexpr std::string_view LeapMonthDigitsBefore1900 =
${lines.join('\n')};
`;
  fs.writeFileSync(`${root}/calendar/AncientLeapMonthDigits.h`, src);
  fs.writeFileSync(`${root}/tests/calendar/HistoricalMonthStarts.inc`, monthStartsFixture(1700, 1900));
}
main();
