// The fleet table's pieces as elements, from what the worker says of the
// table: the header's cells, a ship's row, a row of words, and the spacers
// that stand for the rows out of sight. They hold no state.

// The header: a sort button per column shown; onSort(column) when pressed.
export function headerCells({columns, sortColumn, descending}, shown, onSort) {
  return shown.map((index) => {
    const column = columns[index];
    const th = document.createElement('th');
    th.scope = 'col';
    th.className = (column.bar ? 'number' : '') + (index === 0 ? ' name' : '');
    if (index === sortColumn) th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = column.label;
    button.title = 'Sort by ' + column.meaning;
    button.addEventListener('click', () => onSort(index));
    th.append(button);
    return th;
  });
}

// A ship's row at a position of the rows shown: [ship, texts, shares] as
// the worker gives it; shown: the columns shown; current: the keys' place;
// onPick(ship, picked) when its pick is ticked or cleared.
export function shipRow([ship, texts, shares], position, {columns, shown, picked, current, onPick}) {
  const row = document.createElement('tr');
  row.dataset.ship = ship;
  row.dataset.position = position;
  row.setAttribute('aria-rowindex', position + 2);  // the header is row 1
  row.setAttribute('aria-selected', picked ? 'true' : 'false');
  if (position === current.row) row.classList.add('current');
  for (const c of shown) {
    const cell = document.createElement(c === 0 ? 'th' : 'td');
    cell.dataset.column = c;
    cell.id = cellId(position, c);
    if (c === 0) {
      cell.scope = 'row';
      cell.className = 'name';
      // The pick, inside the name's cell, so that both stay in sight.
      const pick = Object.assign(document.createElement('input'), {type: 'checkbox', checked: picked, tabIndex: -1});
      pick.setAttribute('aria-label', 'Pick ' + texts[0]);
      pick.addEventListener('change', () => onPick(ship, pick.checked));
      cell.append(pick, document.createTextNode(texts[0]));
    } else if (shares[c] !== null) {
      cell.className = 'number bar-cell';
      const bar = document.createElement('span');
      bar.className = 'bar';
      bar.setAttribute('aria-hidden', 'true');
      bar.style.width = (100 * shares[c]).toFixed(1) + '%';
      bar.style.backgroundColor = columns[c].tint;
      const value = document.createElement('span');
      value.className = 'value';
      value.textContent = texts[c];
      cell.append(bar, value);
    } else {
      cell.textContent = texts[c];
    }
    if (position === current.row && c === current.column) cell.classList.add('current');
    row.append(cell);
  }
  return row;
}

// The id of the cell at a position of the rows shown and a column.
export function cellId(position, column) {
  return `fleet-cell-${position}-${column}`;
}

// A row of words across span columns.
export function wordsRow(text, span) {
  const row = document.createElement('tr');
  const cell = Object.assign(document.createElement('td'), {className: 'empty', textContent: text});
  cell.colSpan = Math.max(1, span);
  row.append(cell);
  return row;
}

// The rows out of sight, as one row of their height.
export function spacerRow(height, span) {
  const row = document.createElement('tr');
  row.className = 'spacer';
  row.setAttribute('aria-hidden', 'true');
  const cell = document.createElement('td');
  cell.colSpan = span;
  cell.style.height = height + 'px';
  row.append(cell);
  return row;
}
