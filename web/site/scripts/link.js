// A ship by link: the page's fragment in the tool's column names,
// "#hull=900&speed1=14&...&caliber=24", each value percent-encoded. Keys
// that are unknown, values too long for an input, a caliber not in the list
// and broken percent-encoding are ignored, key by key.
function readLink(fragment, layout) {
  const keys = new Map(layout.linkKeys.map((k) => [k.key, k.cell]));
  const edits = new Map();  // cell -> text
  let caliber;              // an item index, when given
  for (const part of fragment.replace(/^#/, '').split('&')) {
    const equals = part.indexOf('=');
    if (equals < 0) continue;
    let key, value;
    try {
      key = decodeURIComponent(part.slice(0, equals));
      value = decodeURIComponent(part.slice(equals + 1));
    } catch (e) {
      continue;  // broken percent-encoding
    }
    if (!keys.has(key) || value.length > layout.form.maxInputCharacters) continue;
    const cell = keys.get(key);
    if (cell !== null) {
      edits.set(cell, value);
    } else {
      const index = layout.caliberItems.indexOf(value);
      if (index >= 0) caliber = index;
    }
  }
  return edits.size > 0 || caliber !== undefined ? {edits, caliber: caliber === undefined ? -1 : caliber} : null;
}

// The fragment for the ship as its edits were last left and its caliber
// picked; empty texts are left out, and a ship of none has no fragment.
function linkFragment(shipmark, layout) {
  const parts = [];
  for (const {key, cell} of layout.linkKeys) {
    let text;
    if (cell !== null) {
      text = shipmark.text(cell);
    } else {
      const index = shipmark.itemIndex();
      text = index >= 0 ? layout.caliberItems[index] : '';
    }
    if (text !== '') parts.push(encodeURIComponent(key) + '=' + encodeURIComponent(text));
  }
  return parts.length > 0 ? '#' + parts.join('&') : '';
}

// Keeps the address showing the ship, with no history entry per change.
function keepLinkCurrent(fragment) {
  const address = location.pathname + location.search + fragment;
  if (location.hash !== fragment) history.replaceState(history.state, '', address);
}

// Puts a text on the clipboard; where the clipboard interface is missing
// (a page opened from disk), through a selected text.
async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (e) {
    const field = document.createElement('textarea');
    field.value = text;
    field.className = 'hidden-text';
    document.body.append(field);
    field.select();
    const copied = document.execCommand('copy');
    field.remove();
    return copied;
  }
}
