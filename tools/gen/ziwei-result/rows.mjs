// INSERT statements for generated result tables whose condition columns may be empty (an empty
// condition matches every chart), while the columns that carry a reading must not be.
const quote = (v) => (typeof v === 'number' ? String(v) : `'${String(v).replaceAll("'", "''")}'`);

// rows are objects keyed by column name; `texts` names the columns that must not be empty. Written
// in statements of at most 400 rows.
export function insertRows(table, columns, rows, texts) {
  let sql = '';
  for (const row of rows) {
    for (const c of columns) if (row[c] === undefined || row[c] === null) throw new Error(`${table}: no ${c} in ${JSON.stringify(row)}`);
    for (const c of texts) if (row[c] === '') throw new Error(`${table}: empty ${c} in ${JSON.stringify(row)}`);
  }
  for (let i = 0; i < rows.length; i += 400) {
    sql += `INSERT INTO ${table} (${columns.join(', ')}) VALUES\n` +
      rows.slice(i, i + 400).map((r) => `(${columns.map((c) => quote(r[c])).join(', ')})`).join(',\n') + ';\n';
  }
  return sql;
}

// Fills every column not given with the empty text (integers with 0 where named).
export const withDefaults = (columns, integers) => (row) =>
  Object.fromEntries(columns.map((c) => [c, row[c] ?? (integers.includes(c) ? 0 : '')]));
