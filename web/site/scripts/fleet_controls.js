import {whenFileDropped} from './page_files.js';

// The fleet panel's controls and words: its buttons, the file input (and a
// file dropped on the page), the filter and Cancel, each bound to what the
// panel does; enabled as the table allows, Undo and Redo named by the
// change they would undo or redo; the status line, the reading's progress
// and the messages of a file read or a ship refused.
export class FleetControls {
  #e;  // the controls, by role

  constructor(elements) {
    this.#e = elements;
  }

  // on: open(file), cancel(), filter(text), startNew(), add(), openShip(),
  // remove(), undo(again), copy(), download().
  bind(on) {
    const e = this.#e;
    e.opener.addEventListener('change', () => {
      if (e.opener.files.length > 0) on.open(e.opener.files[0]);
      e.opener.value = '';
    });
    whenFileDropped(on.open);
    e.cancel.addEventListener('click', () => on.cancel());
    e.filter.addEventListener('input', () => on.filter(e.filter.value));
    e.startNew.addEventListener('click', () => on.startNew());
    e.add.addEventListener('click', () => on.add());
    e.openShip.addEventListener('click', () => on.openShip());
    e.remove.addEventListener('click', () => on.remove());
    e.undo.addEventListener('click', () => on.undo(false));
    e.redo.addEventListener('click', () => on.undo(true));
    e.copy.addEventListener('click', () => on.copy());
    e.download.addEventListener('click', () => on.download());
  }

  // What the worker last said of the table (null: no fleet).
  show(table) {
    const e = this.#e;
    for (const control of [e.filter, e.download, e.copy, e.remove, e.openShip]) control.disabled = !table;
    const {undo, redo} = table ? table.history : {};
    e.undo.disabled = !undo;
    e.redo.disabled = !redo;
    e.undo.textContent = undo ? 'Undo ' + undo : 'Undo';
    e.redo.textContent = redo ? 'Redo ' + redo : 'Redo';
  }

  clearFilter() {
    this.#e.filter.value = '';
  }

  say(text) {
    this.#e.status.textContent = text;
  }

  get said() {
    return this.#e.status.textContent;
  }

  loading(shown) {
    this.#e.loading.hidden = !shown;
  }

  progress(percent) {
    const bar = this.#e.progress;
    if (percent < 0) bar.removeAttribute('value');  // a stream: busy, no share
    else bar.value = percent;
  }

  // The messages, one a line, folded under their count.
  problems(text) {
    const {problems} = this.#e;
    problems.replaceChildren();
    const lines = (text || '').split('\n').filter((l) => l);
    if (lines.length === 0) return;
    const details = document.createElement('details');
    const summary = document.createElement('summary');
    summary.textContent = lines.length === 1 ? '1 message' : lines.length + ' messages';
    const list = document.createElement('ul');
    for (const line of lines.slice(0, 1000)) list.append(Object.assign(document.createElement('li'), {textContent: line}));
    details.append(summary, list);
    problems.append(details);
  }
}
