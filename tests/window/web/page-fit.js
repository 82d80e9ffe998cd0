// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Holds the page's field layout (window/web/Page.js: pixelStep, snap and
// fit) to the table the core's FitClient is held to, under node:
//   node page-fit.js Page.js FitClientCases.inc
'use strict';
const fs = require('fs');
const [page, table] = process.argv.slice(2).map((path) => fs.readFileSync(path, 'utf8'));

// Each function as the page has it, two-space indented inside its closure.
function source(name) {
  const found = page.match(new RegExp('\\n  function ' + name + '\\([^]*?\\n  }\\n'));
  if (!found) throw new Error('Page.js has no function ' + name);
  return found[0];
}
const design = { width: 1016, height: 741 };
const layout = new Function('design', ['pixelStep', 'snap', 'fit'].map(source).join('') +
                            'return { pixelStep: pixelStep, fit: fit };')(design);

let failures = 0, count = 0;
for (const row of table.replace(/\/\/.*$/gm, '').matchAll(/\{([^}]*)\}/g)) {
  const [width, height, ratio, grow, clientWidth, clientHeight] =
    row[1].split(',').map((value) => value.trim()).map((value) => value === 'true' || (value !== 'false' && Number(value)));
  const size = layout.fit(width, height, layout.pixelStep(ratio), grow);
  ++count;
  if (size.width !== clientWidth || size.height !== clientHeight) {
    console.error(`${width} x ${height} at ${ratio}${grow ? ', grown' : ''}: ${size.width} x ${size.height}, ` +
                  `not ${clientWidth} x ${clientHeight}`);
    ++failures;
  }
}
if (count === 0) throw new Error('no cases in the table');
console.log(`${count - failures} of ${count} cases as the core has them`);
process.exit(failures ? 1 : 0);
