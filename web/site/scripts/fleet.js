// The fleet panel: a fleet file opened (the file input, or a file dropped on
// the page) and read by the module as shipmark-rate reads it; the ships
// ranked in a table named "Fleet", each mark drawn as a bar scaled to the
// fleet, sortable by any column, filtered by name; two to four ships
// compared in a chart; the calculator's ship added; the fleet downloaded as
// the tool writes it. Only the rows in sight are in the page, however large
// the fleet.
function createFleetPanel(shipmark, calculator, announce) {
  const fleet = shipmark.fleet;
  const $ = (id) => document.getElementById(id);
  const opener = $('fleet-open'), addButton = $('fleet-add'), download = $('fleet-download');
  const filter = $('fleet-filter'), status = $('fleet-status'), problems = $('fleet-problems');
  const scroller = $('fleet-scroll'), table = $('fleet-table'), comparison = $('comparison');
  const head = table.tHead.rows[0], body = table.tBodies[0];
  const most = 4;           // ships compared at once
  const compared = [];      // ship indexes, in the order they were picked
  let columns = fleet.columns();
  let fileName = 'fleet.csv';
  let rowHeight = 0;        // measured from the first row drawn
  let frame = 0;

  function say(text) {
    status.textContent = text;
  }

  function showProblems(text) {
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

  function drawHeader() {
    columns = fleet.columns();
    const sorted = fleet.sortColumn(), descending = fleet.descending();
    const cells = [Object.assign(document.createElement('th'), {scope: 'col', textContent: 'Compare'})];
    columns.forEach((column, index) => {
      const th = document.createElement('th');
      th.scope = 'col';
      if (column.bar) th.className = 'number';
      if (index === sorted) th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = column.label;
      button.title = 'Sort by ' + column.meaning;
      button.addEventListener('click', () => sortBy(index));
      th.append(button);
      cells.push(th);
    });
    head.replaceChildren(...cells);
  }

  function sortBy(index) {
    const start = performance.now();
    const descending = index === fleet.sortColumn() ? !fleet.descending() : columns[index].bar;
    fleet.sort(index, descending);
    drawHeader();
    draw();
    say(`${fleet.shown()} ships, by ${columns[index].meaning}, ${descending ? 'highest' : 'lowest'} first`);
    measureUntilPainted('shipmark fleet sort', start);
  }

  function spacer(height) {
    const row = document.createElement('tr');
    row.className = 'spacer';
    row.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = columns.length + 1;
    cell.style.height = height + 'px';
    row.append(cell);
    return row;
  }

  function drawRow([ship, texts, shares], position) {
    const row = document.createElement('tr');
    row.setAttribute('aria-rowindex', position + 2);  // the header is row 1
    const pick = document.createElement('input');
    pick.type = 'checkbox';
    pick.checked = compared.includes(ship);
    pick.setAttribute('aria-label', 'Compare ' + texts[0]);
    pick.addEventListener('change', () => toggleCompared(ship, pick));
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
        bar.style.backgroundColor = columns[c].colour;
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
  function draw() {
    const shown = fleet.shown();
    table.setAttribute('aria-rowcount', shown + 1);
    const height = rowHeight || 24;
    const first = Math.max(0, Math.floor(scroller.scrollTop / height) - 10);
    const count = Math.ceil(scroller.clientHeight / height) + 20;
    const rows = fleet.rows(first, count).map((row, i) => drawRow(row, first + i));
    body.replaceChildren(spacer(first * height), ...rows,
                         spacer(Math.max(0, shown - first - rows.length) * height));
    if (!rowHeight && rows.length > 0) {
      rowHeight = rows[0].getBoundingClientRect().height || 24;
      if (rowHeight !== height) draw();
    }
  }
  scroller.addEventListener('scroll', () => {
    cancelAnimationFrame(frame);
    frame = requestAnimationFrame(draw);
  });

  function toggleCompared(ship, pick) {
    const at = compared.indexOf(ship);
    if (pick.checked && at < 0) {
      if (compared.length === most) {
        pick.checked = false;
        say(`Compare at most ${most} ships`);
        return;
      }
      compared.push(ship);
    } else if (!pick.checked && at >= 0) {
      compared.splice(at, 1);
    }
    drawComparison(comparison, compared.map((s) => fleet.marks(s)), columns);
    if (compared.length === 1) say('Pick one to three more ships to compare');
  }

  function opened(count, name) {
    compared.length = 0;
    drawComparison(comparison, [], columns);
    fileName = name;
    filter.value = '';
    filter.disabled = false;
    download.disabled = false;
    rowHeight = 0;
    scroller.scrollTop = 0;
    drawHeader();
    draw();
    say(`${count} ${count === 1 ? 'ship' : 'ships'}, ranked by total`);
  }

  // For the browser's performance tools (and the benchmark): from the
  // request to the rows painted.
  function measureUntilPainted(name, start) {
    requestAnimationFrame(() => setTimeout(() => {
      performance.clearMeasures(name);
      performance.measure(name, {start});
    }));
  }

  async function open(file) {
    const start = performance.now();
    say('Reading ' + file.name + '…');
    showProblems('');
    // The message is drawn before the module takes the thread.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      say(`${file.name} cannot be read: ${e.message}`);
      return;
    }
    const count = fleet.open(bytes);
    showProblems(fleet.problems());
    if (count < 0) {
      say(`${file.name} cannot be opened as a fleet`);
      return;
    }
    opened(count, file.name);
    measureUntilPainted('shipmark fleet open', start);
  }

  opener.addEventListener('change', () => {
    if (opener.files.length > 0) open(opener.files[0]);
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
    if (event.dataTransfer.files.length > 0) open(event.dataTransfer.files[0]);
  });

  filter.addEventListener('input', () => {
    fleet.filter(filter.value);
    scroller.scrollTop = 0;
    draw();
    say(`${fleet.shown()} of ${fleet.size()} ships`);
  });

  addButton.addEventListener('click', () => {
    calculator.runPendingExitRule();
    const wasOpen = fleet.size() > 0 || !download.disabled;
    const position = fleet.add();
    showProblems(position === -2 ? fleet.problems() : '');
    if (position === -2) {
      say('Not added: ' + fleet.problems().trim());
      return;
    }
    if (!wasOpen) opened(fleet.size(), fileName);
    drawHeader();
    if (position >= 0) scroller.scrollTop = Math.max(0, position * (rowHeight || 24) - scroller.clientHeight / 2);
    draw();
    const text = `Added ship ${fleet.size()}`;
    say(text);
    announce(text);
  });

  download.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([fleet.csv()], {type: 'text/csv'}));
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  drawHeader();
  return {open};
}
