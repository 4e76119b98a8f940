import {answerOf, failureOf} from './fleet_answer.js';
import {createFleetHandlers} from './fleet_handlers.js';
import {wrapModule} from './module.js';
import {versioned} from './release.js';

// The fleet's worker: the module of its own, and the fleet in it; the page
// asks by message ({id, op, args}) and hears back ({id, result}, or
// {id, error}), and hears of progress ({progress}) while a file is read.
// Whatever it does, the page's thread never waits for it.
const ready = (async () => {
  importScripts(versioned('shipmark.js'));
  const module = await createShipmark({locateFile: versioned});
  return createFleetHandlers(wrapModule(module).fleet, (message) => postMessage(message));
})();

addEventListener('message', async ({data: {id, op, args}}) => {
  const answer = await answerOf(ready, op, args);
  try {
    // Bytes go over as they are, not copied.
    postMessage({id, ...answer}, answer.result instanceof Uint8Array ? [answer.result.buffer] : []);
  } catch (e) {
    postMessage({id, ...failureOf(e)});  // a result no message can carry
  }
});
