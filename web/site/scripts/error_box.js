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
  // While the box is open, Tab and Shift+Tab stay on its one button, as in
  // the window's modal box: past a dialog's last control the browser would
  // hand the focus out of the page and back later, and that late return
  // could leave an input the box had just given the focus back to.
  // Enter or Space answers the box wherever the focus was left by what
  // opened it (a Tab whose move ends after the box opened).
  document.addEventListener('keydown', (event) => {
    if (!box.open) return;
    const tab = event.key === 'Tab';
    if (!tab && (event.target === ok || (event.key !== 'Enter' && event.key !== ' '))) return;
    event.preventDefault();
    event.stopPropagation();
    if (tab) ok.focus();
    else box.close();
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
