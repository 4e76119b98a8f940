import {ColumnChoice} from './fleet_columns.js';
import {editCell} from './fleet_editor.js';
import {keyAction} from './fleet_keys.js';
import {cellId, headerCells, shipRow, spacerRow, wordsRow} from './fleet_rows.js';

// The fleet's table on the page: only the rows in sight (and a few either
// side) are in it, however large the fleet, asked for as it scrolls; the
// keys move a current cell as the window's do, and the commands they stand
// for go to the panel; a cell is edited in place. What it draws comes from
// the worker's word on the table (show) and from the rows it asks for.
export class FleetTable {
  #elements;          // {table, scroller, columns (the Columns box), filter}
  #on;                // the panel's side: see the constructor
  #columns;           // the columns shown
  #table = null;      // what the worker last said of the table: size, shown, columns, sort, history
  #current = {row: 0, column: 0};  // the keys' place: a shown row, a column
  #rowHeight = 0;     // measured from the first row drawn
  #frame = 0;         // the pending redraw while scrolling
  #drawing = 0;       // the newest draw asked for; older answers are dropped
  #latest = null;     // the newest draw, which older ones settle with
  #editing = false;   // a cell is being edited: its row stays as it is

  // on: rows(first, count) (a promise of the rows shown from first),
  // isPicked(ship), pick(ship, picked), sort(column), openShip(), remove(),
  // copy(), undo(again), edited(ship, column, text), say(text), told(text)
  // (what kept from the last visit could not be used).
  constructor(elements, on) {
    this.#elements = elements;
    this.#on = on;
    this.#columns = new ColumnChoice(elements.columns.querySelector('.column-choices'), () => {
      this.#drawHeader();
      this.draw();
    }, on.told);
    const {table, scroller} = elements;
    scroller.addEventListener('scroll', () => {
      cancelAnimationFrame(this.#frame);
      this.#frame = requestAnimationFrame(() => this.draw());
    });
    table.addEventListener('keydown', (event) => this.#key(event));
    table.addEventListener('dblclick', (event) => {
      const cell = event.target.closest('td, th[scope=row]');
      if (!cell || !cell.dataset.column) return;
      this.#current = {row: Number(cell.parentElement.dataset.position), column: Number(cell.dataset.column)};
      if (this.#table.columns[this.#current.column].editable) this.#edit();
      else this.#on.openShip();
    });
  }

  // The worker's word on the table (null: no fleet): header and rows drawn
  // again; settles as draw does.
  show(table) {
    const {table: element} = this.#elements;
    this.#table = table;
    if (!table) {
      element.tHead.rows[0].replaceChildren();
      element.tBodies[0].replaceChildren(
        wordsRow('No fleet is open. Open a fleet file, drop one here, or add the calculator\'s ship.', 1));
      return;
    }
    if (this.#current.row >= table.shown) this.#current.row = Math.max(0, table.shown - 1);
    this.#columns.draw(table.columns);
    this.#drawHeader();
    return this.draw();
  }

  // Another fleet: the keys start at its first cell, its first row in sight.
  restart() {
    this.#current = {row: 0, column: 0};
    this.#rowHeight = 0;
    this.#elements.scroller.scrollTop = 0;
  }

  toTop() {
    this.#elements.scroller.scrollTop = 0;
  }

  // The current row moved to a shown row (null: where it is), in sight.
  moveTo(row) {
    if (row !== null) this.#current.row = row;
    this.#scrollToCurrent();
  }

  // The current row's ship, or null where no row is shown.
  async currentShip() {
    const [row] = await this.#on.rows(this.#current.row, 1);
    return row ? row[0] : null;
  }

  // A ship's row, if drawn, marked picked or not in place.
  markPicked(ship, picked) {
    const row = this.#elements.table.querySelector(`tr[data-ship="${ship}"]`);
    if (!row) return;
    row.setAttribute('aria-selected', picked ? 'true' : 'false');
    row.querySelector('input[type=checkbox]').checked = picked;
  }

  #shown() {
    return this.#columns.shown(this.#table.columns);
  }

  #drawHeader() {
    this.#elements.table.tHead.rows[0].replaceChildren(...headerCells(this.#table, this.#shown(), this.#on.sort));
  }

  // Draws the rows in sight, and a few either side; settles once the rows
  // of the newest draw asked for are in the page (or an edit holds them).
  draw() {
    this.#latest = this.#drawRows();
    return this.#latest;
  }

  async #drawRows() {
    const {table, scroller, filter} = this.#elements;
    const t = this.#table;
    if (!t) return;
    const drawing = ++this.#drawing;
    table.setAttribute('aria-rowcount', t.shown + 1);
    const height = this.#rowHeight || 24;
    const first = Math.max(0, Math.floor(scroller.scrollTop / height) - 10);
    const count = Math.ceil(scroller.clientHeight / height) + 20;
    const rows = await this.#on.rows(first, count);
    if (this.#editing) return;  // the edit has the rows
    if (drawing !== this.#drawing) return this.#latest;  // a newer draw has them
    const shown = this.#shown();
    if (t.shown === 0) {
      const words = t.size === 0 ? 'This fleet has no ships. Add the calculator\'s ship.'
                                 : `No ship's name holds \u201c${filter.value}\u201d.`;
      table.tBodies[0].replaceChildren(wordsRow(words, shown.length));
      table.removeAttribute('aria-activedescendant');
      return;
    }
    const place = {columns: t.columns, shown, current: this.#current, onPick: this.#on.pick};
    const drawn = rows.map((row, i) => shipRow(row, first + i, {...place, picked: this.#on.isPicked(row[0])}));
    table.tBodies[0].replaceChildren(spacerRow(first * height, shown.length), ...drawn,
                                     spacerRow(Math.max(0, t.shown - first - drawn.length) * height, shown.length));
    const current = document.getElementById(cellId(this.#current.row, this.#current.column));
    if (current) table.setAttribute('aria-activedescendant', current.id);
    if (!this.#rowHeight && drawn.length > 0) {
      this.#rowHeight = drawn[0].getBoundingClientRect().height || 24;
      if (this.#rowHeight !== height) return this.draw();
    }
  }

  #key(event) {
    if (this.#editing || !this.#table || this.#table.shown === 0) return;
    const page = Math.max(1, Math.floor(this.#elements.scroller.clientHeight / (this.#rowHeight || 24)) - 1);
    const action = keyAction(event, {current: this.#current, columns: this.#shown(), rows: this.#table.shown, page});
    if (!action) return;
    event.preventDefault();
    if (action.command) this.#run(action.command);
    else Object.assign(this.#current, action);  // {row} or {column}
    this.#scrollToCurrent();
    this.draw();
  }

  #run(command) {
    const on = this.#on;
    const commands = {
      pick: async () => {
        const ship = await this.currentShip();
        if (ship !== null) on.pick(ship, !on.isPicked(ship));
      },
      openShip: on.openShip, edit: () => this.#edit(), remove: on.remove, copy: on.copy,
      undo: () => on.undo(false), redo: () => on.undo(true),
    };
    commands[command]();
  }

  #scrollToCurrent() {
    const {scroller, table} = this.#elements;
    const height = this.#rowHeight || 24;
    const top = this.#current.row * height, header = table.tHead.getBoundingClientRect().height;
    if (top < scroller.scrollTop) scroller.scrollTop = top;
    else if (top + height + header > scroller.scrollTop + scroller.clientHeight)
      scroller.scrollTop = top + height + header - scroller.clientHeight;
  }

  #edit() {
    const {row, column} = this.#current;
    const {meaning, editable} = this.#table.columns[column];
    if (!editable) {
      this.#on.say(`The ${meaning} is worked out from the inputs, not typed`);
      return;
    }
    const cell = document.getElementById(cellId(row, column));
    if (!cell) return;
    const ship = Number(cell.parentElement.dataset.ship);
    this.#editing = true;
    editCell(cell, meaning, (text) => {
      this.#editing = false;
      this.#elements.table.focus();
      if (text === null) this.draw();
      else this.#on.edited(ship, column, text);
    });
  }
}
