import {fitter, textScale} from './layout_scale.js';
import {versioned} from './release.js';

// The window, built from the stored description the module exports: every
// component where the window has it, at a scale that keeps the smallest text
// at or above the browser's minimum font size. Returns what the events need.
export function buildWindow(layout, stage) {
  const form = layout.form;
  const scale = textScale(layout);
  const px = (n) => n * scale + 'px';
  const elements = new Map();  // component name -> element
  const cellElements = new Array(layout.cells.length);

  const formElement = document.createElement('div');
  formElement.id = form.name;
  formElement.setAttribute('role', 'application');
  formElement.setAttribute('aria-label', form.caption);
  Object.assign(formElement.style, {width: px(form.width), height: px(form.height), background: form.colour,
                                    fontSize: px(form.font)});
  elements.set(form.name, formElement);

  // One element for each kind of component.
  function createElement(c) {
    switch (c.kind) {
      case 'image': {
        const img = document.createElement('img');
        img.src = versioned('background.jpg');
        img.srcset = [['background.jpg', '1x'], ['background@2x.jpg', '2x'], ['background@3x.jpg', '3x']]
          .map(([file, density]) => versioned(file) + ' ' + density).join(', ');
        img.alt = '';
        img.draggable = false;
        return img;
      }
      case 'label': {
        const label = document.createElement('span');
        label.className = 'label';
        label.textContent = c.caption;
        return label;
      }
      case 'edit': {
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'sunken';
        input.inputMode = 'decimal';  // the decimal keypad on phones; any text can still be typed
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.maxLength = layout.form.maxInputCharacters;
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
        // The Marks panel: a table read row by row, each mark with its heading.
        const group = document.createElement('div');
        group.className = 'group';
        group.setAttribute('role', 'table');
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
      style.lineHeight = px(c.height);
    } else {
      style.width = px(c.width);
      style.height = px(c.height);
    }
    if (c.text) style.color = c.text;
    if (c.background) style.backgroundColor = c.background;
    style.fontSize = px(c.font);
    if (c.bold) style.fontWeight = 'bold';
    if (c.hidden) element.setAttribute('aria-hidden', 'true');
    if (c.accessibleName) element.setAttribute('aria-label', c.accessibleName);
    // What it is, its range and what it feeds, as the window's tooltip says.
    if (c.tip) element.title = c.tip;
    elements.get(c.parent).append(element);
    elements.set(c.name, element);
    if (c.cell !== null) {
      cellElements[c.cell] = element;
      element.dataset.cell = c.cell;
    }
  }

  // Descriptions: an input by its percentage's meaning and the text that
  // percentage shows (kept in a hidden twin, which show() keeps current), a
  // result by what it stands for. Hidden texts are read only as descriptions.
  const twins = new Map();  // percentage cell -> its twin
  const hiddenText = (id, text) => {
    const span = document.createElement('span');
    span.id = id;
    span.hidden = true;
    span.textContent = text;
    formElement.append(span);
    return span;
  };
  for (const c of layout.components) {
    const element = elements.get(c.name);
    if (c.percentage !== null) {
      const meaning = hiddenText('meaning-' + c.name, c.percentageMeaning);
      const twin = hiddenText('shown-' + c.name, '');
      twins.set(c.percentage, twin);
      element.setAttribute('aria-describedby', meaning.id + ' ' + twin.id);
    } else if (c.description) {
      element.setAttribute('aria-describedby', hiddenText('about-' + c.name, c.description).id);
    }
  }

  // The Marks table's rows, left to right: each heading, then its mark.
  // The rows are boxless, so every label keeps its place in the panel.
  const headers = layout.components.filter((c) => c.heads !== null).sort((a, b) => a.left - b.left);
  for (const header of headers) {
    const heading = elements.get(header.name);
    const mark = cellElements[header.heads];
    const row = document.createElement('div');
    row.className = 'marks-row';
    row.setAttribute('role', 'row');
    heading.setAttribute('role', 'rowheader');
    mark.setAttribute('role', 'cell');
    heading.parentElement.append(row);
    row.append(heading, mark);
  }

  // The controls in the tab order, which is their order in the page: they
  // come last in the window, above the picture and the labels.
  const tabOrder = layout.tabOrder.map((name) => elements.get(name));
  for (const control of tabOrder) formElement.append(control);

  stage.append(formElement);
  const fitted = fitter(formElement, stage, form.width * scale, form.height * scale);
  fitted();
  window.addEventListener('resize', fitted);

  const edits = [];  // [cell, element]
  cellElements.forEach((element, cell) => { if (element.tagName === 'INPUT') edits.push([cell, element]); });
  return {
    formElement, cellElements, tabOrder, edits, twins,
    controls: new Set(tabOrder),
    list: tabOrder.find((e) => e.tagName === 'SELECT'),
    button: tabOrder.find((e) => e.tagName === 'BUTTON'),
  };
}
