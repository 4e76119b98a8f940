// What the page keeps across reloads and offline, in the browser's
// IndexedDB: the calculator's ship, and the fleet as a base (the file as
// opened, or the fleet as Download CSV writes it, or none yet) with each
// change made since as a small record of its own, written the moment the
// change is made, so that a reload at once finds it. Every call rejects
// where the browser keeps nothing (a private window, a full store, storage
// turned off): the page then says so, and loses nothing while it stays open.
const kDatabase = 'shipmark';
const kShelf = 'kept';
const kChange = 'fleet-change';  // a change's key: [kChange, its number]
const kChanges = () => IDBKeyRange.bound([kChange, 0], [kChange, Infinity]);

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error || new Error('the browser refused'));
  });
}

export class Store {
  #db;

  constructor(db) { this.#db = db; }

  static async open() {
    if (typeof indexedDB === 'undefined') throw new Error('this browser keeps nothing for pages');
    const opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(kShelf);
    return new Store(await request(opening));
  }

  // work(shelf) in one transaction: what every tab sees whole or not at all.
  // shelf: get(key), put(key, value), remove(key), changes() (in order), putChange(number,
  // value), clearChanges(); each a promise.
  async transact(mode, work) {
    const transaction = this.#db.transaction(kShelf, mode);
    const done = new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = transaction.onabort = () => reject(transaction.error || new Error('the browser refused'));
    });
    done.catch(() => {});  // the failure is the caller's, below
    const shelf = transaction.objectStore(kShelf);
    let result;
    try {
      result = await work({
        get: (key) => request(shelf.get(key)),
        put: (key, value) => request(shelf.put(value, key)),
        remove: (key) => request(shelf.delete(key)),
        changes: () => request(shelf.getAll(kChanges())),
        putChange: (number, value) => request(shelf.put(value, [kChange, number])),
        clearChanges: () => request(shelf.delete(kChanges())),
      });
    } catch (e) {
      try { transaction.abort(); } catch (ignored) { /* already ended */ }
      throw e;
    }
    await done;
    return result;
  }
}

// The last change's number in a base's changes (0: none since the base).
const lastNumber = (changes) => (changes.length > 0 ? changes[changes.length - 1].number : 0);

// The page's keeper of the calculator's ship and the fleet. Where the
// browser keeps nothing it says so once, and the work of this visit goes
// on. say(text): tells the user; store: a promise of the Store (or of
// anything with its transact).
export function createKeeper(say, store = Store.open()) {
  let told = false;
  const failed = (e) => {
    if (!told) {
      told = true;
      say(`This browser keeps nothing for this page (${e.message || e.name}): the fleet stays open until the page is ` +
          'closed; download it to keep it.');
    }
    return undefined;
  };
  store.catch(failed);
  const write = (work) => store.then((s) => s.transact('readwrite', work)).catch(failed);
  const read = (work) => store.then((s) => s.transact('readonly', work)).catch(() => undefined);
  return {
    // The ship as the calculator shows it, kept at once: {separator, edits, caliber}.
    keepShip: (ship) => write((shelf) => shelf.put('ship', ship)),
    lastShip: () => read((shelf) => shelf.get('ship')),
    forgetShip: () => write((shelf) => shelf.remove('ship')),
    // The kept fleet: {base, changes} (base undefined where none is kept).
    lastFleet: () => read(async (shelf) => ({base: await shelf.get('fleet'), changes: await shelf.changes()})),
    forgetFleet: () => write(async (shelf) => {
      await shelf.clearChanges();
      await shelf.remove('fleet');
    }),
    // A new base (a file opened, a new fleet): its changes gone with the
    // old one. Settles true once kept.
    keepBase: (base) => write(async (shelf) => {
      await shelf.clearChanges();
      await shelf.put('fleet', base);
      return true;
    }),
    // A change, numbered after the one the tab's fleet last took (number) of
    // its base (epoch; null: the tab has none, and fresh is the base the
    // change starts). Settles to {epoch, number} where kept; {behind: true}
    // where the kept fleet moved on (another tab changed it since); undefined
    // where the browser keeps nothing.
    keepChange: (epoch, number, change, fresh) => write(async (shelf) => {
      let base = await shelf.get('fleet');
      if (base === undefined && epoch === null) {
        base = fresh;
        await shelf.clearChanges();
        await shelf.put('fleet', base);
      }
      const mine = epoch === null ? fresh.epoch : epoch;
      if (base === undefined || base.epoch !== mine) return {behind: true};
      if (lastNumber(await shelf.changes()) !== number) return {behind: true};
      await shelf.putChange(number + 1, {...change, epoch: base.epoch, number: number + 1});
      return {epoch: base.epoch, number: number + 1};
    }),
    // The fleet written whole as base in place of its base and changes, where
    // the kept fleet is still at that change: true where written.
    compact: (epoch, number, base) => write(async (shelf) => {
      const kept = await shelf.get('fleet');
      if (!kept || kept.epoch !== epoch || lastNumber(await shelf.changes()) !== number) return false;
      await shelf.clearChanges();
      await shelf.put('fleet', base);
      return true;
    }),
  };
}
