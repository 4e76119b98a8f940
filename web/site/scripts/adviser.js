// An adviser on the page's module: the advice on a ship, with the time it
// took (ms), for the benchmark and the tests. The worker and the page's own
// path (a page opened from disk) use the same one.
export function adviserOf(shipmark) {
  return (ship, target) => {
    const start = performance.now();
    const advice = shipmark.advice(ship, target);
    return {...advice, took: performance.now() - start};
  };
}
