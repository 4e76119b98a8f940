import {AdviceClient} from './advice_client.js';
import {createAnnouncer} from './announcer.js';
import {drawCurve} from './advice_chart.js';

// The advice panel under the calculator: the best single change in words,
// the changes ranked by what they do to the total (Enter, a double-click or
// a tap puts one into the calculator, as a link's ship is shown), a target
// box with what each input alone takes, and a chart per input. It follows
// every rule the calculator runs; the advice is worked out in a worker, and
// only the newest ship's is drawn.
export class AdvicePanel {
  #client;
  #shipmark;
  #view;
  #calculator;
  #section = document.getElementById('advice');
  #best = document.getElementById('advice-best');
  #table = document.getElementById('advice-changes');
  #rows = this.#table.tBodies[0];
  #target = document.getElementById('advice-target');
  #targets = document.getElementById('advice-targets');
  #curves = document.getElementById('advice-curves');
  #announce = createAnnouncer(document.getElementById('advice-announcer'));
  #changes = [];      // the changes drawn, in the table's order
  #separator = '.';   // the one their texts are written with
  #selected = 0;
  #asked = 0;
  #said = null;       // the best change last announced (null: none drawn yet)

  constructor(shipmark, view, calculator) {
    this.#shipmark = shipmark;
    this.#view = view;
    this.#calculator = calculator;
    this.#client = new AdviceClient(shipmark);
    this.#table.addEventListener('keydown', (event) => this.#key(event));
    this.#rows.addEventListener('click', (event) => this.#select(this.#rowOf(event)));
    this.#rows.addEventListener('dblclick', (event) => this.#choose(this.#rowOf(event)));
    // A tap chooses; a finger that scrolls the table ends in pointercancel.
    this.#rows.addEventListener('pointerup', (event) => {
      if (event.pointerType === 'touch') this.#choose(this.#rowOf(event));
    });
    this.#target.addEventListener('change', () => this.follow());
    this.#target.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        this.follow();
      }
    });
    this.#section.hidden = false;
    this.follow();
  }

  // The calculator's ship as its cells show it now, as the window's view
  // takes it after a rule: {separator, edits: [nine texts by cell], caliber}.
  #ship() {
    const cells = this.#view.edits.map(([cell]) => cell).sort((a, b) => a - b);
    return {separator: this.#shipmark.separator(), edits: cells.map((cell) => this.#shipmark.text(cell)),
            caliber: this.#shipmark.itemIndex()};
  }

  // Asks for the advice on the calculator's ship and draws it when it is
  // the newest asked for; the panel is busy until then.
  follow() {
    const ship = this.#ship();
    const asked = ++this.#asked;
    this.#section.setAttribute('aria-busy', 'true');
    this.#client.advise(ship, this.#target.value.trim()).then((advice) => {
      if (advice === null || asked !== this.#asked) return;
      this.#draw(advice, ship.separator);
    }, (e) => {
      if (asked === this.#asked) this.#draw({error: e.message}, ship.separator);
    });
  }

  #draw(advice, separator) {
    const start = performance.now();
    this.#separator = separator;
    this.#changes = advice.error ? [] : advice.changes;
    this.#best.textContent = advice.error ? advice.error : advice.best_change;
    this.#rows.replaceChildren(...this.#changes.map((change, i) => {
      const row = document.createElement('tr');
      row.id = 'advice-change-' + i;
      row.dataset.index = i;
      for (const [text, number] of [[change.change, false], [change.total_change, true], [change.total, true]]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        if (number) cell.className = 'number';
        row.append(cell);
      }
      return row;
    }));
    this.#select(Math.min(this.#selected, this.#changes.length - 1));
    this.#targets.replaceChildren(...(advice.targets || []).map((answer) => {
      const item = document.createElement('li');
      item.textContent = answer.total_change === null ? answer.words
        : `${answer.words} (${answer.total_change} to ${answer.total})`;
      return item;
    }));
    const curves = advice.curves || [];
    while (this.#curves.children.length < curves.length) {
      const figure = document.createElement('figure');
      // The picture of what its caption says: readers hear the caption.
      const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
      svg.setAttribute('aria-hidden', 'true');
      figure.append(svg, document.createElement('figcaption'));
      this.#curves.append(figure);
    }
    while (this.#curves.children.length > curves.length) this.#curves.lastChild.remove();
    curves.forEach((curve, i) => drawCurve(this.#curves.children[i], curve,
                                           (curve.cell === null ? this.#view.list : this.#view.cellElements[curve.cell]).title));
    // For the browser's performance tools and the benchmark: the advice's
    // time where it was worked out, and its drawing on the page (the last).
    this.#section.dataset.took = advice.took === undefined ? '' : advice.took.toFixed(1);
    performance.clearMeasures('shipmark advice drawn');
    performance.measure('shipmark advice drawn', {start});
    this.#section.setAttribute('aria-busy', 'false');
    this.#section.dataset.ready = 'true';
    // Announced as it changes, like the results; not the start's, which
    // no rule brought.
    if (this.#best.textContent !== this.#said) {
      if (this.#said !== null) this.#announce(this.#best.textContent);
      this.#said = this.#best.textContent;
    }
  }

  #rowOf(event) {
    const row = event.target.closest('tr');
    return row && this.#rows.contains(row) ? Number(row.dataset.index) : -1;
  }

  // The table is one stop in the tab order, the selected row its active
  // one, kept in sight.
  #select(index) {
    if (index < 0) {
      this.#table.removeAttribute('aria-activedescendant');
      return;
    }
    this.#selected = index;
    [...this.#rows.children].forEach((row, i) => row.setAttribute('aria-selected', String(i === index)));
    const row = this.#rows.children[index];
    this.#table.setAttribute('aria-activedescendant', row.id);
    if (document.activeElement === this.#table) row.scrollIntoView({block: 'nearest'});
  }

  #key(event) {
    const last = this.#changes.length - 1;
    const moves = {ArrowDown: this.#selected + 1, ArrowUp: this.#selected - 1, Home: 0, End: last,
                   PageDown: this.#selected + 10, PageUp: this.#selected - 10};
    if (event.key in moves) {
      event.preventDefault();
      this.#select(Math.max(0, Math.min(last, moves[event.key])));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      this.#choose(this.#selected);
    }
  }

  // The change into the calculator, typed and left in tab order.
  #choose(index) {
    const change = this.#changes[index];
    if (!change) return;
    this.#select(index);
    this.#table.focus();
    this.#calculator.showShip({separator: this.#separator, edits: change.edits, caliber: change.caliber});
  }
}
