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
  try {
    const handlers = await ready;
    const result = handlers[op](...args);
    // Bytes go over as they are, not copied.
    postMessage({id, result}, result instanceof Uint8Array ? [result.buffer] : []);
  } catch (e) {
    postMessage({id, error: e && e.message ? e.message : String(e)});
  }
});
