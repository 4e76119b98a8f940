// A cell of the fleet table edited in place: a text box over the cell's
// text, selected; Enter, or leaving the box, keeps what was typed, Escape
// drops it. finish(text) once: the text typed, or null where it was dropped
// or is what the cell held.
export function editCell(cell, meaning, finish) {
  const input = Object.assign(document.createElement('input'), {type: 'text', className: 'cell-editor'});
  input.value = cell.tagName === 'TH' ? cell.lastChild.textContent : cell.textContent;
  input.setAttribute('aria-label', 'Edit ' + meaning);
  const before = input.value;
  let finished = false;
  const end = (keep) => {
    if (finished) return;  // the box left as the edit ends
    finished = true;
    finish(keep && input.value !== before ? input.value : null);
  };
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      end(event.key === 'Enter');
    }
  });
  input.addEventListener('blur', () => end(true));
  cell.replaceChildren(input);
  input.focus();
  input.select();
}
