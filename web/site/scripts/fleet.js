import {copyText} from './clipboard.js';
import {drawComparison, pictureOf} from './chart.js';
import {FleetClient} from './fleet_client.js';

// The fleet panel: a fleet file opened (the file input, or a file dropped on
// the page) and read in a worker as shipmark-rate reads it, with progress
// and Cancel; the ships ranked in a table named "Fleet", the name in sight
// while it scrolls sideways, the total and each mark drawn as a bar scaled
// to the fleet; sorting by any column, a filter by name, columns hidden and
// shown; ships picked to compare (two to four, a chart and words), edited in
// place, opened in the calculator, copied, removed, every change undoable;
// the calculator's ship added; the fleet downloaded as the tool writes it
// and kept across reloads. The keys do what they do in the window. Only the
// rows in sight are in the page, however large the fleet.
export class FleetPanel {
  // What it shows and keeps.
  #client;            // the fleet, in its worker
  #calculator;        // the calculator: its pending exit rule, its ship in and out
  #announce;          // tells screen readers
  #separator;         // the page's decimal separator, for the chart's scale
  #keep;              // keeps the fleet for the next visit: keep(name, file as a Blob)
  #table = null;      // what the worker last said of the table: size, shown, columns, sort, history
  #hidden;            // hidden columns (numbers), remembered
  #picked = new Set();  // ships picked (to compare, copy, remove)
  #current = {row: 0, column: 0};  // the keys' place: a shown row, a column
  #fileName = 'fleet.csv';
  #rowHeight = 0;     // measured from the first row drawn
  #frame = 0;         // the pending redraw while scrolling
  #drawing = 0;       // the newest draw asked for; older answers are dropped
  #editing = null;    // the cell being edited: {ship, column, input}
  #keptTimer = 0;     // the pending keeping of the fleet
  #elements;          // the panel's controls, by role

