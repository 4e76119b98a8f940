// Two to four ships side by side: their six marks as grouped bars, each mark
// in its colour of the table, drawn as SVG; and the same in words, for
// screen readers and for copying.
function drawComparison(figure, ships, columns) {
  const svgNS = 'http://www.w3.org/2000/svg';
  const svg = figure.querySelector('svg');
  const words = figure.querySelector('figcaption');
  svg.replaceChildren();
  if (ships.length < 2) {
    figure.hidden = true;
    words.textContent = '';
    return;
  }
  figure.hidden = false;
  // The six marks: the columns with bars, less the total (the last).
  const marks = columns.filter((c) => c.bar).slice(0, -1);
  const width = 640, height = 240, left = 10, bottom = 40, top = 10, legend = 190;
  const largest = Math.max(1e-9, ...ships.flatMap((s) => s.values.slice(0, marks.length)));
  const group = (width - legend - left) / ships.length;
  const bar = Math.min(24, (group - 16) / marks.length);
  const element = (name, attributes, text) => {
    const e = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    svg.append(e);
    return e;
  };
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  element('line', {x1: left, y1: height - bottom, x2: width - legend, y2: height - bottom, stroke: 'currentColor'});
  ships.forEach((ship, s) => {
    const x0 = left + s * group + (group - bar * marks.length) / 2;
    marks.forEach((mark, m) => {
      const value = Math.max(0, ship.values[m]);
      const h = (height - bottom - top) * value / largest;
      const rect = element('rect', {x: x0 + m * bar, y: height - bottom - h, width: bar - 2, height: h,
                                    fill: mark.colour, stroke: '#333'});
      rect.append(Object.assign(document.createElementNS(svgNS, 'title'),
                                {textContent: `${ship.name}: ${mark.meaning} ${ship.texts[m]}`}));
    });
    element('text', {x: left + s * group + group / 2, y: height - bottom + 18, 'text-anchor': 'middle',
                     fill: 'currentColor'}, ship.name);
  });
  // The legend, right of the bars: each mark's colour and name.
  marks.forEach((mark, m) => {
    const x = width - legend + 16, y = top + m * 22;
    element('rect', {x, y, width: 12, height: 12, fill: mark.colour, stroke: '#333'});
    element('text', {x: x + 18, y: y + 11, fill: 'currentColor', 'font-size': 13}, mark.label);
  });
  words.textContent = ships.map((ship) =>
    ship.name + ': ' + marks.map((mark, m) => mark.meaning + ' ' + ship.texts[m]).join(', ')).join('; ');
}
