import {drawComparison} from './chart.js';

// The fleet panel: a fleet file opened (the file input, or a file dropped on
// the page) and read by the module as shipmark-rate reads it; the ships
// ranked in a table named "Fleet", each mark drawn as a bar scaled to the
// fleet, sortable by any column, filtered by name; two to four ships
// compared in a chart; the calculator's ship added; the fleet downloaded as
// the tool writes it. Only the rows in sight are in the page, however large
// the fleet.
export class FleetPanel {
  // What it shows and keeps.
  #fleet;             // the module's fleet calls
  #calculator;        // the calculator's events (its pending exit rule)
  #announce;          // tells screen readers
  #separator;         // the page's decimal separator, for the chart's scale
  #columns = [];      // the table's columns, from the module
  #compared = [];     // ship indexes, in the order they were picked
  #fileName = 'fleet.csv';
  #open = false;      // a fleet is open (read, or started by an addition)
  #rowHeight = 0;     // measured from the first row drawn
  #frame = 0;         // the pending redraw while scrolling
  #elements;          // the panel's controls, by role

  constructor(shipmark, calculator, announce) {
    this.#fleet = shipmark.fleet;
    this.#calculator = calculator;
    this.#announce = announce;
    this.#separator = shipmark.separator;
    const $ = (id) => document.getElementById(id);
    this.#elements = {
      opener: $('fleet-open'), add: $('fleet-add'), download: $('fleet-download'), filter: $('fleet-filter'),
      status: $('fleet-status'), problems: $('fleet-problems'), scroller: $('fleet-scroll'), table: $('fleet-table'),
      comparison: $('comparison'),
    };
    this.#bind();
    this.#drawHeader();
  }

  // Reads a file (a File or a Blob with a name) as the fleet.
  async open(file) {
    const start = performance.now();
    this.#say('Reading ' + file.name + '…');
    this.#showProblems('');
    // The message is drawn before the module takes the thread.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      this.#say(`${file.name} cannot be read: ${e.message}`);
      return;
    }
    const opened = this.#fleet.open(bytes);
    bytes = null;
    this.#showProblems(opened.problems);
    if (opened.count === undefined) {
      const why = opened.problems.split('\n')[0];
      this.#say(`${file.name} cannot be opened as a fleet` + (/^(header|row)/.test(why) ? '' : `: ${why}`));
      return;
    }
    this.#opened(opened.count, file.name);
    this.#measureUntilPainted('shipmark fleet open', start);
  }

  #bind() {
    const {opener, add, download, filter, scroller} = this.#elements;
    scroller.addEventListener('scroll', () => {
      cancelAnimationFrame(this.#frame);
      this.#frame = requestAnimationFrame(() => this.#draw());
    });
    opener.addEventListener('change', () => {
      if (opener.files.length > 0) this.open(opener.files[0]);
      opener.value = '';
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
    filter.addEventListener('input', () => {
      this.#fleet.filter(filter.value);
      scroller.scrollTop = 0;
      this.#draw();
      this.#say(`${this.#fleet.shown()} of ${this.#fleet.size()} ships`);
    });
    add.addEventListener('click', () => this.#addCalculatorsShip());
    download.addEventListener('click', () => this.#download());
  }

  #say(text) {
    this.#elements.status.textContent = text;
  }

  #showProblems(text) {
    const {problems} = this.#elements;
    problems.replaceChildren();
    const lines = text.split('\n').filter((l) => l);
    if (lines.length === 0) return;
    const details = document.createElement('details');
    const summary = document.createElement('summary');
    summary.textContent = lines.length === 1 ? '1 message' : lines.length + ' messages';
    const list = document.createElement('ul');
    for (const line of lines.slice(0, 1000)) list.append(Object.assign(document.createElement('li'), {textContent: line}));
    details.append(summary, list);
    problems.append(details);
  }

  #drawHeader() {
    this.#columns = this.#fleet.columns();
    const sorted = this.#fleet.sortColumn(), descending = this.#fleet.descending();
    const cells = [Object.assign(document.createElement('th'), {scope: 'col', textContent: 'Compare'})];
    this.#columns.forEach((column, index) => {
      const th = document.createElement('th');
      th.scope = 'col';
      if (column.bar) th.className = 'number';
      if (index === sorted) th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = column.label;
      button.title = 'Sort by ' + column.meaning;
      button.addEventListener('click', () => this.#sortBy(index));
      th.append(button);
      cells.push(th);
    });
    this.#elements.table.tHead.rows[0].replaceChildren(...cells);
  }

  #sortBy(index) {
    const start = performance.now();
    const descending = index === this.#fleet.sortColumn() ? !this.#fleet.descending() : this.#columns[index].bar;
    this.#fleet.sort(index, descending);
    this.#drawHeader();
    this.#draw();
    this.#say(`${this.#fleet.shown()} ships, by ${this.#columns[index].meaning}, ${descending ? 'highest' : 'lowest'} first`);
    this.#measureUntilPainted('shipmark fleet sort', start);
  }

  #spacer(height) {
    const row = document.createElement('tr');
    row.className = 'spacer';
    row.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = this.#columns.length + 1;
    cell.style.height = height + 'px';
    row.append(cell);
    return row;
  }

  #drawRow([ship, texts, shares], position) {
    const row = document.createElement('tr');
    row.setAttribute('aria-rowindex', position + 2);  // the header is row 1
    const pick = document.createElement('input');
    pick.type = 'checkbox';
    pick.checked = this.#compared.includes(ship);
    pick.setAttribute('aria-label', 'Compare ' + texts[0]);
    pick.addEventListener('change', () => this.#toggleCompared(ship, pick));
    const first = document.createElement('td');
    first.append(pick);
    row.append(first);
    texts.forEach((text, c) => {
      const cell = document.createElement(c === 0 ? 'th' : 'td');
      if (c === 0) cell.scope = 'row';
      if (shares[c] !== null) {
        cell.className = 'number bar-cell';
        const bar = document.createElement('span');
        bar.className = 'bar';
        bar.setAttribute('aria-hidden', 'true');
        bar.style.width = (100 * shares[c]).toFixed(1) + '%';
        bar.style.backgroundColor = this.#columns[c].colour;
        const value = document.createElement('span');
        value.className = 'value';
        value.textContent = text;
        cell.append(bar, value);
      } else {
        cell.textContent = text;
      }
      row.append(cell);
    });
    return row;
  }

  // Draws the rows in sight, and a few either side.
  #draw() {
    const {table, scroller} = this.#elements;
    const shown = this.#fleet.shown();
    table.setAttribute('aria-rowcount', shown + 1);
    const height = this.#rowHeight || 24;
    const first = Math.max(0, Math.floor(scroller.scrollTop / height) - 10);
    const count = Math.ceil(scroller.clientHeight / height) + 20;
    const rows = this.#fleet.rows(first, count).map((row, i) => this.#drawRow(row, first + i));
    table.tBodies[0].replaceChildren(this.#spacer(first * height), ...rows,
                                     this.#spacer(Math.max(0, shown - first - rows.length) * height));
    if (!this.#rowHeight && rows.length > 0) {
      this.#rowHeight = rows[0].getBoundingClientRect().height || 24;
      if (this.#rowHeight !== height) this.#draw();
    }
  }

  #toggleCompared(ship, pick) {
    const at = this.#compared.indexOf(ship);
    const most = this.#fleet.compareMost();
    if (pick.checked && at < 0) {
      if (this.#compared.length === most) {
        pick.checked = false;
        this.#say(`Compare at most ${most} ships`);
        return;
      }
      this.#compared.push(ship);
    } else if (!pick.checked && at >= 0) {
      this.#compared.splice(at, 1);
    }
    this.#drawComparison();
    if (this.#compared.length === 1) this.#say('Pick one to three more ships to compare');
  }

  #drawComparison() {
    drawComparison(this.#elements.comparison, this.#compared.map((s) => this.#fleet.marks(s)), this.#columns,
                   this.#separator());
  }

  #opened(count, name) {
    const {filter, download, scroller} = this.#elements;
    this.#compared.length = 0;
    this.#drawComparison();
    this.#fileName = name;
    this.#open = true;
    filter.value = '';
    filter.disabled = false;
    download.disabled = false;
    this.#rowHeight = 0;
    scroller.scrollTop = 0;
    this.#drawHeader();
    this.#draw();
    this.#say(`${count} ${count === 1 ? 'ship' : 'ships'}, ranked by total`);
  }

  #addCalculatorsShip() {
    this.#calculator.runPendingExitRule();
    const added = this.#fleet.add();
    if (added.refused !== undefined) {
      this.#showProblems(added.refused);
      this.#say('Not added: ' + added.refused.trim());
      return;
    }
    this.#showProblems(added.warnings);
    if (!this.#open) this.#opened(this.#fleet.size(), this.#fileName);
    this.#drawHeader();
    const {scroller} = this.#elements;
    if (added.row !== null) scroller.scrollTop = Math.max(0, added.row * (this.#rowHeight || 24) - scroller.clientHeight / 2);
    this.#draw();
    const text = `Added ship ${this.#fleet.size()}`;
    this.#say(text);
    this.#announce(text);
  }

  #download() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([this.#fleet.csv()], {type: 'text/csv'}));
    link.download = this.#fileName;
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
