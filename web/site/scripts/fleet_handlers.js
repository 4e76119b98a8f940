// What the fleet answers, op by op: the same in the worker and, for a page
// opened from disk (where no worker can start), on the page itself. Each op
// takes plain values and gives plain values back, as messages carry them.

// A file read a block at a time, as the module asks for blocks: a File in a
// worker (a slice read then and there, never the whole file in memory), or
// bytes already read.
function blockReader(source) {
  let offset = 0;
  if (source instanceof Uint8Array) {
    return (heap, at, size) => {
      const block = source.subarray(offset, offset + size);
      heap.set(block, at);
      offset += block.length;
      return block.length;
    };
  }
  const reader = new FileReaderSync();
  return (heap, at, size) => {
    const block = new Uint8Array(reader.readAsArrayBuffer(source.slice(offset, offset + size)));
    heap.set(block, at);
    offset += block.length;
    return block.length;
  };
}

// fleet: the module's fleet calls (wrapFleet); tell(message): a message to
// the page while an op runs (the reading's progress).
export function createFleetHandlers(fleet, tell) {
  // What the panel shows of the table, after every change.
  const table = () => ({size: fleet.size(), shown: fleet.shown(), columns: fleet.columns(), most: fleet.compareMost(),
                        sortColumn: fleet.sortColumn(), descending: fleet.descending(), history: fleet.history()});
  const handlers = {
    // source: a File or its bytes; total: its size in bytes.
    open(source, total) {
      let told = -1;
      const opened = fleet.open(blockReader(source), (bytes) => {
        const percent = total > 0 ? Math.floor(100 * bytes / total) : -1;
        if (percent > told) tell({progress: told = percent});
      });
      return opened.count === undefined ? opened : {...opened, ...table()};
    },
    startNew(separator) {
      fleet.startNew(separator);
      return table();
    },
    table,
    sort(column, descending) {
      fleet.sort(column, descending);
      return table();
    },
    filter(text) {
      fleet.filter(text);
      return table();
    },
    rows: (first, count) => fleet.rows(first, count),
    marks: (ships) => ships.map((ship) => fleet.marks(ship)),
    ship: (ship) => fleet.ship(ship),
    add: (ship) => ({...fleet.add(ship), ...table()}),
    edit: (ship, column, text) => ({...fleet.edit(ship, column, text), ...table()}),
    remove: (ships) => ({removed: fleet.remove(ships), ...table()}),
    undo: () => ({done: fleet.undo(), ...table()}),
    redo: () => ({done: fleet.redo(), ...table()}),
    rowsCsv: (ships) => fleet.rowsCsv(ships),
    csv: () => fleet.csv(),
    // Changes kept ({op, args, modified}) made again, in order, as far as
    // each can be: {table, modified (after the last made; null: none),
    // failure (why one could not be made; null)}.
    replay(changes) {
      let modified = null;
      for (const {op, args, modified: after} of changes) {
        try {
          if (op !== 'saved') handlers[op](...args);
        } catch (e) {
          return {table: table(), modified, failure: e && e.message ? e.message : String(e)};
        }
        modified = after;
      }
      return {table: table(), modified, failure: null};
    },
  };
  return handlers;
}
