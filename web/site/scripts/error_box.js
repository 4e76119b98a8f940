// The error box: the failure's message, the application's title, one OK.
// OK, Enter and Escape close it; the focus then goes where it was going when
// the box appeared, as in the window.
export function createErrorBox(application) {
  const box = document.getElementById('box');
  const text = document.getElementById('box-text');
  document.getElementById('box-title').textContent = application;
  let returnTo = null;
  document.getElementById('box-ok').addEventListener('click', () => box.close());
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
  };
}
