// The fleet table's columns shown: a tick per column (the name always
// shows) in the Columns box, the hidden ones remembered for the next visit.
// Where the browser keeps nothing, or what it kept cannot be read, every
// column shows and a choice holds for this visit.
const kHiddenColumns = 'shipmark.hiddenColumns';

function rememberedHidden() {
  try {
    const hidden = JSON.parse(localStorage.getItem(kHiddenColumns) || '[]');
    return new Set(Array.isArray(hidden) ? hidden.filter(Number.isInteger) : []);
  } catch (e) {
    return new Set();
  }
}

export class ColumnChoice {
  #box;                        // the ticks
  #hidden = rememberedHidden();  // column numbers
  #changed;                    // called once a column is hidden or shown

  constructor(box, changed) {
    this.#box = box;
    this.#changed = changed;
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
