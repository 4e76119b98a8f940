import {adviserOf} from './adviser.js';
import {answerOf, settleAnswer} from './fleet_answer.js';
import {versioned} from './release.js';

// The page's way to the advice: a worker of its own, asked for the newest
// ship only. A question asked while another is being answered waits, and a
// newer one takes its place (the one it replaces is answered with null);
// so the calculator's rules never queue up advice nobody will see. A page
// opened from disk can start no worker: the advice is then worked out on
// the page, a turn later, behind the same call.
export class AdviceClient {
  #worker = null;
  #local = null;        // the adviser on the page (opened from disk)
  #busy = null;         // {id, resolve, reject}: being answered
  #waiting = null;      // {ship, target, resolve, reject}: asked next
  #next = 1;

  constructor(shipmark) {
    if (location.protocol === 'file:') this.#local = {advise: adviserOf(shipmark)};
    else this.#worker = this.#start();
  }

  // Started with the page; after a failure, again only for the next
  // question, so that one that cannot start is not started over and over.
  #start() {
    const worker = new Worker(versioned('advice-worker.js'));
    worker.addEventListener('message', ({data}) => {
      if (!this.#busy || data.id !== this.#busy.id) return;
      const answered = this.#busy;
      this.#busy = null;
      settleAnswer(data, answered);
      this.#askNext();
    });
    worker.addEventListener('error', (event) => {
      // What the worker owed fails.
      event.preventDefault();
      worker.terminate();
      if (this.#worker === worker) this.#worker = null;
      const answered = this.#busy;
      this.#busy = null;
      answered?.reject(new Error(event.message || 'the advice\'s worker stopped'));
      this.#askNext();
    });
    return worker;
  }

  #askNext() {
    if (this.#busy || !this.#waiting) return;
    const {ship, target, resolve, reject} = this.#waiting;
    this.#waiting = null;
    this.#busy = {id: this.#next++, resolve, reject};
    if (this.#local) {
      const busy = this.#busy;
      setTimeout(async () => {
        settleAnswer(await answerOf(this.#local, 'advise', [ship, target]), busy);
        this.#busy = null;
        this.#askNext();
      });
    } else {
      this.#worker ||= this.#start();
      this.#worker.postMessage({id: this.#busy.id, ship, target});
    }
  }

  // The advice on ship {separator, edits, caliber} with target (a text,
  // empty for none): the module's answer, or null where a newer question
  // came before it was asked.
  advise(ship, target) {
    return new Promise((resolve, reject) => {
      this.#waiting?.resolve(null);
      this.#waiting = {ship, target, resolve, reject};
      this.#askNext();
    });
  }
}
