// The fleet table's keys, as the window has them: what a key does where
// the current cell is. current: {row, column}; columns: the columns shown;
// rows: how many rows are shown (at least one); page: rows to a page.
// Gives {row} or {column}, the current cell's new place, or {command},
// or null where the table leaves the key to the page.
export function keyAction(event, {current, columns, rows, page}) {
  const move = {ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -Infinity, End: Infinity}[event.key];
  if (move !== undefined) return {row: Math.min(rows - 1, Math.max(0, current.row + move))};
  const step = {ArrowLeft: -1, ArrowRight: 1}[event.key];
  if (step !== undefined) {
    const next = columns.indexOf(current.column) + step;
    return {column: columns[Math.min(columns.length - 1, Math.max(0, next))]};
  }
  const command = {' ': 'pick', Enter: 'openShip', F2: 'edit', Delete: 'remove'}[event.key];
  if (command) return {command};
  const letter = event.ctrlKey || event.metaKey ? event.key.toLowerCase() : '';
  return {c: {command: 'copy'}, z: {command: event.shiftKey ? 'redo' : 'undo'}, y: {command: 'redo'}}[letter] || null;
}
