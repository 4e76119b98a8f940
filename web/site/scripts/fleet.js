import {copyText} from './clipboard.js';
import {FleetChanges} from './fleet_changes.js';
import {FleetClient} from './fleet_client.js';
import {Comparison} from './fleet_comparison.js';
import {FleetControls} from './fleet_controls.js';
import {FleetKeeping} from './fleet_keeping.js';
import {FleetTable} from './fleet_table.js';
import {offerFile} from './page_files.js';

// The fleet panel: a fleet file opened (the file input, or a file dropped on
// the page) and read in a worker as shipmark-rate reads it, with progress
// and Cancel; the ships ranked in a table named "Fleet", the name in sight
// while it scrolls sideways, the total and each mark drawn as a bar scaled
// to the fleet; sorting by any column, a filter by name, columns hidden and
// shown; ships picked to compare (two to four, a chart and words), edited in
// place, opened in the calculator, copied, removed, every change undoable;
// the calculator's ship added; the fleet downloaded as the tool writes it
// and kept across reloads, each change as it is made, the same in every tab;
// a fleet with changes not downloaded is not replaced unasked. This is its
// controller: it asks the worker and hands the answers to the table, the
// controls and the comparison.
export class FleetPanel {
  #client;            // the fleet, in its worker
  #calculator;        // the calculator: its pending exit rule, its ship in and out
  #announce;          // tells screen readers
  #keeping;           // keeps the fleet for the next visit, shares it with the other tabs
  #ask;               // the question box
  #controls;          // the buttons, the filter, the status line
  #view;              // the table
  #comparison;        // the ships picked, compared
  #changes;           // the undoable changes
  #table = null;      // what the worker last said of the table: size, shown, columns, sort, history
  #fileName = 'fleet.csv';

