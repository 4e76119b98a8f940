// The error box: the failure's message, the application's title, one OK.
// It takes the focus as it opens, as the window's modal box does, so that
// Enter or Space pressed at once closes it; OK and Escape close it too. The
// focus then goes where it was going when the box appeared.
export function createErrorBox(application) {
  const box = document.getElementById('box');
  const text = document.getElementById('box-text');
  const ok = document.getElementById('box-ok');
  document.getElementById('box-title').textContent = application;
  let returnTo = null;
  ok.addEventListener('click', () => box.close());
  // A key pressed while the box is open answers it, wherever the focus was
  // left by what opened it (a Tab whose move ends after the box opened).
  document.addEventListener('keydown', (event) => {
    if (!box.open || event.target === ok || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    event.stopPropagation();
    box.close();
  }, true);
  box.addEventListener('close', () => {
    const target = returnTo;
    returnTo = null;
    if (target && target.isConnected) target.focus();
  });
  return (message, target) => {
    text.textContent = message;
    if (box.open) return;
    returnTo = target;
    box.showModal();
    ok.focus();
    // A focus move still under way when the box opened (the Tab that left
    // an input) ends on the box, not outside it.
    setTimeout(() => { if (box.open && document.activeElement !== ok) ok.focus(); });
  };
}
