import {drawComparison, pictureOf} from './chart.js';
import {offerFile} from './page_files.js';

// The ships picked (to compare, copy, remove) and their comparison: two to
// four of them drawn as a chart and said in words (announced as they
// change), on one scale or each mark on its own, saved as SVG or PNG; the
// status line says how many more to pick.
export class Comparison {
  #elements;          // {comparison (the figure), ownScales, saveSvg, savePng}
  #marks;             // marks(ships): a promise of the ships' marks, from the worker
  #separator;         // the page's decimal separator, for the chart's scale
  #announce;          // tells screen readers
  #status;            // the status line: say(text), said
  #table = null;      // what the worker last said of the table
  #picked = new Set();

  constructor(elements, {marks, separator, announce, status}) {
    this.#elements = elements;
    this.#marks = marks;
    this.#separator = separator;
    this.#announce = announce;
    this.#status = status;
    elements.ownScales.addEventListener('change', () => this.#draw());
    elements.saveSvg.addEventListener('click', () => this.#save('svg'));
    elements.savePng.addEventListener('click', () => this.#save('png'));
  }

  get picked() { return [...this.#picked]; }
  get count() { return this.#picked.size; }
  has(ship) { return this.#picked.has(ship); }

  pick(ship, picked) {
    if (picked) this.#picked.add(ship);
    else this.#picked.delete(ship);
    const status = this.#status, most = this.#table.most, count = this.#picked.size;
    const pickMore = 'Pick one to three more ships to compare them';
    if (count === 1) status.say(pickMore);
    else if (count > most) status.say(`Compare at most ${most} ships`);
    else if (status.said === pickMore) status.say('');  // the hint for one ship no longer holds
    this.#draw();
  }

  // Ships no longer there (removed), or none (another fleet).
  forget(ships = this.picked) {
    for (const ship of ships) this.#picked.delete(ship);
  }

  // The worker's word on the table (null: no fleet): the comparison drawn again.
  show(table) {
    this.#table = table;
    this.#draw();
  }

  async #draw() {
    const {comparison, ownScales} = this.#elements;
    const ships = this.#table ? this.picked : [];
    const marks = ships.length >= 2 && ships.length <= this.#table.most ? await this.#marks(ships) : [];
    const columns = this.#table ? this.#table.columns : [];
    const before = comparison.querySelector('figcaption').textContent;
    drawComparison(comparison, marks.filter((m) => m), columns, this.#separator(), ownScales.checked);
    const words = comparison.querySelector('figcaption').textContent;
    if (words && words !== before) this.#announce('Comparing ' + words);
  }

  async #save(kind) {
    const picture = await pictureOf(this.#elements.comparison.querySelector('svg'), kind);
    if (picture) offerFile(picture, 'comparison.' + kind);
    else this.#status.say(`The comparison could not be made into a ${kind.toUpperCase()} picture`);
  }
}