  // keeper: the browser's store (fleet_store.js); shape: the calculator's
  // ship as kept ones are checked ({edits, calibers}); ask: the question box;
  // told(text): says what kept could not be used.
  constructor(shipmark, calculator, announce, {keeper, shape, ask, told}) {
    this.#client = new FleetClient(shipmark.fleet);
    this.#client.onProgress = (percent) => this.#controls.progress(percent);
    this.#client.onLost = () => this.#lost();
    this.#calculator = calculator;
    this.#announce = announce;
    this.#ask = ask;
    this.#keeping = new FleetKeeping(this.#client, keeper, shape, {
      read: (bytes, name) => this.#read(bytes, name, true),
      followed: (answer, words, replaced) => this.#followed(answer, words, replaced),
      told,
    });
    const byId = (id) => document.getElementById(id);
    const $ = (id) => byId('fleet-' + id);
    this.#controls = new FleetControls({
      opener: $('open'), startNew: $('new'), add: $('add'), openShip: $('open-ship'), remove: $('remove'),
      undo: $('undo'), redo: $('redo'), copy: $('copy'), download: $('download'), filter: $('filter'),
      status: $('status'), problems: $('problems'), loading: $('loading'), progress: $('progress'), cancel: $('cancel'),
    });
    const call = (op) => (...args) => this.#client.call(op, ...args);
    const remove = async () => this.#changes.remove(await this.#chosen());
    this.#view = new FleetTable({table: $('table'), scroller: $('scroll'), columns: $('columns'), filter: $('filter')}, {
      rows: call('rows'), isPicked: (ship) => this.#comparison.has(ship),
      pick: (ship, picked) => {
        this.#comparison.pick(ship, picked);
        this.#view.markPicked(ship, picked);
      },
      sort: (column) => this.#sortBy(column),
      openShip: () => this.#openInCalculator(), remove, copy: () => this.#copy(),
      undo: (again) => this.#changes.undo(again), edited: (ship, column, text) => this.#changes.edit(ship, column, text),
      say: (text) => this.#controls.say(text), told,
    });
    this.#comparison = new Comparison({comparison: byId('comparison'), ownScales: byId('own-scales'),
                                       saveSvg: byId('save-svg'), savePng: byId('save-png')},
                                      {marks: call('marks'), separator: shipmark.separator, announce,
                                       status: this.#controls});
    this.#changes = new FleetChanges(this.#keeping, {
      table: () => this.#table, controls: this.#controls, view: this.#view, comparison: this.#comparison,
      calculator, separator: shipmark.separator, changed: (answer, words) => this.#changed(answer, words),
      named: (name) => { this.#fileName = name; }, mayReplace: () => this.#mayReplace(),
    });
    this.#controls.bind({
      open: (file) => this.open(file), cancel: () => this.#client.cancel(), filter: (text) => this.#filter(text),
      startNew: () => this.#changes.startNew(), add: () => this.#changes.addCalculatorsShip(),
      openShip: () => this.#openInCalculator(), remove, undo: (again) => this.#changes.undo(again),
      copy: () => this.#copy(), download: () => this.#download(),
    });
    this.#refresh(null);
  }

  // Opens a file (a File, or a Blob with a name) in place of the fleet,
  // asked first where it has changes not downloaded: true where opened.
  async open(file, name = file.name) {
    const start = performance.now();
    const blob = file instanceof Blob ? file : new Blob([file]);
    const answer = await this.#keeping.open(() => this.#mayReplace(), () => this.#read(file, name, false), name, blob);
    if (!answer) return false;
    this.#fileName = name;
    this.#comparison.forget();
    this.#controls.clearFilter();
    this.#view.restart();
    await this.#refresh(answer);
    this.#controls.say(`${answer.count} ${answer.count === 1 ? 'ship' : 'ships'}, ranked by total`);
    this.#measureUntilPainted('shipmark fleet open', start);
    return true;
  }

  // The fleet kept from the last visit opened, as it was left.
  restore() {
    return this.#keeping.restore();
  }

  // Reads a file into the worker (kept: the one kept from the last visit):
  // the worker's answer, or null where it cannot be read (said).
  async #read(file, name, kept) {
    const controls = this.#controls;
    const what = kept ? 'The fleet kept from the last visit' : name;
    controls.say('Reading ' + (kept ? 'the fleet kept from the last visit' : name) + '…');
    controls.problems('');
    controls.loading(true);
    controls.progress(0);
    let answer;
    try {
      answer = await this.#client.open(file);
    } catch (e) {
      controls.say(e.cancelled ? `Reading ${kept ? 'the kept fleet' : name} was cancelled`
                               : `${what} cannot be read: ${e.message}`);
      return null;
    } finally {
      controls.loading(false);
    }
    controls.problems(answer.problems);
    if (answer.count === undefined) {
      const why = answer.problems.split('\n')[0];
      controls.say(`${what} cannot be opened as a fleet` + (/^(header|row)/.test(why) ? '' : `: ${why}`));
      return null;
    }
    return answer;
  }

  // Where the fleet has changes not downloaded, whether it may be replaced:
  // asked as the window asks, Download keeping them in a file first.
  async #mayReplace() {
    if (!this.#table || !this.#keeping.modified) return true;
    const answer = await this.#ask('The fleet has changes that are not downloaded. Download them?', [
      {key: 'download', label: 'Download'}, {key: 'discard', label: 'Discard'}, {key: 'cancel', label: 'Cancel'}]);
    if (answer === 'download') await this.#offerCsv();  // the fleet replaced next: no later change to count
    if (answer === 'cancel') this.#controls.say('The fleet\'s changes are kept');
    return answer !== 'cancel';
  }

  // The fleet as the store now has it (another tab's changes, or another
  // fleet; null: none), shown; words said where there are any.
  async #followed(answer, words, replaced) {
    if (replaced) {
      this.#fileName = this.#keeping.name;
      this.#controls.clearFilter();
      this.#view.restart();
    }
    this.#comparison.forget();  // another tab's changes may have taken a ship picked
    await this.#refresh(answer);
    if (words === null && answer) {
      this.#controls.say(`${answer.size} ${answer.size === 1 ? 'ship' : 'ships'}, ranked by total`);
    } else if (words) {
      this.#controls.say(words);
      this.#announce(words);
    }
  }

  get reading() { return this.#client.reading; }

  #lost() {
    this.#keeping.lost();
    this.#refresh(null);
    this.#controls.say('The fleet could not be held in this page\'s memory and is closed; ' +
                       'open it again, or a smaller one');
  }

  // The worker's word on the table (null: no fleet), shown everywhere;
  // settles once its rows are drawn, so that what is said of them comes with them.
  #refresh(table) {
    this.#table = table;
    this.#controls.show(table);
    const drawn = this.#view.show(table);
    this.#comparison.show(table);
    return drawn;
  }

  // A change the worker made (kept before it was made): the table drawn
  // again, said.
  async #changed(answer, words) {
    await this.#refresh(answer);
    if (words) {
      this.#controls.say(words);
      this.#announce(words);
    }
  }

  async #sortBy(index) {
    const start = performance.now();
    const t = this.#table;
    const descending = index === t.sortColumn ? !t.descending : t.columns[index].bar;
    await this.#refresh(await this.#client.call('sort', index, descending));
    const text = `${this.#table.shown} ships, by ${t.columns[index].meaning}, ${descending ? 'highest' : 'lowest'} first`;
    this.#controls.say(text);
    this.#announce(text);
    this.#measureUntilPainted('shipmark fleet sort', start);
  }

  async #filter(text) {
    const table = await this.#client.call('filter', text);
    this.#view.toTop();
    await this.#refresh(table);
    this.#controls.say(`${this.#table.shown} of ${this.#table.size} ships`);
  }

  // The picked ships, or the current one where none is picked.
  async #chosen() {
    if (this.#comparison.count > 0) return this.#comparison.picked;
    const ship = await this.#view.currentShip();
    return ship === null ? [] : [ship];
  }

  async #openInCalculator() {
    const ship = await this.#view.currentShip();
    if (ship === null) return;
    this.#calculator.showShip(await this.#client.call('ship', ship));
    this.#controls.say('Opened in the calculator');
  }

  async #copy() {
    const ships = await this.#chosen();
    if (ships.length === 0) return;
    const copied = await copyText(await this.#client.call('rowsCsv', ships));
    const rows = `${ships.length} ${ships.length === 1 ? 'row' : 'rows'}`;
    this.#controls.say(copied ? 'Copied ' + rows : 'The rows could not be copied');
  }

  // The fleet as the tool writes it, offered as a file: its changes are then
  // in the user's hands.
  async #download() {
    await this.#offerCsv();
    await this.#keeping.change('saved');
  }

  async #offerCsv() {
    offerFile(new Blob([await this.#client.call('csv')], {type: 'text/csv'}), this.#fileName);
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
