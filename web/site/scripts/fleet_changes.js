// The changes to the fleet, each undoable but a new fleet (asked first
// where the fleet has changes not downloaded): the calculator's ship added,
// a cell edited, ships removed, a change undone or done again. Each is kept,
// then asked of the worker; its answer (the table as it now is) goes to
// changed(answer, words), which shows it and says what was done. A change
// refused changes nothing and says why.
export class FleetChanges {
  #keeping;     // keeps each change, then has the worker make it
  #panel;       // {table(), controls, view, comparison, calculator, separator(), changed(answer, words), named(name),
                //  mayReplace()}

  constructor(keeping, panel) {
    this.#keeping = keeping;
    this.#panel = panel;
  }

  async startNew() {
    const {comparison, separator, changed, named, mayReplace} = this.#panel;
    const answer = await this.#keeping.startNew(mayReplace, separator());
    if (!answer) return;
    comparison.forget();
    named('fleet.csv');
    changed(answer, 'A new fleet, with no ships');
  }

  async addCalculatorsShip() {
    const {calculator, controls, view, changed} = this.#panel;
    calculator.runPendingExitRule();
    const answer = await this.#keeping.change('add', calculator.ship());
    if (answer.refused !== undefined) {
      controls.problems(answer.refused);
      controls.say('Not added: ' + answer.refused.trim());
      return;
    }
    controls.problems(answer.warnings);
    if (answer.row !== null) view.moveTo(answer.row);
    changed(answer, `Added ship ${answer.size}` + (answer.warnings ? ', rated as the calculator rates it' : ''));
  }

  // A cell's new text, typed in place.
  async edit(ship, column, text) {
    const {controls, view, changed} = this.#panel;
    const answer = await this.#keeping.change('edit', ship, column, text);
    if (answer.refused !== undefined) {
      controls.say('Not changed: ' + answer.refused.trim());
      view.draw();
      return;
    }
    view.moveTo(answer.row);
    changed(answer, answer.warnings ? 'Rated as the calculator rates it: ' + answer.warnings.trim() : 'Changed');
  }

  async remove(ships) {
    if (ships.length === 0) return;
    const answer = await this.#keeping.change('remove', ships);
    if (answer.refused !== undefined) {
      this.#panel.controls.say('Not removed: ' + answer.refused);
      return;
    }
    this.#panel.comparison.forget(ships);
    this.#panel.changed(answer, `Removed ${answer.removed} ${answer.removed === 1 ? 'ship' : 'ships'}; Undo brings back`);
  }

  // again: the change undone last done again.
  async undo(again) {
    const table = this.#panel.table();
    if (!table) return;
    const name = again ? table.history.redo : table.history.undo;
    if (!name) return;
    const answer = await this.#keeping.change(again ? 'redo' : 'undo');
    if (answer.refused !== undefined) {
      this.#panel.controls.say((again ? 'Not done again: ' : 'Not undone: ') + answer.refused);
      return;
    }
    this.#panel.changed(answer, (again ? 'Done again: ' : 'Undone: ') + name);
  }
}
