import {answerOf, settleAnswer} from './fleet_answer.js';
import {createFleetHandlers} from './fleet_handlers.js';
import {versioned} from './release.js';

// The page's way to the fleet: a worker that holds it (so that reading,
// rating and sorting a million ships never hold up the page), asked by
// message, every answer a promise. A file is read in a worker of its own,
// which holds the fleet once it is read: the fleet open before stays where
// the reading fails or is cancelled (the reading worker is simply ended).
// A page opened from disk can start no worker: the fleet then lives on the
// page, behind the same calls. The next reading worker is started ahead
// (with the page, then once a reading ends, when the page is idle), so that
// a file opened finds its module ready: starting one takes a tenth to a
// quarter of a second.
export class FleetClient {
  #worker = null;            // holds the open fleet
  #reading = null;           // reads a file, until it is done or cancelled
  #spare = null;             // the next reading worker, started ahead
  #local = null;             // the fleet on the page (opened from disk)
  #pending = new Map();      // id -> {worker, resolve, reject}
  #next = 1;
  onProgress = () => {};     // percent read, -1 where unknown
  onLost = () => {};         // the worker holding the fleet failed

  constructor(pageFleet) {
    if (location.protocol === 'file:') {
      this.#local = createFleetHandlers(pageFleet, (message) => this.onProgress(message.progress));
    } else {
      this.#worker = this.#start();
      this.#spare = this.#start();
    }
  }

  #startSpareWhenIdle() {
    const start = () => { if (!this.#spare) this.#spare = this.#start(); };
    if (typeof requestIdleCallback === 'function') requestIdleCallback(start, {timeout: 2000});
    else setTimeout(start, 200);
  }

  #start() {
    const worker = new Worker(versioned('fleet-worker.js'));
    worker.addEventListener('message', ({data}) => {
      if ('progress' in data) {
        if (worker === this.#reading) this.onProgress(data.progress);
        return;
      }
      const waiting = this.#pending.get(data.id);
      if (!waiting) return;
      this.#pending.delete(data.id);
      settleAnswer(data, waiting);
    });
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      this.#end(worker, new Error(event.message || 'the fleet\'s worker stopped'));
      if (worker === this.#spare) this.#spare = null;  // the next reading starts its own
      if (worker === this.#worker) {
        this.#worker = this.#start();
        this.onLost();
      }
    });
    return worker;
  }

  // Ends a worker and every answer it owed.
  #end(worker, reason) {
    worker.terminate();
    for (const [id, waiting] of this.#pending) {
      if (waiting.worker !== worker) continue;
      this.#pending.delete(id);
      waiting.reject(reason);
    }
  }

  #ask(worker, op, args, transfer = []) {
    return new Promise((resolve, reject) => {
      const id = this.#next++;
      this.#pending.set(id, {worker, resolve, reject});
      worker.postMessage({id, op, args}, transfer);
    });
  }

  // Asks the fleet: op and its arguments, as fleet_handlers.js has them.
  // The page's own fleet answers as the worker does: a turn later (the page
  // paints what it said first), and an op that fails rejects.
  call(op, ...args) {
    if (!this.#local) return this.#ask(this.#worker, op, args);
    return new Promise((resolve, reject) => setTimeout(async () => {
      settleAnswer(await answerOf(this.#local, op, args), {resolve, reject});
    }));
  }

  // Reads a file (a File or a Blob), or bytes kept from before: the
  // answer of 'open' ({count, ...} or {problems}); rejects with
  // {cancelled: true} where cancel() came first.
  async open(source) {
    const total = source.size !== undefined ? source.size : source.length;
    if (this.#local) {
      const bytes = source instanceof Uint8Array ? source : new Uint8Array(await source.arrayBuffer());
      return this.call('open', bytes, total);
    }
    this.cancel();
    const reading = this.#spare || this.#start();
    this.#spare = null;
    this.#reading = reading;
    let answer;
    try {
      answer = await this.#ask(reading, 'open', [source, total]);
    } finally {
      if (this.#reading === reading) this.#reading = null;
      this.#startSpareWhenIdle();
    }
    if (answer.count === undefined) {
      reading.terminate();
    } else {
      this.#end(this.#worker, new Error('another fleet was opened'));
      this.#worker = reading;
    }
    return answer;
  }

  get reading() { return this.#reading !== null; }

  // Stops the reading: the fleet open before stays.
  cancel() {
    if (!this.#reading) return;
    const reading = this.#reading;
    this.#reading = null;
    this.#end(reading, Object.assign(new Error('cancelled'), {cancelled: true}));
  }
}
