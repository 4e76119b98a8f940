import {usableBase, usableChanges} from './kept_values.js';

// The fleet this tab holds, kept as it changes and shared with the page's
// other tabs. The kept fleet is a base (a file opened, a new fleet, or the
// fleet written whole) and its changes since, each kept before it is made,
// so that a reload a moment later finds it; a tab that keeps a change tells
// the others, and each makes the other's changes in the same order on its
// own fleet, which is then the same as every other tab's (the same ships,
// the same history to undo). A change another tab kept first is made here
// first, then this one after it: nothing any tab did is dropped. A base
// another tab put in place (a file it opened) is opened here too, as it
// asked there first. Where the browser keeps nothing the fleet lives in
// this tab until it is closed, as before.
//
// Everything that changes or replaces the fleet runs here, one at a time.
const kChannel = 'shipmark.fleet';
const kTabs = 'shipmark.fleet-tabs';  // a lock each tab holds, shared: how many tabs are open
const kMostChanges = 200;             // a tab alone writes its fleet whole when it opens one with more

const newEpoch = () => (globalThis.crypto && crypto.randomUUID ? crypto.randomUUID()
                                                               : Date.now().toString(36) + Math.random().toString(36).slice(2));
const lastKeptNumber = (changes) => (changes.length > 0 ? changes[changes.length - 1].number : 0);

export class FleetKeeping {
  #client;            // the fleet, in its worker
  #keeper;            // the browser's store (fleet_store.js)
  #shape;             // the calculator's ship, as kept values are checked: {edits, calibers}
  #on;                // {read(bytes, name), followed(answer, words, replaced), told(text)}: see the constructor
  #epoch = null;      // the kept base this tab's fleet stands on; null: none
  #number = 0;        // the last kept change this tab's fleet took
  #keeping = true;    // false once the browser kept nothing: changes go on, unkept
  #modified = false;  // changes not downloaded
  #name = 'fleet.csv';
  #generation = 0;    // counts this tab's fleets: a change asked of one is not made on the next
  #queue = Promise.resolve();
  #channel = null;

