// A small chart per input: the total across the input's accepted range,
// the others fixed, today's value ringed and the best one dotted, drawn as
// SVG in the comparison chart's style; and the same in words. The geometry
// is plain arithmetic on the curve's numbers, apart from the page.

// Where the line and the two marks go in a chart of width x height for a
// curve {x: [values], y: [totals], today, best} (today and best: {index}
// or null): points in the chart's own units, the lowest total at the
// bottom and the highest at the top (a flat curve in the middle).
export function curveGeometry(curve, width = 200, height = 110) {
  const left = 6, right = 6, top = 22, bottom = 6;
  const plot = {left, top, width: width - left - right, height: height - top - bottom};
  const lowX = Math.min(...curve.x), highX = Math.max(...curve.x);
  const lowY = Math.min(...curve.y), highY = Math.max(...curve.y);
  const at = (i) => ({
    x: plot.left + (highX > lowX ? (curve.x[i] - lowX) / (highX - lowX) : 0.5) * plot.width,
    y: plot.top + plot.height - (highY > lowY ? (curve.y[i] - lowY) / (highY - lowY) : 0.5) * plot.height,
  });
  const points = curve.x.map((_, i) => at(i));
  const mark = (which) => (which && which.index < points.length ? points[which.index] : null);
  return {width, height, plot, points, today: mark(curve.today), best: mark(curve.best)};
}

// What a chart says: "hull, today 900, best 22499", as the window's chart.
export function curveWords(curve) {
  let words = curve.title;
  if (curve.today) words += ', today ' + curve.today.value;
  if (curve.best) words += ', best ' + curve.best.value;
  return words;
}

// Draws a curve into a figure holding an svg and a figcaption; its tip
// adds the input's own (what it is, its range and the marks it feeds).
export function drawCurve(figure, curve, inputTip) {
  const svgNS = 'http://www.w3.org/2000/svg';
  const svg = figure.querySelector('svg');
  const words = curveWords(curve);
  const g = curveGeometry(curve);
  const element = (name, attributes, text) => {
    const e = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    svg.append(e);
    return e;
  };
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${g.width} ${g.height}`);
  element('rect', {x: 0, y: 0, width: g.width, height: g.height, fill: '#ffffff'});
  element('text', {x: 4, y: 15, fill: '#000000', 'font-size': 13}, curve.title);
  element('rect', {x: g.plot.left, y: g.plot.top, width: g.plot.width, height: g.plot.height, fill: 'none',
                   stroke: '#000000', 'stroke-opacity': 0.2});
  if (g.points.length > 0) {
    element('polyline', {points: g.points.map((p) => `${p.x.toFixed(1)},${p.y.toFixed(1)}`).join(' '), fill: 'none',
                         stroke: '#000080', 'stroke-width': 1.5});
  }
  if (g.best) element('circle', {cx: g.best.x, cy: g.best.y, r: 3.5, fill: '#000080'});
  if (g.today) element('circle', {cx: g.today.x, cy: g.today.y, r: 5, fill: 'none', stroke: '#000000', 'stroke-width': 1.5});
  figure.querySelector('figcaption').textContent = words;
  figure.title = inputTip ? words + '\n' + inputTip : words;
}
