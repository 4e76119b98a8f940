// The changes to the fleet, each undoable: a new fleet, the calculator's
// ship added, a cell edited, ships removed, a change undone or done again.
// Each asks the worker; its answer (the table as it now is) goes to
// changed(answer, words), which shows it, keeps the fleet and says what
// was done. A change refused changes nothing and says why.
export class FleetChanges {
  #client;      // the fleet, in its worker
  #panel;       // {table(), controls, view, comparison, calculator, separator(), changed(answer, words), named(name)}

  constructor(client, panel) {
    this.#client = client;
    this.#panel = panel;
  }

  async startNew() {
    const {comparison, separator, changed, named} = this.#panel;
    comparison.forget();
    named('fleet.csv');
    changed(await this.#client.call('startNew', separator()), 'A new fleet, with no ships');
  }

  async addCalculatorsShip() {
    const {calculator, controls, view, changed} = this.#panel;
    calculator.runPendingExitRule();
    const answer = await this.#client.call('add', calculator.ship());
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
    const answer = await this.#client.call('edit', ship, column, text);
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
    const answer = await this.#client.call('remove', ships);
    this.#panel.comparison.forget(ships);
    this.#panel.changed(answer, `Removed ${answer.removed} ${answer.removed === 1 ? 'ship' : 'ships'}; Undo brings back`);
  }

  // again: the change undone last done again.
  async undo(again) {
    const table = this.#panel.table();
    if (!table) return;
    const name = again ? table.history.redo : table.history.undo;
    if (!name) return;
    const answer = await this.#client.call(again ? 'redo' : 'undo');
    this.#panel.changed(answer, (again ? 'Done again: ' : 'Undone: ') + name);
  }
}
