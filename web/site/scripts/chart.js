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

// Draws the comparison into a figure holding an svg, a legend and a
// figcaption; ships: {name, texts, values, shares, total}; columns: the
// table's columns ({bar, mark, colour, meaning, label}); separator: the one
// the ships' texts use, for the scale's numbers; ownScales: each mark as a
// share of the fleet's largest of it (100), so that none flattens another.
// Each bar says its value when the pointer rests on it or it has the focus.
export function drawComparison(figure, ships, columns, separator = '.', ownScales = false) {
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
  // The six marks: the columns with bars that are marks (the total is not).
  const marks = columns.filter((c) => c.bar && c.mark);
  const total = columns.findIndex((c) => c.bar && !c.mark);
  const scaled = ships.map((ship) => ({...ship, values: ownScales ? ship.shares.map((s) => 100 * s) : ship.values}));
  const geometry = comparisonGeometry(scaled, marks);
  const element = (name, attributes, text, parent = svg) => {
    const e = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    parent.append(e);
    return e;
  };
  const {left, top, plotWidth, plotHeight} = geometry;
  svg.setAttribute('viewBox', `0 0 ${geometry.width} ${geometry.height}`);
  element('rect', {x: 0, y: 0, width: geometry.width, height: geometry.height, fill: '#ffffff'});
  for (const tick of geometry.ticks) {
    element('line', {x1: left, y1: tick.y, x2: left + plotWidth, y2: tick.y, stroke: '#000000', 'stroke-opacity': 0.2});
    element('text', {x: left - 6, y: tick.y + 4, 'text-anchor': 'end', fill: '#000000', 'font-size': 12},
            String(tick.value).replace('.', separator) + (ownScales ? '%' : ''));
  }
  element('line', {x1: left, y1: top + plotHeight, x2: left + plotWidth, y2: top + plotHeight, stroke: '#000000'});
  const said = element('text', {x: left + 4, y: top + 12, fill: '#000000', 'font-size': 13, class: 'said'}, '');
  for (const bar of geometry.bars) {
    const ship = ships[bar.ship], mark = marks[bar.mark];
    const value = `${ship.name}: ${mark.meaning} ${ship.texts[bar.mark]}`;
    const rect = element('rect', {x: bar.x, y: bar.y, width: bar.width, height: bar.height, fill: mark.colour,
                                  stroke: '#333333', tabindex: 0, role: 'img', 'aria-label': value});
    element('title', {}, value, rect);
    const show = () => { said.textContent = value; };
    rect.addEventListener('focus', show);
    rect.addEventListener('mouseenter', show);
  }
  ships.forEach((ship, s) => {
    element('text', {x: geometry.names[s].x, y: geometry.names[s].y, 'text-anchor': 'middle', fill: '#000000',
                     'font-size': 13}, ship.name);
  });
  // The legend: each mark's colour and name, as text of the page.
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

// What XML 1.0 cannot hold (control characters, lone surrogates, U+FFFE,
// U+FFFF), each shown as U+FFFD, as the window shows them: a name holding one
// still makes a well-formed picture.
const notInXml = /[^\t\n\r\u0020-\uD7FF\uE000-\uFFFD\u{10000}-\u{10FFFF}]/gu;
export const xmlSafe = (text) => text.replace(notInXml, '\uFFFD');

// The chart as a picture to keep: its SVG, or a PNG drawn from it at twice
// its size. A Blob, or null where it cannot be drawn.
export async function pictureOf(svg, kind) {
  const copy = svg.cloneNode(true);
  const texts = document.createTreeWalker(copy, NodeFilter.SHOW_TEXT);
  for (let node = texts.nextNode(); node; node = texts.nextNode()) node.data = xmlSafe(node.data);
  for (const element of copy.querySelectorAll('*'))
    for (const attribute of element.attributes) attribute.value = xmlSafe(attribute.value);
  copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  copy.querySelector('.said')?.remove();
  for (const rect of copy.querySelectorAll('[tabindex]')) rect.removeAttribute('tabindex');
  const [, , width, height] = svg.getAttribute('viewBox').split(' ').map(Number);
  copy.setAttribute('width', width);
  copy.setAttribute('height', height);
  copy.setAttribute('font-family', 'Liberation Sans, Arial, sans-serif');
  const text = new XMLSerializer().serializeToString(copy);
  const picture = new Blob([text], {type: 'image/svg+xml'});
  if (kind === 'svg') return picture;
  const image = new Image();
  const address = URL.createObjectURL(picture);
  try {
    image.src = address;
    await image.decode();
    const canvas = Object.assign(document.createElement('canvas'), {width: 2 * width, height: 2 * height});
    const context = canvas.getContext('2d');
    context.scale(2, 2);
    context.drawImage(image, 0, 0);
    return await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  } catch (e) {
    return null;
  } finally {
    URL.revokeObjectURL(address);
  }
}
