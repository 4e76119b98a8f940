import {adviserOf} from './adviser.js';
import {answerOf, failureOf} from './fleet_answer.js';
import {wrapModule} from './module.js';
import {versioned} from './release.js';

// The advice's worker: a module of its own, asked by message ({id, ship,
// target}) and answering ({id, result} or {id, error}); working out an
// advice takes tens of milliseconds in WebAssembly, which the page's
// thread never waits for.
const ready = (async () => {
  importScripts(versioned('shipmark.js'));
  return {advise: adviserOf(wrapModule(await createShipmark({locateFile: versioned})))};
})();

addEventListener('message', async ({data: {id, ship, target}}) => {
  const answer = await answerOf(ready, 'advise', [ship, target]);
  try {
    postMessage({id, ...answer});
  } catch (e) {
    postMessage({id, ...failureOf(e)});
  }
});
