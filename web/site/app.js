// The page's script: it builds the window from the stored description the
// module exports, binds the browser's events to the module's rules, and
// passes texts in and out. Every number shown is computed by the module.
'use strict';

createShipmark().then((module) => {
  const layout = JSON.parse(module.UTF8ToString(module._shipmark_layout()));
  const form = layout.form;
  const cellCount = layout.cells.length;

  // ---- Texts in and out of the module --------------------------------------

  function setEdit(cell, text) {
    const size = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(size);
    module.stringToUTF8(text, pointer, size);
    module._shipmark_set_edit(cell, pointer);
    module._free(pointer);
  }
  const textOf = (cell) => module.UTF8ToString(module._shipmark_text(cell));

  // ---- The decimal separator from the browser's locale ---------------------

  function localeSeparator() {
    try {
      const decimal = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
      if (decimal && decimal.value.length === 1) return decimal.value.charCodeAt(0);
    } catch (e) { /* the full stop */ }
    return 46;
  }
  module._shipmark_set_separator(localeSeparator());
  window.addEventListener('languagechange', () => module._shipmark_set_separator(localeSeparator()));

  // ---- The window, component by component ----------------------------------

  const px = (n) => n + 'px';
  const elements = new Map();  // component name -> element
  const cellElements = new Array(cellCount);
  const controls = new Set();  // what takes focus: the edits, the list, the button

  const formElement = document.createElement('div');
  formElement.id = form.name;
  formElement.setAttribute('role', 'application');
  formElement.setAttribute('aria-label', form.caption);
  Object.assign(formElement.style, {width: px(form.width), height: px(form.height), background: form.colour,
                                    fontSize: px(form.font)});
  elements.set(form.name, formElement);

  function createElement(c) {
    switch (c.kind) {
      case 'image': {
        const img = document.createElement('img');
        img.src = 'background.jpg';
        img.srcset = 'background.jpg 1x, background@2x.jpg 2x, background@3x.jpg 3x';
        img.alt = '';
        img.draggable = false;
        return img;
      }
      case 'label': {
        // A text of its own, as a screen reader meets the window's labels:
        // named by what it shows, described by what it stands for.
        const label = document.createElement('label');
        label.className = 'label';
        label.textContent = c.caption;
        label.setAttribute('aria-label', c.caption);  // not the tooltip, which describes it
        return label;
      }
      case 'edit': {
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'sunken';
        input.inputMode = 'decimal';  // the decimal keypad on phones; any text can still be typed
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.setAttribute('autocapitalize', 'off');
        return input;
      }
      case 'list': {
        const select = document.createElement('select');
        select.className = 'sunken';
        for (const item of layout.caliberItems) select.add(new Option(item, item));
        select.selectedIndex = -1;  // nothing picked at start
        return select;
      }
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'control';
        button.textContent = c.caption;
        return button;
      }
      case 'group': {
        const group = document.createElement('div');
        group.className = 'group';
        group.setAttribute('role', 'group');
        group.setAttribute('aria-label', c.caption);
        const frame = document.createElement('div');
        frame.className = 'frame';
        frame.style.top = px(Math.floor(c.font / 2));
        const caption = document.createElement('span');
        caption.className = 'caption';
        caption.textContent = c.caption;
        caption.setAttribute('aria-hidden', 'true');
        caption.style.backgroundColor = c.background;
        caption.style.lineHeight = px(c.font);
        group.append(frame, caption);
        return group;
      }
      default: {
        const bevel = document.createElement('div');
        bevel.className = 'bevel';
        return bevel;
      }
    }
  }

  for (const c of layout.components) {
    const element = createElement(c);
    element.id = c.name;
    const style = element.style;
    style.left = px(c.left);
    style.top = px(c.top);
    if (c.kind === 'label') {
      style.minWidth = px(c.width);  // grows with its text, never wraps
      style.height = px(c.height);
    } else {
      style.width = px(c.width);
      style.height = px(c.height);
    }
    if (c.text) style.color = c.text;
    if (c.background) style.backgroundColor = c.background;
    style.fontSize = px(c.font);
    if (c.bold) style.fontWeight = 'bold';
    // What a screen reader is told, and the tooltip.
    if (c.hidden) element.setAttribute('aria-hidden', 'true');
    if (c.accessibleName) {
      element.setAttribute('aria-label', c.accessibleName);
      element.title = c.accessibleName;
    }
    if (c.description) element.title = c.description;
    elements.get(c.parent).append(element);
    elements.set(c.name, element);
    if (c.cell !== null) {
      cellElements[c.cell] = element;
      element.dataset.cell = c.cell;
    }
  }
  // Inputs are described by their percentage: its meaning, then the text it
  // shows (kept in a twin of the label, which itself is described otherwise).
  const twins = new Map();  // percentage cell -> its twin
  for (const c of layout.components) {
    if (c.percentage === null) continue;
    const meaning = document.createElement('span');
    meaning.id = 'meaning-' + c.name;
    meaning.className = 'hidden-text';
    meaning.textContent = c.percentage_meaning;
    const twin = document.createElement('span');
    twin.id = 'shown-' + c.name;
    twin.className = 'hidden-text';
    formElement.append(meaning, twin);
    twins.set(c.percentage, twin);
    elements.get(c.name).setAttribute('aria-describedby', meaning.id + ' ' + twin.id);
  }
  // Results described by what they are, as the label's description.
  for (const c of layout.components) {
    if (!c.description) continue;
    const element = elements.get(c.name);
    const meaning = document.createElement('span');
    meaning.id = 'about-' + c.name;
    meaning.className = 'hidden-text';
    meaning.textContent = c.description;
    formElement.append(meaning);
    element.setAttribute('aria-describedby', meaning.id);
  }
  // The tab order, from the library's.
  layout.tabOrder.forEach((name, position) => {
    const control = elements.get(name);
    control.tabIndex = position + 1;
    controls.add(control);
  });
  const tabOrder = layout.tabOrder.map((name) => elements.get(name));
  const list = tabOrder.find((e) => e.tagName === 'SELECT');
  const button = tabOrder.find((e) => e.tagName === 'BUTTON');
  const edits = [];  // [cell, element]
  cellElements.forEach((element, cell) => { if (element && element.tagName === 'INPUT') edits.push([cell, element]); });

  const stage = document.getElementById('stage');
  stage.append(formElement);

  // Fits the screen's width: smaller on a narrow screen, larger on a phone's.
  function fit() {
    const room = document.documentElement.clientWidth - 16;
    const coarse = window.matchMedia('(pointer: coarse)').matches;
    const scale = Math.max(0.5, Math.min(coarse ? 2 : 1, room / form.width));
    formElement.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
    stage.style.width = px(Math.floor(form.width * scale));
    stage.style.height = px(Math.ceil(form.height * scale));
  }
  fit();
  window.addEventListener('resize', fit);

  // ---- Showing the cells -----------------------------------------------------

  function show() {
    for (let cell = 0; cell < cellCount; ++cell) {
      const element = cellElements[cell];
      const text = textOf(cell);
      if (element.tagName === 'INPUT') {
        if (element.value !== text) element.value = text;  // Clear all empties the edits
        pushed.set(cell, text);
      } else if (element.textContent !== text) {
        element.textContent = text;
        element.setAttribute('aria-label', text);
        if (twins.has(cell)) twins.get(cell).textContent = text;
      }
    }
    const index = module._shipmark_item_index();
    if (list.selectedIndex !== index) list.selectedIndex = index;
  }

  // The error box: the failure's message, the application's title, one OK.
  const box = document.getElementById('box');
  document.getElementById('box-title').textContent = form.application;
  document.getElementById('box-ok').addEventListener('click', () => box.close());
  box.addEventListener('cancel', (event) => event.preventDefault());  // only OK closes it

  // One event, as the window's message loop runs it: the edits' texts go in,
  // the rule runs, every cell comes out; a failure that escapes the rule is
  // shown in the box, and the page goes on.
  const pushed = new Map();  // what each edit held when last passed in
  function runEvent(rule) {
    const start = performance.now();
    for (const [cell, element] of edits) {
      if (pushed.get(cell) === element.value) continue;
      setEdit(cell, element.value);
      pushed.set(cell, element.value);
    }
    const failed = rule();
    show();
    // For the browser's performance tools (and the benchmark): event to cells
    // shown, the last one only, so that nothing piles up.
    performance.clearMeasures('shipmark event');
    performance.measure('shipmark event', {start});
    if (failed) {
      document.getElementById('box-text').textContent = module.UTF8ToString(module._shipmark_error());
      if (!box.open) box.showModal();
    }
  }

  // ---- The events ------------------------------------------------------------

  // An edit's exit rule runs when focus moves to another control of the page:
  // not when the tab or the browser loses focus, nor when the page closes.
  for (const [cell, element] of edits) {
    element.addEventListener('focusout', (event) => {
      if (controls.has(event.relatedTarget)) runEvent(() => module._shipmark_leave(cell));
    });
    // Enter and Escape in an edit do nothing (there is no form to submit).
    element.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') event.preventDefault();
    });
  }
  // The list's rule runs on a user's pick only, with the mouse or the keyboard.
  list.addEventListener('change', () => runEvent(() => module._shipmark_pick(list.selectedIndex)));
  // The wheel never picks.
  list.addEventListener('wheel', (event) => { if (document.activeElement !== list) event.preventDefault(); },
                        {passive: false});
  // Clear all: a click, or Space or Enter while the button has focus.
  button.addEventListener('click', () => runEvent(() => module._shipmark_clear_all()));
  // Tab and Shift+Tab wrap round within the window.
  formElement.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const position = tabOrder.indexOf(document.activeElement);
    if (position < 0) return;
    const last = tabOrder.length - 1;
    if (!event.shiftKey && position === last) {
      event.preventDefault();
      tabOrder[0].focus();
    } else if (event.shiftKey && position === 0) {
      event.preventDefault();
      tabOrder[last].focus();
    }
  });
  // A press on the picture or a label leaves the focus where it is, as in
  // the window, where they take no focus.
  formElement.addEventListener('mousedown', (event) => {
    if (!controls.has(event.target)) event.preventDefault();
  });

  show();
  tabOrder[0].focus();  // focus starts in the hull box
  formElement.dataset.ready = 'true';

  // Offline once loaded, where the page is served (not opened from disk).
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
});
