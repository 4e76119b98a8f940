// What the page keeps across reloads and offline: the fleet (its file as
// opened or, once changed, as Download CSV writes it, and its name) and the
// calculator's ship, in the browser's IndexedDB. Every call rejects where
// the browser keeps nothing (a private window, a full store, storage turned
// off): the page then says so, and loses nothing while it stays open.
const kDatabase = 'shipmark';
const kShelf = 'kept';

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

  async #shelf(mode, use) {
    const transaction = this.#db.transaction(kShelf, mode);
    const result = await request(use(transaction.objectStore(kShelf)));
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = transaction.onabort = () => reject(transaction.error || new Error('the browser refused'));
    });
    return result;
  }

  get(key) { return this.#shelf('readonly', (shelf) => shelf.get(key)); }
  put(key, value) { return this.#shelf('readwrite', (shelf) => shelf.put(value, key)); }
  remove(key) { return this.#shelf('readwrite', (shelf) => shelf.delete(key)); }
}

// The page's keeper of the calculator's ship and the fleet: each kept a
// moment after its last change (a run of changes is written once, from
// what it is then), or a fleet just opened at once, as it was read. Where
// the browser keeps nothing it says so once, and the work of this visit
// goes on. say(text): tells the user; store: a promise of the Store.
export function createKeeper(say, store = Store.open()) {
  let told = false;
  const failed = (e) => {
    if (told) return;
    told = true;
    say(`This browser keeps nothing for this page (${e.message || e.name}): the fleet stays open until the page is ` +
        'closed; download it to keep it.');
  };
  store.catch(failed);
  const put = (key, value) => store.then((s) => s.put(key, value)).catch(failed);
  const get = (key) => store.then((s) => s.get(key)).catch(() => undefined);
  // One key's pending keeping; a later request wins over one whose value
  // is still being made.
  const kept = (key, delay) => {
    let timer = 0;
    let asked = 0;
    return {
      // read(): the value then (or a promise of it); undefined keeps nothing.
      soon(read) {
        clearTimeout(timer);
        const request = ++asked;
        timer = setTimeout(async () => {
          const value = await read();
          if (request === asked && value !== undefined) put(key, value);
        }, delay);
      },
      now(value) {
        clearTimeout(timer);
        ++asked;
        put(key, value);
      },
    };
  };
  const ship = kept('ship', 200);
  const fleet = kept('fleet', 300);
  return {
    keepShipSoon: ship.soon,            // read() -> {separator, edits, caliber}
    keepFleetSoon: fleet.soon,          // read() -> {name, bytes}, undefined where no fleet is open
    keepFleet: (name, bytes) => fleet.now({name, bytes}),
    lastShip: () => get('ship'),
    lastFleet: () => get('fleet'),
  };
}