  constructor(shipmark, calculator, announce, keep) {
    this.#client = new FleetClient(shipmark.fleet);
    this.#client.onProgress = (percent) => this.#progress(percent);
    this.#client.onLost = () => this.#lost();
    this.#calculator = calculator;
    this.#announce = announce;
    this.#separator = shipmark.separator;
    this.#keep = keep;
    this.#hidden = new Set(JSON.parse(localStorage.getItem('shipmark.hiddenColumns') || '[]'));
    const $ = (id) => document.getElementById(id);
    this.#elements = {
      opener: $('fleet-open'), startNew: $('fleet-new'), add: $('fleet-add'), openShip: $('fleet-open-ship'),
      remove: $('fleet-remove'), undo: $('fleet-undo'), redo: $('fleet-redo'), copy: $('fleet-copy'),
      download: $('fleet-download'), columns: $('fleet-columns'), filter: $('fleet-filter'), status: $('fleet-status'),
      problems: $('fleet-problems'), loading: $('fleet-loading'), progress: $('fleet-progress'), cancel: $('fleet-cancel'),
      scroller: $('fleet-scroll'), table: $('fleet-table'), comparison: $('comparison'), ownScales: $('own-scales'),
      saveSvg: $('save-svg'), savePng: $('save-png'),
    };
    this.#bind();
    this.#refresh(null);
  }

  // Reads a file (a File, a Blob with a name, or kept bytes with a name);
  // kept: it is the fleet kept from the last visit (not kept again).
  async open(file, name = file.name, kept = false) {
    const start = performance.now();
    this.#say('Reading ' + name + '…');
    this.#showProblems('');
    this.#elements.loading.hidden = false;
    this.#progress(0);
    let answer;
    try {
      answer = await this.#client.open(file);
    } catch (e) {
      this.#say(e.cancelled ? `Reading ${name} was cancelled` : `${name} cannot be read: ${e.message}`);
      return false;
    } finally {
      this.#elements.loading.hidden = true;
    }
    this.#showProblems(answer.problems);
    if (answer.count === undefined) {
      const why = answer.problems.split('\n')[0];
      this.#say(`${name} cannot be opened as a fleet` + (/^(header|row)/.test(why) ? '' : `: ${why}`));
      return false;
    }
    this.#fileName = name;
    this.#picked.clear();
    this.#current = {row: 0, column: 0};
    this.#elements.filter.value = '';
    this.#rowHeight = 0;
    this.#elements.scroller.scrollTop = 0;
    this.#refresh(answer);
    this.#say(`${answer.count} ${answer.count === 1 ? 'ship' : 'ships'}, ranked by total`);
    this.#measureUntilPainted('shipmark fleet open', start);
    // A file just opened is kept as it is: the browser stores it on its own,
    // and the worker is not asked to write it out again.
    if (!kept) this.#keepNow(file instanceof Blob ? file : new Blob([file]));
    return true;
  }

  get reading() { return this.#client.reading; }

  #bind() {
    const e = this.#elements;
    e.scroller.addEventListener('scroll', () => {
      cancelAnimationFrame(this.#frame);
      this.#frame = requestAnimationFrame(() => this.#draw());
    });
    e.opener.addEventListener('change', () => {
      if (e.opener.files.length > 0) this.open(e.opener.files[0]);
      e.opener.value = '';
    });
    // A file dropped anywhere on the page.
    const carriesFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes('Files');
    document.addEventListener('dragover', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) this.open(event.dataTransfer.files[0]);
    });
    e.cancel.addEventListener('click', () => this.#client.cancel());
    e.filter.addEventListener('input', async () => {
      this.#refresh(await this.#client.call('filter', e.filter.value));
      e.scroller.scrollTop = 0;
      this.#say(`${this.#table.shown} of ${this.#table.size} ships`);
    });
    e.startNew.addEventListener('click', () => this.#startNew());
    e.add.addEventListener('click', () => this.#addCalculatorsShip());
    e.openShip.addEventListener('click', () => this.#openInCalculator());
    e.remove.addEventListener('click', () => this.#remove());
    e.undo.addEventListener('click', () => this.#undo(false));
    e.redo.addEventListener('click', () => this.#undo(true));
    e.copy.addEventListener('click', () => this.#copy());
    e.download.addEventListener('click', () => this.#download());
    e.ownScales.addEventListener('change', () => this.#drawComparison());
    e.saveSvg.addEventListener('click', () => this.#saveComparison('svg'));
    e.savePng.addEventListener('click', () => this.#saveComparison('png'));
    e.table.addEventListener('keydown', (event) => this.#key(event));
    e.table.addEventListener('dblclick', (event) => {
      const cell = event.target.closest('td, th[scope=row]');
      if (!cell || !cell.dataset.column) return;
      this.#current = {row: Number(cell.parentElement.dataset.position), column: Number(cell.dataset.column)};
      if (this.#table.columns[this.#current.column].editable) this.#edit();
      else this.#openInCalculator();
    });
  }

  #say(text) {
    this.#elements.status.textContent = text;
  }

  #progress(percent) {
    const bar = this.#elements.progress;
    if (percent < 0) bar.removeAttribute('value');  // a stream: busy, no share
    else bar.value = percent;
  }

  #lost() {
    this.#refresh(null);
    this.#say('The fleet could not be held in this page\'s memory and is closed; open it again, or a smaller one');
  }

  #showProblems(text) {
    const {problems} = this.#elements;
    problems.replaceChildren();
    const lines = (text || '').split('\n').filter((l) => l);
    if (lines.length === 0) return;
    const details = document.createElement('details');
    const summary = document.createElement('summary');
    summary.textContent = lines.length === 1 ? '1 message' : lines.length + ' messages';
    const list = document.createElement('ul');
    for (const line of lines.slice(0, 1000)) list.append(Object.assign(document.createElement('li'), {textContent: line}));
    details.append(summary, list);
    problems.append(details);
  }

  // The worker's word on the table (null: no fleet): the header, the
  // controls and the rows drawn again.
  #refresh(table) {
    const e = this.#elements;
    this.#table = table;
    const t = table;
    for (const control of [e.filter, e.download, e.copy, e.remove, e.openShip]) control.disabled = !t;
    e.undo.disabled = !t || !t.history.undo;
    e.redo.disabled = !t || !t.history.redo;
    e.undo.textContent = t && t.history.undo ? 'Undo ' + t.history.undo : 'Undo';
    e.redo.textContent = t && t.history.redo ? 'Redo ' + t.history.redo : 'Redo';
    if (!t) {
      e.table.tHead.rows[0].replaceChildren();
      e.table.tBodies[0].replaceChildren(this.#words('No fleet is open. Open a fleet file, drop one here, or add the calculator\'s ship.'));
      this.#drawComparison();
      return;
    }
    if (this.#current.row >= t.shown) this.#current.row = Math.max(0, t.shown - 1);
    this.#drawColumnChoices();
    this.#drawHeader();
    this.#draw();
    this.#drawComparison();
  }

  #visibleColumns() {
    return this.#table.columns.map((column, index) => index).filter((index) => !this.#hidden.has(index));
  }

  #drawColumnChoices() {
    const box = this.#elements.columns.querySelector('.column-choices');
    box.replaceChildren();
    this.#table.columns.forEach((column, index) => {
      if (index === 0) return;  // the name always shows
      const label = document.createElement('label');
      const check = Object.assign(document.createElement('input'), {type: 'checkbox', checked: !this.#hidden.has(index)});
      check.addEventListener('change', () => {
        if (check.checked) this.#hidden.delete(index);
        else this.#hidden.add(index);
        localStorage.setItem('shipmark.hiddenColumns', JSON.stringify([...this.#hidden]));
        this.#drawHeader();
        this.#draw();
      });
      label.append(check, ' ' + column.meaning);
      box.append(label);
    });
  }

  #drawHeader() {
    const {columns, sortColumn, descending} = this.#table;
    const cells = this.#visibleColumns().map((index) => {
      const column = columns[index];
      const th = document.createElement('th');
      th.scope = 'col';
      th.className = (column.bar ? 'number' : '') + (index === 0 ? ' name' : '');
      if (index === sortColumn) th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = column.label;
      button.title = 'Sort by ' + column.meaning;
      button.addEventListener('click', () => this.#sortBy(index));
      th.append(button);
      return th;
    });
    this.#elements.table.tHead.rows[0].replaceChildren(...cells);
  }

  async #sortBy(index) {
    const start = performance.now();
    const t = this.#table;
    const descending = index === t.sortColumn ? !t.descending : t.columns[index].bar;
    this.#refresh(await this.#client.call('sort', index, descending));
    const text = `${this.#table.shown} ships, by ${t.columns[index].meaning}, ${descending ? 'highest' : 'lowest'} first`;
    this.#say(text);
    this.#announce(text);
    this.#measureUntilPainted('shipmark fleet sort', start);
  }

  #words(text) {
    const row = document.createElement('tr');
    const cell = Object.assign(document.createElement('td'), {className: 'empty', textContent: text});
    cell.colSpan = Math.max(1, this.#table ? this.#visibleColumns().length : 1);
    row.append(cell);
    return row;
  }

  #spacer(height) {
    const row = document.createElement('tr');
    row.className = 'spacer';
    row.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = this.#visibleColumns().length;
    cell.style.height = height + 'px';
    row.append(cell);
    return row;
  }

  #drawRow([ship, texts, shares], position) {
    const columns = this.#table.columns;
    const row = document.createElement('tr');
    row.dataset.ship = ship;
    row.dataset.position = position;
    row.setAttribute('aria-rowindex', position + 2);  // the header is row 1
    const picked = this.#picked.has(ship);
    row.setAttribute('aria-selected', picked ? 'true' : 'false');
    if (position === this.#current.row) row.classList.add('current');
    for (const c of this.#visibleColumns()) {
      const cell = document.createElement(c === 0 ? 'th' : 'td');
      cell.dataset.column = c;
      cell.id = `fleet-cell-${position}-${c}`;
      if (c === 0) {
        cell.scope = 'row';
        cell.className = 'name';
        // The pick, inside the name's cell, so that both stay in sight.
        const pick = Object.assign(document.createElement('input'), {type: 'checkbox', checked: picked, tabIndex: -1});
        pick.setAttribute('aria-label', 'Pick ' + texts[0]);
        pick.addEventListener('change', () => this.#pick(ship, pick.checked));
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
      if (position === this.#current.row && c === this.#current.column) cell.classList.add('current');
      row.append(cell);
    }
    return row;
  }

  // Draws the rows in sight, and a few either side.
  async #draw() {
    const {table, scroller} = this.#elements;
    const t = this.#table;
    if (!t) return;
    const drawing = ++this.#drawing;
    table.setAttribute('aria-rowcount', t.shown + 1);
    const height = this.#rowHeight || 24;
    const first = Math.max(0, Math.floor(scroller.scrollTop / height) - 10);
    const count = Math.ceil(scroller.clientHeight / height) + 20;
    const rows = await this.#client.call('rows', first, count);
    if (drawing !== this.#drawing || this.#editing) return;  // a newer draw, or an edit, has the rows
    if (t.shown === 0) {
      const words = t.size === 0 ? 'This fleet has no ships. Add the calculator\'s ship.'
                                 : `No ship's name holds \u201c${this.#elements.filter.value}\u201d.`;
      table.tBodies[0].replaceChildren(this.#words(words));
      table.removeAttribute('aria-activedescendant');
      return;
    }
    const drawn = rows.map((row, i) => this.#drawRow(row, first + i));
    table.tBodies[0].replaceChildren(this.#spacer(first * height), ...drawn,
                                     this.#spacer(Math.max(0, t.shown - first - drawn.length) * height));
    const current = document.getElementById(`fleet-cell-${this.#current.row}-${this.#current.column}`);
    if (current) table.setAttribute('aria-activedescendant', current.id);
    if (!this.#rowHeight && drawn.length > 0) {
      this.#rowHeight = drawn[0].getBoundingClientRect().height || 24;
      if (this.#rowHeight !== height) this.#draw();
    }
  }

  // The keys, as the window has them.
  async #key(event) {
    if (this.#editing || !this.#table || this.#table.shown === 0) return;
    const t = this.#table;
    const visible = this.#visibleColumns();
    const place = visible.indexOf(this.#current.column);
    const page = Math.max(1, Math.floor(this.#elements.scroller.clientHeight / (this.#rowHeight || 24)) - 1);
    const control = event.ctrlKey || event.metaKey;
    const move = {ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page}[event.key];
    if (move !== undefined) {
      this.#current.row = Math.min(t.shown - 1, Math.max(0, this.#current.row + move));
    } else if (event.key === 'Home' || event.key === 'End') {
      this.#current.row = event.key === 'Home' ? 0 : t.shown - 1;
    } else if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
      const next = Math.min(visible.length - 1, Math.max(0, place + (event.key === 'ArrowRight' ? 1 : -1)));
      this.#current.column = visible[next];
    } else if (event.key === ' ') {
      const ship = await this.#currentShip();
      if (ship !== null) this.#pick(ship, !this.#picked.has(ship));
    } else if (event.key === 'Enter') {
      this.#openInCalculator();
    } else if (event.key === 'F2') {
      this.#edit();
    } else if (event.key === 'Delete') {
      this.#remove();
    } else if (control && event.key.toLowerCase() === 'c') {
      this.#copy();
    } else if (control && event.key.toLowerCase() === 'z') {
      this.#undo(event.shiftKey);
    } else if (control && event.key.toLowerCase() === 'y') {
      this.#undo(true);
    } else {
      return;
    }
    event.preventDefault();
    this.#scrollToCurrent();
    this.#draw();
  }

  #scrollToCurrent() {
    const {scroller, table} = this.#elements;
    const height = this.#rowHeight || 24;
    const top = this.#current.row * height, header = table.tHead.getBoundingClientRect().height;
    if (top < scroller.scrollTop) scroller.scrollTop = top;
    else if (top + height + header > scroller.scrollTop + scroller.clientHeight)
      scroller.scrollTop = top + height + header - scroller.clientHeight;
  }

  async #currentShip() {
    const [row] = await this.#client.call('rows', this.#current.row, 1);
    return row ? row[0] : null;
  }

  // The picked ships, or the current one where none is picked.
  async #chosen() {
    if (this.#picked.size > 0) return [...this.#picked];
    const ship = await this.#currentShip();
    return ship === null ? [] : [ship];
  }

  #pick(ship, picked) {
    if (picked) this.#picked.add(ship);
    else this.#picked.delete(ship);
    const most = this.#table.most;
    const pickMore = 'Pick one to three more ships to compare them';
    if (this.#picked.size === 1) this.#say(pickMore);
    else if (this.#picked.size > most) this.#say(`Compare at most ${most} ships`);
    else if (this.#elements.status.textContent === pickMore) this.#say('');  // the hint for one ship no longer holds
    // The row drawn already marked as it is, in place.
    const row = this.#elements.table.querySelector(`tr[data-ship="${ship}"]`);
    if (row) {
      row.setAttribute('aria-selected', picked ? 'true' : 'false');
      row.querySelector('input[type=checkbox]').checked = picked;
    }
    this.#drawComparison();
  }

  async #drawComparison() {
    const ships = this.#table ? [...this.#picked] : [];
    const marks = ships.length >= 2 && ships.length <= this.#table.most ? await this.#client.call('marks', ships) : [];
    const columns = this.#table ? this.#table.columns : [];
    const before = this.#elements.comparison.querySelector('figcaption').textContent;
    drawComparison(this.#elements.comparison, marks.filter((m) => m), columns, this.#separator(),
                   this.#elements.ownScales.checked);
    const words = this.#elements.comparison.querySelector('figcaption').textContent;
    if (words && words !== before) this.#announce('Comparing ' + words);
  }

  // Keeps the fleet for the next visit, a moment after the last change.
  #kept() {
    clearTimeout(this.#keptTimer);
    this.#keptTimer = setTimeout(async () => {
      if (!this.#table) return;
      this.#keepNow(new Blob([await this.#client.call('csv')]));
    }, 300);
  }

  #keepNow(file) {
    clearTimeout(this.#keptTimer);
    this.#keep(this.#fileName, file);
  }

  // A change the worker made: the table drawn again, the fleet kept, said.
  #changed(answer, text) {
    this.#refresh(answer);
    this.#kept();
    if (text) {
      this.#say(text);
      this.#announce(text);
    }
  }

  async #startNew() {
    this.#picked.clear();
    this.#fileName = 'fleet.csv';
    this.#changed(await this.#client.call('startNew', this.#separator()), 'A new fleet, with no ships');
  }

  async #addCalculatorsShip() {
    this.#calculator.runPendingExitRule();
    const answer = await this.#client.call('add', this.#calculator.ship());
    if (answer.refused !== undefined) {
      this.#showProblems(answer.refused);
      this.#say('Not added: ' + answer.refused.trim());
      return;
    }
    this.#showProblems(answer.warnings);
    if (answer.row !== null) {
      this.#current.row = answer.row;
      this.#scrollToCurrent();
    }
    this.#changed(answer, `Added ship ${answer.size}` + (answer.warnings ? ', rated as the calculator rates it' : ''));
  }

  async #openInCalculator() {
    const ship = await this.#currentShip();
    if (ship === null) return;
    this.#calculator.showShip(await this.#client.call('ship', ship));
    this.#say('Opened in the calculator');
  }

  #edit() {
    const column = this.#current.column;
    if (!this.#table.columns[column].editable) {
      this.#say(`The ${this.#table.columns[column].meaning} is worked out from the inputs, not typed`);
      return;
    }
    const cell = document.getElementById(`fleet-cell-${this.#current.row}-${column}`);
    if (!cell) return;
    const ship = Number(cell.parentElement.dataset.ship);
    const input = Object.assign(document.createElement('input'), {type: 'text', className: 'cell-editor'});
    input.value = cell.tagName === 'TH' ? cell.lastChild.textContent : cell.textContent;
    input.setAttribute('aria-label', 'Edit ' + this.#table.columns[column].meaning);
    const before = input.value;
    this.#editing = {ship, column, input};
    cell.replaceChildren(input);
    input.focus();
    input.select();
    let finished = false;
    const finish = async (keep) => {
      if (finished) return;
      finished = true;
      this.#editing = null;
      this.#elements.table.focus();
      if (!keep || input.value === before) {
        this.#draw();
        return;
      }
      const answer = await this.#client.call('edit', ship, column, input.value);
      if (answer.refused !== undefined) {
        this.#say('Not changed: ' + answer.refused.trim());
        this.#draw();
        return;
      }
      if (answer.row !== null) this.#current.row = answer.row;
      this.#scrollToCurrent();
      this.#changed(answer, answer.warnings ? 'Rated as the calculator rates it: ' + answer.warnings.trim() : 'Changed');
    };
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        finish(event.key === 'Enter');
      }
    });
    input.addEventListener('blur', () => finish(true));
  }

  async #remove() {
    const ships = await this.#chosen();
    if (ships.length === 0) return;
    const answer = await this.#client.call('remove', ships);
    for (const ship of ships) this.#picked.delete(ship);
    this.#changed(answer, `Removed ${answer.removed} ${answer.removed === 1 ? 'ship' : 'ships'}; Undo brings back`);
  }

  async #undo(again) {
    if (!this.#table) return;
    const name = again ? this.#table.history.redo : this.#table.history.undo;
    if (!name) return;
    const answer = await this.#client.call(again ? 'redo' : 'undo');
    this.#changed(answer, (again ? 'Done again: ' : 'Undone: ') + name);
  }

  async #copy() {
    const ships = await this.#chosen();
    if (ships.length === 0) return;
    const copied = await copyText(await this.#client.call('rowsCsv', ships));
    this.#say(copied ? `Copied ${ships.length} ${ships.length === 1 ? 'row' : 'rows'}` : 'The rows could not be copied');
  }

  async #download() {
    this.#offer(new Blob([await this.#client.call('csv')], {type: 'text/csv'}), this.#fileName);
  }

  async #saveComparison(kind) {
    const picture = await pictureOf(this.#elements.comparison.querySelector('svg'), kind);
    if (picture) this.#offer(picture, 'comparison.' + kind);
  }

  #offer(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // For the browser's performance tools (and the benchmark): from the
  // request to the rows painted.
  #measureUntilPainted(name, start) {
    requestAnimationFrame(() => setTimeout(() => {
      performance.clearMeasures(name);
      performance.measure(name, {start});
    }));
  }
}
