// The module, wrapped once: every call the page makes into it, texts
// crossing with their sizes (a text may hold any character, NUL included),
// and its numbered answers turned into the page's own (a count or why not,
// a row or why not).
export function wrapModule(module) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // The memory's view is taken afresh each time: it is replaced when it grows.
  const put = (text) => {
    const bytes = typeof text === 'string' ? encoder.encode(text) : text;
    const at = module._shipmark_buffer(bytes.length);
    if (at === 0) throw new RangeError('the page\'s memory cannot hold it');
    module.HEAPU8.set(bytes, at);
    return bytes.length;
  };
  const bytesOut = (pointer) => module.HEAPU8.slice(pointer, pointer + module._shipmark_size());
  const textOut = (pointer) => decoder.decode(module.HEAPU8.subarray(pointer, pointer + module._shipmark_size()));
  const jsonOut = (pointer) => JSON.parse(textOut(pointer));
  const problems = () => textOut(module._shipmark_fleet_problems());

  return {
    setSeparator: (code) => module._shipmark_set_separator(code),
    separator: () => String.fromCharCode(module._shipmark_separator()),
    setEdit: (cell, text) => module._shipmark_set_edit(cell, put(text)),
    text: (cell) => textOut(module._shipmark_text(cell)),
    itemIndex: () => module._shipmark_item_index(),
    error: () => textOut(module._shipmark_error()),
    announcement: (cell) => textOut(module._shipmark_announcement(cell)),
    // The events: true when a failure escaped the rule.
    leave: (cell) => module._shipmark_leave(cell) !== 0,
    pick: (index) => module._shipmark_pick(index) !== 0,
    clearAll: () => module._shipmark_clear_all() !== 0,
    // A ship from a link: its separator, edits (cell -> text) and a caliber
    // index (or -1); its numbers are carried over to the page's separator.
    showLink(separator, edits, caliber) {
      module._shipmark_link_begin(separator.charCodeAt(0));
      for (const [cell, text] of edits) module._shipmark_link_edit(cell, put(text));
      module._shipmark_link_caliber(caliber);
      return module._shipmark_link_show() !== 0;
    },
    fleet: {
      // {count, problems} of a fleet opened, or {problems} where the file
      // cannot be used.
      open(bytes) {
        let size;
        try {
          size = put(bytes);
        } catch (e) {
          return {problems: 'the fleet is too large for this page\'s memory\n'};
        }
        const count = module._shipmark_fleet_open(size);
        return count < 0 ? {problems: problems()} : {count, problems: problems()};
      },
      size: () => module._shipmark_fleet_size(),
      shown: () => module._shipmark_fleet_shown(),
      columns: () => jsonOut(module._shipmark_fleet_columns()),
      sort: (column, descending) => module._shipmark_fleet_sort(column, descending ? 1 : 0),
      sortColumn: () => module._shipmark_fleet_sort_column(),
      descending: () => module._shipmark_fleet_descending() !== 0,
      filter: (text) => module._shipmark_fleet_filter(put(text)),
      rows: (first, count) => jsonOut(module._shipmark_fleet_rows(first, count)),
      marks: (ship) => jsonOut(module._shipmark_fleet_marks(ship)),
      // The calculator's ship added: {row, warnings} (row null where the
      // filter hides it), or {refused} with why.
      add() {
        const row = module._shipmark_fleet_add();
        if (row === -2) return {refused: problems()};
        return {row: row < 0 ? null : row, warnings: problems()};
      },
      compareMost: () => module._shipmark_fleet_compare_most(),
      csv: () => bytesOut(module._shipmark_fleet_csv()),
    },
  };
}

// The browser's decimal separator, as a character code; the full stop where
// it cannot be read.
export function localeSeparator() {
  try {
    const decimal = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    if (decimal && decimal.value.length === 1) return decimal.value.charCodeAt(0);
  } catch (e) { /* the full stop */ }
  return 46;
}
