// Reads the Unicode Han database as Debian's unicode-data package installs it under
// /usr/share/unicode (the Unihan_*.txt.bz2 files and CJKRadicals.txt).
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';

export const UNICODE_DIR = '/usr/share/unicode';

const FILES = ['Unihan_IRGSources', 'Unihan_OtherMappings', 'Unihan_RadicalStrokeCounts', 'Unihan_Readings',
  'Unihan_Variants'];

const charOf = (u) => String.fromCodePoint(parseInt(u.slice(2), 16));

// The fields asked for, of every character that has one: Map(character -> {field: value}).
export function readUnihan(fields) {
  const wanted = new Set(fields);
  const table = new Map();
  for (const file of FILES) {
    const full = path.join(UNICODE_DIR, `${file}.txt.bz2`);
    if (!existsSync(full)) throw new Error(`${full} is missing: apt-get install unicode-data`);
    const text = execFileSync('bzcat', [full], { maxBuffer: 1 << 28 }).toString('utf8');
    for (const line of text.split('\n')) {
      if (!line.startsWith('U+')) continue;
      const [code, field, value] = line.split('\t');
      if (!wanted.has(field)) continue;
      const c = charOf(code);
      if (!table.has(c)) table.set(c, {});
      table.get(c)[field] = value;
    }
  }
  return table;
}

// The version line of the database, for the generated file's header.
export function unicodeVersion() {
  const readme = readFileSync(path.join(UNICODE_DIR, 'ReadMe.txt'), 'utf8');
  return (readme.match(/Version (\d+\.\d+\.\d+)/) ?? ['', 'unknown'])[1];
}

// Kangxi radical number (1..214) -> its full form as a unified ideograph (radical 85 -> 水).
export function radicalCharacters() {
  const radicals = new Map();
  for (const line of readFileSync(path.join(UNICODE_DIR, 'CJKRadicals.txt'), 'utf8').split('\n')) {
    const m = line.match(/^(\d+);\s*[0-9A-F]+;\s*([0-9A-F]+)/);
    if (m) radicals.set(Number(m[1]), String.fromCodePoint(parseInt(m[2], 16)));
  }
  return radicals;
}

// "85.3" or "120'.4" (first value only) -> {radical: 85, simplifiedForm: false, residual: 3}.
export function radicalStroke(value) {
  const m = (value ?? '').split(' ')[0].match(/^(\d+)('*)\.(-?\d+)$/);
  if (!m) return null;
  return { radical: Number(m[1]), simplifiedForm: m[2] !== '', residual: Number(m[3]) };
}

// "U+5F35 U+5F20<kXXX" -> ['張', '张'] (source tags dropped).
export const variants = (value) => (value ? value.split(' ').map((v) => charOf(v.split('<')[0])) : []);

// Every reading with its tone mark, in the order written, from fields such as
// "465.160:zhāng", "1187.040:wáng 1190.010:wàng", "21099.100:wáng,wàng,yù" or "wáng wàng".
export function readings(value) {
  if (!value) return [];
  return value.split(' ').flatMap((entry) => entry.slice(entry.indexOf(':') + 1).split(','))
    .filter((r) => r !== '');
}