  // on.read(bytes, name): a kept file read into the worker as the panel
  // reads one (its answer, or null where it cannot be read);
  // on.followed(answer, words, replaced): the fleet as it now is, taken
  // from the store (replaced: another fleet, or the same opened again);
  // words: what to say of it (null: nothing); on.told(text): what kept
  // could not be used.
  constructor(client, keeper, shape, on) {
    this.#client = client;
    this.#keeper = keeper;
    this.#shape = shape;
    this.#on = on;
    try {
      this.#channel = new BroadcastChannel(kChannel);
      this.#channel.onmessage = ({data}) => {
        if (!this.#keeping || !data || (data.epoch === this.#epoch && data.number <= this.#number)) return;
        this.#run(() => this.#follow());
      };
    } catch (e) {
      // No other tab to tell (a page opened from disk).
    }
    if (globalThis.navigator && navigator.locks) {
      navigator.locks.request(kTabs, {mode: 'shared'}, () => new Promise(() => {})).catch(() => {});
    }
    // A page the browser kept and shows again takes the fleet as it is now kept.
    addEventListener('pageshow', (event) => { if (event.persisted && this.#keeping) this.#run(() => this.#follow()); });
  }

  get modified() { return this.#modified; }
  get name() { return this.#name; }
  get generation() { return this.#generation; }

  // Runs work once everything asked before it is done.
  #run(work) {
    const result = this.#queue.then(work);
    this.#queue = result.catch(() => {});
    return result;
  }

  #tell() {
    if (this.#channel) this.#channel.postMessage({epoch: this.#epoch, number: this.#number});
  }

  // The fleet kept from the last visit, opened: the table, or null where
  // none is kept.
  restore() {
    return this.#run(() => this.#reopen(null));
  }

  // This tab's worker lost the fleet: the one kept stays for the next
  // visit, and this tab keeps nothing more.
  lost() {
    this.#keeping = false;
    ++this.#generation;
  }

  // The kept fleet opened in place of this tab's; words: what to say of it
  // (null: the last visit's, said by the reading).
  async #reopen(words) {
    const kept = await this.#keeper.lastFleet();
    if (!kept || kept.base === undefined) return null;
    const base = usableBase(kept.base);
    if (!base) {
      this.#on.told('The fleet kept from the last visit could not be read, and is dropped.');
      await this.#keeper.forgetFleet();
      return null;
    }
    const {changes, dropped} = usableChanges(kept.changes, base.epoch, this.#shape);
    let answer = null;
    if (base.bytes) {
      answer = await this.#on.read(base.bytes, base.name);
      if (!answer) {
        if (words === null) await this.#keeper.forgetFleet();  // no visit can open it
        return null;
      }
    } else if (base.separator) {
      answer = await this.#client.call('startNew', base.separator);
    }
    ++this.#generation;
    this.#name = base.name;
    this.#modified = base.modified;
    if (changes.length > 0) {
      const made = await this.#client.call('replay', changes);
      answer = made.table;
      this.#modified = made.modified === null ? this.#modified : made.modified;
      if (made.failure) this.#on.told(`Not every change kept could be made again (${made.failure}).`);
    }
    if (dropped > 0) {
      this.#on.told(`${dropped} ${dropped === 1 ? 'change' : 'changes'} kept could not be read, and ` +
                    `${dropped === 1 ? 'is' : 'are'} dropped.`);
    }
    this.#epoch = base.epoch;
    this.#number = lastKeptNumber(changes);
    if (dropped > 0) {
      answer = (await this.#rebase()) || answer;  // kept again as it now stands
    } else if (base.epoch === null) {
      await this.#begin({...base, modified: this.#modified});  // kept by an earlier page: numbered from now on
    } else if (changes.length > kMostChanges) {
      answer = (await this.#compactIfAlone()) || answer;
    }
    this.#on.followed(answer, words, true);
    return answer;
  }

  // The other tabs' changes made here, or the base another put in place opened.
  async #follow() {
    const kept = await this.#keeper.lastFleet();
    if (!kept) return;
    const base = kept.base === undefined ? null : usableBase(kept.base);
    if (base && base.epoch === this.#epoch && base.epoch !== null) {
      const {changes} = usableChanges(kept.changes, base.epoch, this.#shape);
      const news = changes.filter((c) => c.number > this.#number);
      if (news.length === 0) return;
      const made = await this.#client.call('replay', news);
      this.#number = lastKeptNumber(news);
      if (made.modified !== null) this.#modified = made.modified;
      this.#on.followed(made.table, 'Changed in another tab', false);
      return;
    }
    if (!base) return;  // nothing usable kept: this tab's fleet stays as it is
    const same = base.compactedFrom && base.compactedFrom.epoch === this.#epoch &&
                 base.compactedFrom.number === this.#number;
    await this.#reopen(same ? '' : base.bytes ? `Another tab opened ${base.name}` : 'Another tab started a new fleet');
  }

  // A file just opened into the worker (read by opening(), which settles
  // to its answer or null): kept at once, as it was read, as the base of
  // every tab. mayReplace() asks first where the fleet has changes.
  open(mayReplace, reading, name, file) {
    return this.#run(async () => {
      if (!(await mayReplace())) return null;
      const answer = await reading();
      if (!answer) return null;
      await this.#begin({name, bytes: file, separator: null});
      return answer;
    });
  }

  // A new fleet with no ships, in the separator's dialect.
  startNew(mayReplace, separator) {
    return this.#run(async () => {
      if (!(await mayReplace())) return null;
      const answer = await this.#client.call('startNew', separator);
      await this.#begin({name: 'fleet.csv', bytes: null, separator});
      return answer;
    });
  }

  // base ({name, bytes, separator, modified}) kept as the fleet's, in place
  // of the one kept: this tab's fleet from now on.
  async #begin(base) {
    ++this.#generation;
    this.#name = base.name;
    this.#modified = !!base.modified;
    this.#epoch = newEpoch();
    this.#number = 0;
    if (!this.#keeping) return;
    if (await this.#keeper.keepBase({...base, epoch: this.#epoch, modified: this.#modified})) this.#tell();
    else this.#keeping = false;
  }

  // The fleet as it now stands, kept whole as its base and opened again
  // from it, so that its ships are numbered as every tab that opens it
  // numbers them: the table then (null where no fleet is open).
  async #rebase() {
    const csv = await this.#client.call('csv');
    const bytes = csv.length > 0 ? new Blob([csv]) : null;
    await this.#begin({name: this.#name, bytes, separator: null, modified: this.#modified});
    if (!bytes) return null;
    const answer = await this.#client.open(bytes);
    return answer.count === undefined ? null : answer;
  }

  // Where this is the only tab: the fleet written whole in place of its
  // base and changes, and opened again from what was written (the next
  // changes are numbered from it); the table then, or null.
  async #compactIfAlone() {
    if (!this.#keeping || this.#epoch === null || this.#number === 0 || !(await this.#alone())) return null;
    const bytes = new Blob([await this.#client.call('csv')]);
    const epoch = newEpoch();
    const base = {name: this.#name, bytes, separator: null, epoch, modified: this.#modified,
                  compactedFrom: {epoch: this.#epoch, number: this.#number}};
    if (!(await this.#keeper.compact(this.#epoch, this.#number, base))) return null;
    const answer = await this.#client.open(bytes);
    if (answer.count === undefined) return null;
    ++this.#generation;
    this.#epoch = epoch;
    this.#number = 0;
    return answer;
  }

  async #alone() {
    if (!globalThis.navigator || !navigator.locks) return false;
    const {held} = await navigator.locks.query();
    return held.filter((lock) => lock.name === kTabs).length === 1;
  }

  // A change to the fleet (op and its arguments, as the worker takes them),
  // kept, then made: the worker's answer, or {refused} where it cannot be
  // made on the fleet it was asked of (another was opened since).
  change(op, ...args) {
    const generation = this.#generation;
    return this.#run(async () => {
      const refused = {refused: 'another fleet was opened in the meantime'};
      if (generation !== this.#generation) return refused;
      const modified = op !== 'saved';
      while (this.#keeping) {
        const fresh = {epoch: newEpoch(), name: this.#name, bytes: null, separator: null, modified: false};
        const kept = await this.#keeper.keepChange(this.#epoch, this.#number, {op, args, modified}, fresh);
        if (!kept) {
          this.#keeping = false;
          break;
        }
        if (!kept.behind) {
          this.#epoch = kept.epoch;
          this.#number = kept.number;
          this.#tell();
          break;
        }
        const before = this.#epoch + ' ' + this.#number;
        await this.#follow();  // another tab's changes first
        if (generation !== this.#generation) return refused;
        if (before === this.#epoch + ' ' + this.#number) {
          // What is kept cannot be followed: this tab's fleet kept in its place.
          this.#on.followed(await this.#rebase(), '', true);
          return {refused: 'the fleet kept could not be read, and this tab\'s is kept in its place; try again'};
        }
      }
      this.#modified = modified;
      if (op === 'saved') return null;
      return this.#client.call(op, ...args);
    });
  }
}
