import {usableHiddenColumns} from './kept_values.js';

// The fleet table's columns shown: a tick per column (the name always
// shows) in the Columns box, the hidden ones remembered for the next visit.
// Where the browser keeps nothing every column shows and a choice holds for
// this visit; what it kept that cannot be read is said once and forgotten.
const kHiddenColumns = 'shipmark.hiddenColumns';

function rememberedHidden(told) {
  let kept = null;
  try {
    kept = localStorage.getItem(kHiddenColumns);
  } catch (e) {
    return new Set();
  }
  const {hidden, readable} = usableHiddenColumns(kept);
  if (!readable) {
    told('The columns hidden last time could not be read; every column shows.');
    try { localStorage.removeItem(kHiddenColumns); } catch (e) { /* said; shown in full */ }
  }
  return new Set(hidden);
}

export class ColumnChoice {
  #box;                        // the ticks
  #hidden;                     // column numbers
  #changed;                    // called once a column is hidden or shown

  // told(text): says what of the kept choice could not be used.
  constructor(box, changed, told) {
    this.#box = box;
    this.#changed = changed;
    this.#hidden = rememberedHidden(told);
  }

  // The numbers of the columns shown, in order.
  shown(columns) {
    return columns.map((column, index) => index).filter((index) => !this.#hidden.has(index));
  }

  draw(columns) {
    this.#box.replaceChildren();
    columns.forEach((column, index) => {
      if (index === 0) return;  // the name always shows
      const label = document.createElement('label');
      const check = Object.assign(document.createElement('input'), {type: 'checkbox', checked: !this.#hidden.has(index)});
      check.addEventListener('change', () => {
        if (check.checked) this.#hidden.delete(index);
        else this.#hidden.add(index);
        try {
          localStorage.setItem(kHiddenColumns, JSON.stringify([...this.#hidden]));
        } catch (e) {
          // Kept for this visit only.
        }
        this.#changed();
      });
      label.append(check, ' ' + column.meaning);
      this.#box.append(label);
    });
  }
}
