// How the fleet answers an op, wherever it lives: {result}, or {error: the
// failure's message} where the op throws, as a message carries it. The
// worker and the page's own fleet (a page opened from disk) answer alike,
// so that a failure rejects the caller's promise on either path.
export function failureOf(e) {
  return {error: e && e.message ? e.message : String(e)};
}

// handlers: fleet_handlers.js's ops, or a promise of them.
export async function answerOf(handlers, op, args) {
  try {
    return {result: (await handlers)[op](...args)};
  } catch (e) {
    return failureOf(e);
  }
}

// The caller's promise settled by an answer: rejected with the failure's
// message, or resolved with the result.
export function settleAnswer(answer, {resolve, reject}) {
  if ('error' in answer) reject(new Error(answer.error));
  else resolve(answer.result);
}
