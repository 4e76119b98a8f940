import {AdvicePanel} from './advice_panel.js';
import {createAnnouncer} from './announcer.js';
import {copyText} from './clipboard.js';
import {createErrorBox} from './error_box.js';
import {bindEvents} from './events.js';
import {FleetPanel} from './fleet.js';
import {createKeeper} from './fleet_store.js';
import {usableShip} from './kept_values.js';
import {buildWindow} from './layout.js';
import {linkFragment, readLink} from './link.js';
import {localeSeparator, wrapModule} from './module.js';
import {goOffline} from './offline.js';
import {createQuestionBox} from './question_box.js';
import {versioned} from './release.js';

// The page's start: the window drawn at once from the description the page
// carries; the module loaded without holding up that paint (compiled from
// its own file while it downloads where the page is served; from the script
// that carries it where the page is opened from disk, which fetches
// nothing); then the window's events, the advice panel, the link, the
// fleet panel.
function loadScript(source) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = versioned(source);
    script.onload = resolve;
    script.onerror = () => reject(new Error('cannot load ' + source));
    document.head.append(script);
  });
}

// Keeps the address showing the ship, with no history entry per change.
function keepLinkCurrent(fragment) {
  const address = location.pathname + location.search + fragment;
  if (location.hash !== fragment) history.replaceState(history.state, '', address);
}

async function start() {
  const layout = JSON.parse(document.getElementById('layout').textContent);
  const view = buildWindow(layout, document.getElementById('stage'));
  // Nothing is typed or picked until the rules are there to see it.
  const hold = (held) => {
    for (const control of view.controls) {
      if (control.tagName === 'INPUT') control.readOnly = held;
      else control.disabled = held;
    }
  };
  hold(true);

  const fromDisk = location.protocol === 'file:';
  await loadScript(fromDisk ? 'shipmark-inline.js' : 'shipmark.js');
  const shipmark = wrapModule(await createShipmark({locateFile: versioned}));
  shipmark.setSeparator(localeSeparator());
  window.addEventListener('languagechange', () => shipmark.setSeparator(localeSeparator()));
  hold(false);
  const announce = createAnnouncer(document.getElementById('announcer'));
  const showError = createErrorBox(layout.form.application);
  // What is said of the keeping, each once: a browser that keeps nothing,
  // what kept from the last visit could not be used.
  const keptWords = document.getElementById('fleet-kept');
  const told = (text) => { keptWords.textContent = keptWords.textContent ? keptWords.textContent + ' ' + text : text; };
  const kept = createKeeper(told);
  // The calculator's ship as a link states it.
  const ship = {text: (cell) => shipmark.text(cell), get caliber() { return shipmark.itemIndex(); },
                get separator() { return shipmark.separator(); }};
  const editCells = layout.linkKeys.filter((k) => k.cell !== null).map((k) => k.cell).sort((a, b) => a - b);
  // A ship kept, as it is checked before use.
  const shipShape = {edits: editCells.length, calibers: layout.caliberItems.length};
  let linkShown = false;  // the address shows a link only once the user changed something or came by one
  let advice = null;  // the advice panel, redrawn after every rule
  const calculator = bindEvents(shipmark, view, showError, announce, () => {
    advice?.follow();
    const fragment = linkFragment(ship, layout);
    if (fragment !== '' || linkShown) keepLinkCurrent(fragment);
    linkShown = linkShown || fragment !== '';
    // The ship kept for the next visit, as the calculator then shows it,
    // at once: a reload a moment later finds it.
    kept.keepShip({separator: shipmark.separator(), edits: editCells.map((cell) => shipmark.text(cell)),
                   caliber: shipmark.itemIndex()});
  });
  calculator.show();
  advice = new AdvicePanel(shipmark, view, calculator);

  view.tabOrder[0].focus({preventScroll: true});  // focus starts in the hull box
  const showLink = () => {
    const linked = readLink(location.hash, layout);
    if (linked) calculator.showLink(linked.separator, linked.edits, linked.caliber);
  };
  // A link names the ship to show; without one, the ship of the last visit.
  if (readLink(location.hash, layout)) {
    showLink();
  } else {
    const last = await kept.lastShip();
    if (last !== undefined) {
      const usable = usableShip(last, shipShape);
      if (usable) {
        calculator.showShip(usable);
      } else {
        told('The calculator\'s ship kept from the last visit could not be read, and is dropped.');
        kept.forgetShip();
      }
    }
  }
  window.addEventListener('hashchange', showLink);

  const copyLink = document.getElementById('copy-link');
  copyLink.addEventListener('click', async () => {
    calculator.runPendingExitRule();
    const copied = await copyText(location.href);
    document.getElementById('fleet-status').textContent = copied ? 'Link copied' : 'The link could not be copied';
  });
  copyLink.disabled = false;

  const panel = new FleetPanel(shipmark, calculator, announce,
                               {keeper: kept, shape: shipShape, ask: createQuestionBox(layout.form.application), told});
  const section = document.getElementById('fleet');
  section.hidden = false;
  for (const id of ['fleet-add', 'fleet-open', 'fleet-new']) document.getElementById(id).disabled = false;
  view.formElement.dataset.ready = 'true';
  goOffline();
  // The fleet of the last visit, as it was left.
  await panel.restore();
  section.dataset.ready = 'true';
}

start().catch((e) => {
  document.getElementById('stage').textContent = 'The calculator could not start: ' + e.message;
});
