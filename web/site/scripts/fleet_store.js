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
