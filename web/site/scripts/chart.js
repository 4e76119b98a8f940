// Two to four ships side by side: their six marks as grouped bars on a
// value scale, each mark in its colour of the table, drawn as SVG; and the
// same in words (the total too), for screen readers and for copying. The
// geometry is plain arithmetic on the ships' values, apart from the page.

// Scale marks for values from 0 to largest: about count steps of 1, 2 or 5
// times a power of ten, the last at or above largest.
export function scaleTicks(largest, count = 5) {
  if (!(largest > 0)) return [0, 1];
  const rough = largest / count;
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough);
  const ticks = [];
  for (let i = 0; ; ++i) {
    const value = Number((i * step).toPrecision(12));
    ticks.push(value);
    if (value >= largest) return ticks;
  }
}

// Where everything goes in a chart of width x height for ships ({name,
// values}) and marks ({colour, meaning}): the bars, the scale's marks and
// the ships' names, in the chart's own units.
export function comparisonGeometry(ships, marks, width = 640, height = 260) {
  const left = 48, right = 8, top = 12, bottom = 40;
  const plotWidth = width - left - right, plotHeight = height - top - bottom;
  const values = ships.flatMap((ship) => ship.values.slice(0, marks.length).map((v) => Math.max(0, v)));
  const ticks = scaleTicks(Math.max(0, ...values));
  const full = ticks[ticks.length - 1];
  const y = (value) => top + plotHeight - plotHeight * value / full;
  const group = plotWidth / ships.length;
  const bar = Math.max(2, Math.min(28, (group - 12) / marks.length));
  const bars = [];
  ships.forEach((ship, s) => {
    const x0 = left + s * group + (group - bar * marks.length) / 2;
    marks.forEach((mark, m) => {
      const value = Math.max(0, ship.values[m]);
      bars.push({ship: s, mark: m, x: x0 + m * bar, y: y(value), width: bar - 2, height: plotHeight - (y(value) - top)});
    });
  });
  return {
    width, height, left, top, plotWidth, plotHeight, bars,
    ticks: ticks.map((value) => ({value, y: y(value)})),
    names: ships.map((ship, s) => ({x: left + s * group + group / 2, y: height - bottom + 18})),
  };
}

// Draws the comparison into a figure holding an svg and a figcaption;
// columns: the table's columns ({bar, colour, meaning, label}); separator:
// the one the ships' texts use, for the scale's numbers.
export function drawComparison(figure, ships, columns, separator = '.') {
  const svgNS = 'http://www.w3.org/2000/svg';
  const svg = figure.querySelector('svg');
  const words = figure.querySelector('figcaption');
  const legend = figure.querySelector('.legend');
  svg.replaceChildren();
  legend.replaceChildren();
  if (ships.length < 2) {
    figure.hidden = true;
    words.textContent = '';
    return;
  }
  figure.hidden = false;
  // The six marks: the columns with bars, less the total (the first).
  const marks = columns.filter((c) => c.bar && c.mark);
  const total = columns.findIndex((c) => c.bar && !c.mark);
  const geometry = comparisonGeometry(ships, marks);
  const element = (name, attributes, text) => {
    const e = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    svg.append(e);
    return e;
  };
  const {left, top, plotWidth, plotHeight} = geometry;
  svg.setAttribute('viewBox', `0 0 ${geometry.width} ${geometry.height}`);
  for (const tick of geometry.ticks) {
    element('line', {x1: left, y1: tick.y, x2: left + plotWidth, y2: tick.y, stroke: 'currentColor', 'stroke-opacity': 0.2});
    element('text', {x: left - 6, y: tick.y + 4, 'text-anchor': 'end', fill: 'currentColor', 'font-size': 12},
            String(tick.value).replace('.', separator));
  }
  element('line', {x1: left, y1: top + plotHeight, x2: left + plotWidth, y2: top + plotHeight, stroke: 'currentColor'});
  for (const bar of geometry.bars) {
    const ship = ships[bar.ship], mark = marks[bar.mark];
    const rect = element('rect', {x: bar.x, y: bar.y, width: bar.width, height: bar.height, fill: mark.colour, stroke: '#333'});
    rect.append(Object.assign(document.createElementNS(svgNS, 'title'),
                              {textContent: `${ship.name}: ${mark.meaning} ${ship.texts[bar.mark]}`}));
  }
  ships.forEach((ship, s) => {
    element('text', {x: geometry.names[s].x, y: geometry.names[s].y, 'text-anchor': 'middle', fill: 'currentColor',
                     'font-size': 13}, ship.name);
  });
  // The legend: each mark's colour and name.
  for (const mark of marks) {
    const item = document.createElement('li');
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.backgroundColor = mark.colour;
    item.append(swatch, mark.label);
    legend.append(item);
  }
  words.textContent = ships.map((ship) => ship.name + ': ' +
    [...marks.map((mark, m) => mark.meaning + ' ' + ship.texts[m]),
     ...(total >= 0 ? [columns[total].meaning + ' ' + ship.total] : [])].join(', ')).join('; ');
}
