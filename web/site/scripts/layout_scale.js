// How large the page draws the window: its scale for legible text, and
// its fit to the screen's width.

// How much larger than the window the page lays it out: twice on a touch
// screen (texts legible on phones), and at least as much as makes the
// window's smallest text as large as the browser's minimum font size (a
// setting for poor sight), so that every text keeps its room.
export function textScale(layout) {
  const coarse = window.matchMedia('(pointer: coarse)').matches ? 2 : 1;
  const smallest = Math.min(layout.form.font, ...layout.components.map((c) => c.font));
  const probe = document.createElement('span');
  probe.style.fontSize = '1px';
  probe.textContent = 'x';
  document.body.append(probe);
  const minimum = parseFloat(getComputedStyle(probe).fontSize) || 1;
  probe.remove();
  return Math.max(coarse, minimum / smallest);
}

// Fits the window to the screen's width: drawn smaller on a narrow screen
// (or at a high zoom), never larger than laid out.
export function fitter(formElement, stage, width, height) {
  return () => {
    const room = document.documentElement.clientWidth - 16;
    const scale = Math.max(0.25, Math.min(1, room / width));
    formElement.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
    stage.style.width = Math.floor(width * scale) + 'px';
    stage.style.height = Math.ceil(height * scale) + 'px';
  };
}
