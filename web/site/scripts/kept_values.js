// What the page finds kept from an earlier visit checked before use: it may
// have been written by another version of the page, cut short, or changed
// by hand. Each value is usable as it is, or null; the caller says once what
// it drops, and the rest of the page starts. Plain functions: no page needed.

const isText = (value) => typeof value === 'string';
const isCount = (value) => Number.isInteger(value) && value >= 0;
const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The calculator's ship as the page hands it over, {separator, edits (one
// text per edit), caliber (an item index, or -1)}; shape: {edits: how many
// the calculator has, calibers: how many items its list has}.
export function usableShip(value, shape) {
  if (!isObject(value)) return null;
  const {separator, edits, caliber} = value;
  if (!isText(separator) || separator.length !== 1) return null;
  if (!Array.isArray(edits) || edits.length !== shape.edits || !edits.every(isText)) return null;
  if (!Number.isInteger(caliber) || caliber < -1 || caliber >= shape.calibers) return null;
  return {separator, edits: [...edits], caliber};
}

// A fleet's file as kept: a Blob, or its bytes; null where none.
function usableBytes(bytes) {
  if (bytes === null) return null;
  if (typeof Blob !== 'undefined' && bytes instanceof Blob) return bytes;
  if (bytes instanceof ArrayBuffer) return new Uint8Array(bytes);
  if (ArrayBuffer.isView(bytes)) return new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return undefined;
}

// The kept fleet's base: {epoch (null where kept by a page that numbered no
// changes), name, bytes (a Blob or a Uint8Array; null: no file, the fleet
// started empty), separator (of a fleet started empty, or null), modified
// (changes not downloaded)}. A name that is no file name is the download's.
export function usableBase(value) {
  if (!isObject(value)) return null;
  const bytes = usableBytes(value.bytes === undefined ? null : value.bytes);
  if (bytes === undefined) return null;
  const epoch = value.epoch === undefined ? null : value.epoch;
  if (epoch !== null && (!isText(epoch) || epoch === '')) return null;
  const separator = value.separator === undefined ? null : value.separator;
  if (separator !== null && (!isText(separator) || separator.length !== 1)) return null;
  if (bytes === null && epoch === null) return null;  // nothing to open
  const name = isText(value.name) && value.name.trim() !== '' && !/[/\\\0]/.test(value.name) ? value.name : 'fleet.csv';
  // Kept before changes were counted, it may hold some: asked before it is replaced.
  const modified = typeof value.modified === 'boolean' ? value.modified : true;
  return {epoch, name, bytes, separator, modified};
}

// The arguments each change takes, as the fleet's worker takes them.
const kChangeArgs = {
  add: (args, shape) => args.length === 1 && usableShip(args[0], shape) !== null,
  edit: (args) => args.length === 3 && isCount(args[0]) && isCount(args[1]) && isText(args[2]),
  remove: (args) => args.length === 1 && Array.isArray(args[0]) && args[0].every(isCount),
  undo: (args) => args.length === 0,
  redo: (args) => args.length === 0,
  saved: (args) => args.length === 0,  // downloaded: no change to the ships
};

export const isChangeOp = (op) => Object.hasOwn(kChangeArgs, op);

// The changes kept since a base, numbered from 1, as far as each is usable:
// a change after one that is not cannot be made without it.
export function usableChanges(changes, epoch, shape) {
  const usable = [];
  for (const change of Array.isArray(changes) ? changes : []) {
    const ok = isObject(change) && change.epoch === epoch && change.number === usable.length + 1 &&
               isChangeOp(change.op) && Array.isArray(change.args) && kChangeArgs[change.op](change.args, shape) &&
               typeof change.modified === 'boolean';
    if (!ok) break;
    usable.push({op: change.op, args: change.args, modified: change.modified, number: change.number});
  }
  return {changes: usable, dropped: (Array.isArray(changes) ? changes.length : 0) - usable.length};
}

// The table columns hidden, as kept (a JSON array of column numbers, the
// name's, 0, never among them): {hidden: the numbers, readable: false where
// what was kept is not such a list}.
export function usableHiddenColumns(text) {
  if (text === null || text === undefined) return {hidden: [], readable: true};
  let value;
  try {
    value = JSON.parse(text);
  } catch (e) {
    return {hidden: [], readable: false};
  }
  if (!Array.isArray(value) || !value.every((n) => Number.isInteger(n) && n >= 1)) {
    return {hidden: [], readable: false};
  }
  return {hidden: value, readable: true};
}
