// The window's events, bound to the module's rules: one event as the
// window's message loop runs it (the edits' texts go in, the rule runs,
// every cell comes out), a failure that escapes the rule in the error box.
export function bindEvents(shipmark, view, showError, announce, changed) {
  const {cellElements, edits, controls, list, button, formElement, twins} = view;
  const pushed = new Map();  // what each edit held when last passed in
  let pendingEdit = null;    // an edit left for outside the window, its rule not run

  function show() {
    cellElements.forEach((element, cell) => {
      const text = shipmark.text(cell);
      if (element.tagName === 'INPUT') {
        if (element.value !== text) element.value = text;  // Clear all empties the edits
        pushed.set(cell, text);
      } else if (element.textContent !== text) {
        element.textContent = text;
        if (twins.has(cell)) twins.get(cell).textContent = text;
      }
    });
    const index = shipmark.itemIndex();
    if (list.selectedIndex !== index) list.selectedIndex = index;
  }

  // Runs rule; returnTo is where the focus goes after an error box.
  function runEvent(rule, returnTo, announced) {
    const start = performance.now();
    for (const [cell, element] of edits) {
      if (pushed.get(cell) === element.value) continue;
      shipmark.setEdit(cell, element.value);
      pushed.set(cell, element.value);
    }
    const failed = rule();
    show();
    // For the browser's performance tools (and the benchmark): event to cells
    // shown, the last one only, so that nothing piles up.
    performance.clearMeasures('shipmark event');
    performance.measure('shipmark event', {start});
    if (announced !== undefined) announce(shipmark.announcement(announced));
    if (failed) showError(shipmark.error(), returnTo);
    changed();
  }

  // An edit's exit rule runs when focus moves to another control of the
  // window: not when the tab or the browser loses focus, nor when the page
  // closes. Focus that moves elsewhere in the page leaves the rule pending:
  // what the page does with the ship (add it, copy its link) runs it first.
  for (const [cell, element] of edits) {
    element.addEventListener('focusin', () => { if (pendingEdit === cell) pendingEdit = null; });
    element.addEventListener('focusout', (event) => {
      if (controls.has(event.relatedTarget)) {
        pendingEdit = null;
        runEvent(() => shipmark.leave(cell), event.relatedTarget, cell);
      } else {
        pendingEdit = cell;
      }
    });
    // Enter and Escape in an edit do nothing (there is no form to submit).
    element.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') event.preventDefault();
    });
  }
  // The list's rule runs on a user's pick only, with the mouse or the keyboard.
  list.addEventListener('change', () => runEvent(() => shipmark.pick(list.selectedIndex), list));
  // The wheel never picks.
  list.addEventListener('wheel', (event) => { if (document.activeElement !== list) event.preventDefault(); },
                        {passive: false});
  // Clear all: a click, or Space or Enter while the button has focus.
  button.addEventListener('click', () => runEvent(() => shipmark.clearAll(), button));
  // A press on the picture or a label leaves the focus where it is, as in
  // the window, where they take no focus.
  formElement.addEventListener('mousedown', (event) => {
    if (!controls.has(event.target)) event.preventDefault();
  });

  return {
    show,
    // Runs the exit rule an edit left for outside the window still owes.
    runPendingExitRule() {
      if (pendingEdit === null) return;
      const cell = pendingEdit;
      pendingEdit = null;
      runEvent(() => shipmark.leave(cell), document.activeElement, cell);
    },
    // Shows a ship from a link, as if typed and left in tab order, its
    // numbers carried over from the link's separator to the page's.
    showLink(separator, editTexts, caliber) {
      pendingEdit = null;
      runEvent(() => shipmark.showLink(separator, editTexts, caliber), document.activeElement);
    },
    // The ship as entered, its pending exit rule run first:
    // {separator, edits: [nine texts, by cell], caliber (an item index or -1)}.
    ship() {
      this.runPendingExitRule();
      return {separator: shipmark.separator(), edits: [...edits.keys()].sort((a, b) => a - b).map((cell) => shipmark.text(cell)),
              caliber: shipmark.itemIndex()};
    },
    // Shows a ship from the fleet or kept from the last visit, in the same way.
    showShip(ship) {
      this.showLink(ship.separator, new Map(ship.edits.map((text, cell) => [cell, text])), ship.caliber);
    },
  };
}
