// A ship by link: the page's fragment in the tool's column names,
// "#hull=900&speed1=14&...&caliber=24", each value percent-encoded, and the
// decimal separator its numbers are written with where it is not the full
// stop ("&decimal_separator=%2C"): a reader whose separator differs gets the
// same numbers in its own. Keys that are unknown, values too long for an
// input, a caliber not in the list and broken percent-encoding are ignored,
// key by key. Plain functions of texts: no page needed.

// The ship a fragment names, {separator, edits: Map(cell -> text), caliber
// (an item index, -1 for none)}, or null where it names none.
export function readLink(fragment, layout) {
  const keys = new Map(layout.linkKeys.map((k) => [k.key, k.cell]));
  const edits = new Map();
  let caliber;
  let separator = '.';
  for (const part of fragment.replace(/^#/, '').split('&')) {
    const equals = part.indexOf('=');
    if (equals < 0) continue;
    let key, value;
    try {
      key = decodeURIComponent(part.slice(0, equals));
      value = decodeURIComponent(part.slice(equals + 1));
    } catch (e) {
      continue;  // broken percent-encoding
    }
    if (key === layout.linkSeparatorKey) {
      if (value.length === 1) separator = value;
      continue;
    }
    if (!keys.has(key) || value.length > layout.form.maxInputCharacters) continue;
    const cell = keys.get(key);
    if (cell !== null) {
      edits.set(cell, value);
    } else {
      const index = layout.caliberItems.indexOf(value);
      if (index >= 0) caliber = index;
    }
  }
  if (edits.size === 0 && caliber === undefined) return null;
  return {separator, edits, caliber: caliber === undefined ? -1 : caliber};
}

// The fragment for a ship {separator, text(cell), caliber (an item index or
// -1)}: its texts as its edits were last left, empty ones left out; a ship
// of none has no fragment.
export function linkFragment(ship, layout) {
  const parts = [];
  for (const {key, cell} of layout.linkKeys) {
    const text = cell !== null ? ship.text(cell) : ship.caliber >= 0 ? layout.caliberItems[ship.caliber] : '';
    if (text !== '') parts.push(encodeURIComponent(key) + '=' + encodeURIComponent(text));
  }
  if (parts.length === 0) return '';
  if (ship.separator !== '.') parts.push(encodeURIComponent(layout.linkSeparatorKey) + '=' + encodeURIComponent(ship.separator));
  return '#' + parts.join('&');
}
