// Joins the page's script modules into one script (a page opened from disk
// loads no modules), inside one function scope so that nothing leaks into
// the page's globals. The modules come from an entry module and what it
// imports, each after the modules it imports (the order the browser would
// run them in), so that no list of them is kept beside their imports. Each
// module's imports (one line each, named, from a module beside it) are
// dropped and its exports made plain declarations: the names they share are
// the same in the one scope, so a name imported must be one its module
// exports. Lines that are only a comment are left out.
//   node join_scripts.mjs scripts-directory entry.js output [depfile]
import {mkdirSync, readFileSync, renameSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {pathToFileURL} from 'node:url';

const kImport = /^import \{([^}]*)\} from '\.\/([\w.-]+\.js)';[^\n]*$/;
const kExport = /^export (?:async )?(?:function\*? |class |const |let )([\w$]+)/;

// A module's text: its imports ([{from, names}]), its exports (names) and
// its body as it goes into the joined script; throws where the join cannot
// take a line.
export function parseModule(name, text) {
  const imports = [];
  const exports = [];
  // Lines that are only a comment are left out (they are a third of what the
  // page would download), except inside a template literal across lines,
  // where they are text: a line with an odd number of backticks opens or
  // closes one.
  let inTemplate = false;
  const lines = text.split('\n').map((line, index) => {
    if (!inTemplate && /^\s*\/\//.test(line)) return null;
    if ((line.match(/`/g) || []).length % 2 === 1) inTemplate = !inTemplate;
    if (/^import\b/.test(line)) {
      const found = line.match(kImport);
      if (!found) throw new Error(`${name}:${index + 1}: an import the join cannot take ({names} from './module.js', one line)`);
      imports.push({from: found[2], names: found[1].split(',').map((n) => n.trim()).filter((n) => n)});
      return '';
    }
    if (/^export\b/.test(line)) {
      const found = line.match(kExport);
      if (!found) throw new Error(`${name}:${index + 1}: an export the join cannot take (a function, class, const or let)`);
      exports.push(found[1]);
      return line.slice('export '.length);
    }
    return line;
  });
  return {imports, exports, body: lines.filter((line) => line !== null).join('\n')};
}

// The modules from entry on, each after those it imports; read(name) gives
// a module's text and throws where there is none. Throws on a cycle, a
// module missing, or a name imported that its module does not export.
export function joinOrder(entry, read) {
  const modules = new Map();
  const order = [];
  const path = [];  // the modules being visited, each importing the next
  const visit = (name, importer) => {
    if (path.includes(name)) throw new Error(`imports go round: ${[...path.slice(path.indexOf(name)), name].join(' -> ')}`);
    if (modules.has(name)) return modules.get(name);
    let text;
    try {
      text = read(name);
    } catch (e) {
      throw new Error(importer ? `${importer} imports ${name}, which cannot be read (${e.message})` : e.message);
    }
    path.push(name);
    const module = {name, ...parseModule(name, text)};
    for (const {from, names} of module.imports) {
      const imported = visit(from, name);
      const absent = names.filter((n) => !imported.exports.includes(n));
      if (absent.length > 0) throw new Error(`${name} imports ${absent.join(', ')} from ${from}, which does not export it`);
    }
    path.pop();
    modules.set(name, module);
    order.push(module);
    return module;
  };
  visit(entry, null);
  return order;
}

// The joined script of modules in joinOrder's order.
export function joinScripts(modules) {
  let text = '// Built from web/site/scripts; edit those.\n(() => {\n\'use strict\';\n';
  for (const module of modules) text += `\n// ---- ${module.name}\n${module.body}`;
  return text + '})();\n';
}

// Written whole or not at all; the depfile names every module read, so that
// the build joins again when any of them changes.
function main([directory, entry, output, depfile]) {
  const read = (name) => readFileSync(join(directory, name), 'utf8');
  const modules = joinOrder(entry, read);
  mkdirSync(dirname(output), {recursive: true});
  writeFileSync(output + '.tmp', joinScripts(modules));
  renameSync(output + '.tmp', output);
  if (depfile) {
    const escape = (file) => file.replace(/([ #])/g, '\\$1').replace(/\$/g, '$$$$');
    const sources = modules.map((m) => escape(join(directory, m.name)));
    writeFileSync(depfile, `${escape(output)}: ${sources.join(' ')}\n`);
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  try {
    main(process.argv.slice(2));
  } catch (e) {
    console.error('join_scripts: ' + e.message);
    process.exit(1);
  }
}
