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
  // A ship handed over, for a link or the fleet: its separator, its edits
  // ([cell, text] pairs) and a caliber index (or -1).
  const handOver = (separator, edits, caliber) => {
    module._shipmark_ship_begin(separator.charCodeAt(0));
    for (const [cell, text] of edits) module._shipmark_ship_edit(cell, put(text));
    module._shipmark_ship_caliber(caliber);
  };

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
      handOver(separator, edits, caliber);
      return module._shipmark_link_show() !== 0;
    },
    // The advice on a ship {separator, edits: [nine texts by cell],
    // caliber}, with a target total (empty: none) in its separator: the
    // module's answer (web/advice_module.cpp), or {error}.
    advice(ship, target) {
      handOver(ship.separator, ship.edits.entries(), ship.caliber);
      return jsonOut(module._shipmark_advice(put(target)));
    },
    fleet: wrapFleet(module, put, handOver, bytesOut, textOut, jsonOut),
  };
}

// The fleet's calls, wrapped the same way: what the worker (or, for a page
// opened from disk, the page) runs. Ships cross as row numbers.
function wrapFleet(module, put, handOver, bytesOut, textOut, jsonOut) {
  const problems = () => textOut(module._shipmark_fleet_problems());
  const putShips = (ships) => put(new Uint8Array(Uint32Array.from(ships).buffer));
  // A row, or why not: {row (null where the filter hides it), warnings} or {refused}.
  const placed = (row) => (row === -2 ? {refused: problems()} : {row: row < 0 ? null : row, warnings: problems()});
  return {
    // Reads a file a block at a time: readBlock(heap, at, size) writes the
    // next block into the module's memory and gives its length (0: the end);
    // progress(bytes) hears how far it came. {count, problems}, or
    // {problems} where the file cannot be used.
    open(readBlock, progress) {
      module.readBlock = (at, size) => readBlock(module.HEAPU8, at, size);
      module.readProgress = progress;
      const count = module._shipmark_fleet_open();
      module.readBlock = module.readProgress = null;
      return count < 0 ? {problems: problems()} : {count, problems: problems()};
    },
    startNew: (separator) => module._shipmark_fleet_new(separator.charCodeAt(0)),
    isOpen: () => module._shipmark_fleet_is_open() !== 0,
    size: () => module._shipmark_fleet_size(),
    shown: () => module._shipmark_fleet_shown(),
    columns: () => jsonOut(module._shipmark_fleet_columns()),
    sort: (column, descending) => module._shipmark_fleet_sort(column, descending ? 1 : 0),
    sortColumn: () => module._shipmark_fleet_sort_column(),
    descending: () => module._shipmark_fleet_descending() !== 0,
    filter: (text) => module._shipmark_fleet_filter(put(text)),
    rows: (first, count) => jsonOut(module._shipmark_fleet_rows(first, count)),
    marks: (ship) => jsonOut(module._shipmark_fleet_marks(ship)),
    ship: (ship) => jsonOut(module._shipmark_fleet_ship(ship)),
    compareMost: () => module._shipmark_fleet_compare_most(),
    // A ship {separator, edits: [nine texts by cell], caliber} added, named "ship N".
    add(ship) {
      handOver(ship.separator, ship.edits.entries(), ship.caliber);
      return placed(module._shipmark_fleet_add());
    },
    edit: (ship, column, text) => placed(module._shipmark_fleet_edit(ship, column, put(text))),
    remove: (ships) => module._shipmark_fleet_remove(putShips(ships) / 4),
    undo: () => module._shipmark_fleet_undo() !== 0,
    redo: () => module._shipmark_fleet_redo() !== 0,
    history: () => jsonOut(module._shipmark_fleet_history()),
    rowsCsv: (ships) => textOut(module._shipmark_fleet_rows_csv(putShips(ships) / 4)),
    csv: () => bytesOut(module._shipmark_fleet_csv()),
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
