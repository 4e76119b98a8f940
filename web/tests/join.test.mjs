// The page's modules joined at build, in node: each after what it imports,
// and the joins that cannot work refused with what is wrong.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {joinOrder, joinScripts} from '../join_scripts.mjs';

// Modules by name, as read from a directory.
const reader = (modules) => (name) => {
  if (!(name in modules)) throw new Error('no such file');
  return modules[name];
};
const uses = (from, ...names) => `import {${names.join(', ')}} from './${from}';`;

test('each module comes after the modules it imports, each once, the entry last', () => {
  const cases = [
    {modules: {'main.js': 'start();'}, order: ['main.js']},
    {modules: {'main.js': [uses('b.js', 'b'), uses('a.js', 'a')].join('\n'), 'a.js': 'export const a = 1;',
               'b.js': uses('a.js', 'a') + '\nexport function b() {}'},
     order: ['a.js', 'b.js', 'main.js']},
    {modules: {'main.js': [uses('c.js', 'c'), uses('b.js', 'b')].join('\n'),
               'b.js': uses('a.js', 'a') + '\nexport class b {}', 'c.js': uses('a.js', 'a') + '\nexport let c;',
               'a.js': 'export async function a() {}', 'unused.js': 'export const u = 0;'},
     order: ['a.js', 'c.js', 'b.js', 'main.js']},
  ];
  for (const {modules, order} of cases) {
    assert.deepEqual(joinOrder('main.js', reader(modules)).map((m) => m.name), order);
  }
});

test('imports dropped and exports made plain, in one scope', () => {
  const modules = {'main.js': uses('a.js', 'a') + ' // why\n  // a comment line, left out\nexport const m = a;\n' +
                              'const t = `one\n// text of a template, kept\n`;\n',
                   'a.js': '// left out\nexport const a = 1;\n'};
  const text = joinScripts(joinOrder('main.js', reader(modules)));
  assert.equal(text, '// Built from web/site/scripts; edit those.\n(() => {\n\'use strict\';\n' +
                     '\n// ---- a.js\nconst a = 1;\n\n// ---- main.js\n\nconst m = a;\n' +
                     'const t = `one\n// text of a template, kept\n`;\n})();\n');
  const run = new Function(text.replace('(() => {', 'return (() => {').replace('})();', 'return m;\n})();'));
  assert.equal(run(), 1, 'runs, each name the one its module declared');
});

test('a cycle, a module missing, a name not exported and a line the join cannot take are refused', () => {
  const cases = [
    {modules: {'main.js': uses('a.js', 'a'), 'a.js': uses('b.js', 'b') + '\nexport const a = 1;',
               'b.js': uses('a.js', 'a') + '\nexport const b = 1;'},
     error: /imports go round: a\.js -> b\.js -> a\.js/},
    {modules: {'main.js': uses('main.js', 'm') + '\nexport const m = 1;'}, error: /main\.js -> main\.js/},
    {modules: {'main.js': uses('gone.js', 'g')}, error: /main\.js imports gone\.js, which cannot be read/},
    {modules: {'main.js': uses('a.js', 'a', 'b'), 'a.js': 'export const a = 1;'},
     error: /main\.js imports b from a\.js, which does not export it/},
    {modules: {'main.js': 'import a from \'./a.js\';', 'a.js': ''}, error: /main\.js:1: an import the join cannot take/},
    {modules: {'main.js': 'import {a} from \'../a.js\';'}, error: /main\.js:1: an import/},
    {modules: {'main.js': 'const a = 1;\nexport {a};'}, error: /main\.js:2: an export the join cannot take/},
    {modules: {'main.js': 'export default 1;'}, error: /main\.js:1: an export/},
  ];
  for (const {modules, error} of cases) assert.throws(() => joinOrder('main.js', reader(modules)), error);
});
