#!/usr/bin/env node
// The web page in a real browser: Playwright drives Debian's Chromium,
// headless, over the built site. One case a run, so that CTest counts each:
//   node zam_page_test.js SITE CASE     (node zam_page_test.js --list)
// Every wait is on a condition of the page, never on the clock.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ADDER = ['001 1 001 1 R', '001 + 002 1 R', '002 1 002 1 R', '002 - 003 - L',
  '003 1 000 - N'];
const CHROMIUM = process.env.ZAM_CHROMIUM || '/usr/bin/chromium';
// Chromium's sandbox refuses to start as root.
const ROOT = typeof process.getuid === 'function' && process.getuid() === 0;

// A static server of the site on 127.0.0.1, on a free port.
function serve(site) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function openPage(browser, url) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  // No case expects a message box: each one shown is noted, and dismissed.
  page.on('dialog', (dialog) => {
    errors.push(new Error(`a message box: ${dialog.message()}`));
    dialog.dismiss();
  });
  await page.goto(url);
  await page.locator('#Zam:not([aria-busy])').waitFor();
  page.errors = errors;
  return page;
}

const cell = (page, i) => page.locator(`[id="cell(${i})"]`);
const editor = (page) => page.locator('#Text1');

async function typeProgram(page, lines) {
  await editor(page).focus();
  for (const line of lines) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
}

async function menu(page, title, item) {
  await page.getByRole('menuitem', { name: title, exact: true }).click();
  if (item) await page.getByRole('menuitem', { name: item, exact: true }).click();
}

async function counterEndsWith(page, text) {
  await page.waitForFunction((t) => document.getElementById('Label5').textContent.endsWith(t), text);
}

// The bytes of a file the page downloads.
async function saved(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), menu(page, 'File', 'Save')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

async function load(page, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), menu(page, 'File', 'Load')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
  await page.waitForFunction((n) => document.title === 'File del programma: ' + n, name);
}

async function workedRun(page) {
  await typeProgram(page, [...ADDER, '11+1']);
  await page.getByRole('button', { name: 'Load Prog' }).click();
  await page.getByRole('button', { name: 'Load Type' }).click();
  await page.locator('#Command2').click();
  await counterEndsWith(page, ' 6');
  assert.equal(await page.locator('#Label5').textContent(), 'N° Transizioni: 6');
  for (const i of [17, 18, 19]) assert.equal(await cell(page, i).textContent(), '1');
  assert.equal(await cell(page, 20).textContent(), '-');
  assert.equal(await cell(page, 21).textContent(), '-');
  assert.equal(await page.locator('#Command2').textContent(), 'Stop');
}

const CASES = {
  // The start-up window, and the names a script finds its controls by.
  async startUpAndNames(page) {
    assert.equal(await page.title(), 'Macchina Universale di TURING di Orvendal');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
    await page.getByRole('textbox', { name: 'Immetti istruzioni macchina qui', exact: true }).waitFor();
    for (const [name, text] of [['Qinit', '001'], ['Qend', '000'], ['Blank', '-']])
      assert.equal(await page.getByRole('textbox', { name, exact: true }).inputValue(), text);
    for (const name of ['Load Prog', 'Start Prog', 'Clear Type', 'Load Type', '<', '>',
      'Default T', 'Default U'])
      await page.getByRole('button', { name, exact: true }).waitFor();
    assert.equal(await page.getByRole('status').textContent(), 'N° Transizioni:');
    await page.getByRole('menubar').waitFor();
    for (const name of ['File', 'Opzioni', 'Tool', 'Help'])
      await page.getByRole('menuitem', { name, exact: true }).waitFor();
    await menu(page, 'Opzioni');
    for (const name of ['Lento', 'Veloce', 'New', 'End'])
      await page.getByRole('menu', { name: 'Opzioni' }).getByRole('menuitem', { name, exact: true }).waitFor();
    assert.equal(await cell(page, 20).getAttribute('aria-description'), 'cella 20');
    await page.getByRole('button', { name: 'Default T' }).click();
    await page.getByRole('button', { name: 'Load Type' }).click();
    await page.getByRole('img', { name: '-', exact: true }).first().waitFor();
  },

  // The unary adder on 11+1: six transitions, 111 and the blank under the head.
  async workedRun(page) {
    await workedRun(page);
  },

  // A run that never reaches Qend stops at 32767 transitions; a slow run
  // stops when Stop is pressed.
  async capAndStop(page) {
    await typeProgram(page, ['001 - 001 - N']);
    await page.getByRole('button', { name: 'Load Prog' }).click();
    await page.getByRole('button', { name: 'Load Type' }).click();
    await page.locator('#Command2').click();
    await counterEndsWith(page, ' 32767');
    assert.equal(await page.locator('#Command2').textContent(), 'Stop');
    await page.getByRole('button', { name: 'Load Type' }).click();
    await menu(page, 'Opzioni', 'Lento');
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    // Pressed between two slow steps: the page answers only there.
    await page.waitForFunction(() => {
      const button = document.getElementById('Command2');
      if (!document.getElementById('Zam').hasAttribute('data-running') ||
        button.textContent !== 'Stop') return false;
      button.click();
      return true;
    });
    await page.waitForFunction(() => /32767 \d+$/.test(document.getElementById('Label5').textContent));
    const count = Number(/(\d+)$/.exec(await page.locator('#Label5').textContent())[1]);
    assert.ok(count < 32767, `a stopped slow run made ${count} transitions`);
    assert.equal(await page.locator('#Command2').textContent(), 'Start');
  },

  // Both encoders through the Tool menu.
  async encoders(page) {
    const program = ['001 0 001 1 R', '001 1 001 0 R', '001 - 000 - H'];
    await typeProgram(page, program);
    await menu(page, 'Tool', 'ConvertiP');
    assert.equal(await editor(page).inputValue(), 'BS0S11S1S01SNNNIT');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
    await menu(page, 'Opzioni', 'New');
    assert.equal(await editor(page).inputValue(), '');
    await typeProgram(page, program);
    await menu(page, 'Tool', 'Convertib');
    assert.equal(await editor(page).inputValue(), '100110001001100-H111');
  },

  // Save then Load of every code that comes back from the desktop's files:
  // all but NUL, CR and LF inside a line; byte for byte, one CR LF more a save.
  async saveAndLoadEveryCode(page) {
    const codes = [];
    for (let c = 1; c < 256; ++c) if (c !== 10 && c !== 13) codes.push(c);
    const file = Buffer.concat([Buffer.from(codes), Buffer.from('\r\n001 1 001 1 R', 'latin1')]);
    let first = await saved(page);
    assert.equal(first.name, 'programma.zam');
    assert.deepEqual(first.bytes, Buffer.from('\r\n'));
    await load(page, 'tutti.zam', file);
    first = await saved(page);
    assert.equal(first.name, 'tutti.zam');
    assert.deepEqual(first.bytes, Buffer.concat([file, Buffer.from('\r\n')]));
    await load(page, 'tutti.zam', first.bytes);
    const second = await saved(page);
    assert.deepEqual(second.bytes, Buffer.concat([file, Buffer.from('\r\n\r\n')]));
    assert.equal((await editor(page).inputValue())[0], '\x01');
    // A NUL cuts what the editor keeps.
    await load(page, 'nul.zam', Buffer.from('001\r\n00\x002 tail', 'latin1'));
    assert.equal(await editor(page).inputValue(), '001\n00');
  },

  // Help loads the help text shipped in the site.
  async help(page) {
    await menu(page, 'Help');
    await page.waitForFunction(() => document.title === 'File del programma: help.zam');
    const shipped = fs.readFileSync(path.join(__dirname, '../../resources/help.zam'), 'latin1');
    const text = await editor(page).inputValue();
    assert.equal(text.split('\n')[0], shipped.split('\r\n')[0]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
  },

  // Enter takes the caret's line as the tape input, at most 80 characters.
  async tapeLineOf80(page) {
    await typeProgram(page, ['1234567890'.repeat(9)]);
    await page.getByRole('button', { name: 'Load Type' }).click();
    assert.equal(await cell(page, 20).textContent(), '1');
    const roll = page.getByRole('button', { name: '<', exact: true });
    for (let i = 0; i < 80; ++i) await roll.click();
    assert.equal(await cell(page, 19).textContent(), '0'); // the 80th character
    assert.equal(await cell(page, 20).textContent(), '-'); // the 81st was not taken
  },

  // The tab order, Enter on a focused button, and Alt with a letter.
  async keys(page) {
    const order = ['Text1', 'Command1', 'Command2', 'Command4', 'Command5'];
    for (let i = 0; i <= 40; ++i) order.push(`cell(${i})`);
    order.push('Command3', 'Command6', 'Text2', 'Text3', 'Text4', 'Command7', 'Command8');
    const seen = [];
    for (let i = 0; i < order.length; ++i) {
      seen.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(seen, order);
    await page.locator('#Command8').focus();
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#Text3').inputValue(), '028');
    await editor(page).focus();
    await page.keyboard.press('Alt+a');
    await page.keyboard.press('Alt+KeyF');
    await page.keyboard.type('1');
    assert.equal(await editor(page).inputValue(), '1');
  },

  // F10 or a lone Alt selects the menu bar's first title without opening
  // it, the arrows move along the bar and into the menus, Enter opens or
  // chooses, Esc leaves; the keys go back to where they were.
  async menuBarKeys(page) {
    const focused = () => page.evaluate(() => document.activeElement.id);
    const program = ['001 0 001 1 R', '001 1 001 0 R', '001 - 000 - H'];
    await typeProgram(page, program);
    for (const enter of ['F10', 'Alt']) {
      await page.keyboard.press(enter);
      assert.equal(await focused(), 'File', enter);
      assert.equal(await page.locator('#File').getAttribute('aria-expanded'), 'false');
      await page.keyboard.press('Escape');
      assert.equal(await focused(), 'Text1', enter);
      await page.keyboard.press(enter); // a second press leaves, as Esc does
      await page.keyboard.press(enter);
      assert.equal(await focused(), 'Text1', enter);
    }
    // Along the bar and round its end, into a menu and back out of it.
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(), 'Opzioni');
    await page.keyboard.press('Enter');
    await page.getByRole('menu', { name: 'Opzioni' }).waitFor();
    assert.equal(await focused(), 'Lento');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focused(), 'End');
    await page.keyboard.press('ArrowRight'); // the next menu, opened
    assert.equal(await focused(), 'convertiP');
    assert.equal(await page.getByRole('menu', { name: 'Opzioni' }).isVisible(), false);
    await page.keyboard.press('Escape');
    assert.equal(await focused(), 'Tool');
    assert.equal(await page.getByRole('menu', { name: 'Tool' }).isVisible(), false);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focused(), 'Tool');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), 'convertib');
    await page.keyboard.press('Enter');
    assert.equal(await editor(page).inputValue(), '100110001001100-H111');
    assert.equal(await focused(), 'Text1');
    assert.equal(await page.getByRole('menu', { name: 'Tool' }).isVisible(), false);
    // Help stands in the bar: Enter on it acts.
    await page.keyboard.press('Alt');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focused(), 'Help');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.title === 'File del programma: help.zam');
    assert.equal(await focused(), 'Text1');
    // Alt held with a letter selects nothing and types nothing.
    await menu(page, 'Opzioni', 'New');
    await editor(page).focus();
    await page.keyboard.press('Alt+KeyF');
    assert.equal(await focused(), 'Text1');
    assert.equal(await editor(page).inputValue(), '');
  },

  // The editor keeps 32000 characters, a line break counting two.
  async editorLimit(page) {
    await editor(page).focus();
    await page.keyboard.insertText('a'.repeat(31990));
    await page.keyboard.insertText('b\nc'.repeat(10));
    const text = await editor(page).inputValue();
    assert.equal(text.length + text.split('\n').length - 1, 31999);
    await page.keyboard.insertText('xyz');
    const full = await editor(page).inputValue();
    assert.equal(full.length + full.split('\n').length - 1, 32000);
    assert.ok(full.endsWith('x'));
  },

  // Text dropped into an editor with room for 10 more characters keeps the
  // editor's text and loses the end of what was dropped, as a paste does on
  // the desktop: both when the page cuts the drop before the browser makes
  // it, and when the browser made it before the page could (as where the
  // page cannot cancel it; here the page's look at it is held back).
  async dropIntoAFullEditor(page) {
    const text = ('a'.repeat(78) + '\n').repeat(399) + 'b'.repeat(70); // 31990 characters
    const cdp = await page.context().newCDPSession(page);
    for (const browserMakesIt of [false, true]) {
      await menu(page, 'Opzioni', 'New');
      await editor(page).focus();
      await page.keyboard.insertText(text);
      await page.evaluate((held) => {
        const box = document.getElementById('Text1');
        box.scrollTop = 0;
        box.scrollLeft = 0;
        if (held) {
          window.addEventListener('beforeinput', (event) => {
            if (event.inputType === 'insertFromDrop') event.stopImmediatePropagation();
          }, true);
        }
      }, browserMakesIt);
      const box = await editor(page).boundingBox();
      const data = { items: [{ mimeType: 'text/plain', data: 'DROPPED-' + 'x'.repeat(30) }], dragOperationsMask: 1 };
      for (const type of ['dragEnter', 'dragOver', 'drop'])
        await cdp.send('Input.dispatchDragEvent', { type, x: box.x + 2, y: box.y + 4, data });
      await page.waitForFunction(() => document.getElementById('Text1').value.startsWith('DROPPED'));
      const how = browserMakesIt ? 'made by the browser' : 'cut by the page';
      assert.equal(await editor(page).inputValue(), 'DROPPED-xx' + text, how);
      assert.equal(await editor(page).evaluate((e) => e.selectionStart), 10, how);
    }
  },

  // PrintP: the listing through the browser's print.
  async print(page) {
    await page.evaluate(() => { window.print = () => { window.printed = true; }; });
    await typeProgram(page, ['001 1 001 1 R', '001 - 000 - N']);
    await menu(page, 'File', 'PrintP');
    await page.waitForFunction(() => window.printed === true);
    const listing = await page.locator('#listing').textContent();
    assert.deepEqual(listing.split('\n'), ['001 1 001 1 R'.padEnd(80), '001 - 000 - N'.padEnd(80)]);
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.locator('#Zam').isVisible(), false);
    assert.equal(await page.locator('#listing').isVisible(), true);
  },

  // End leaves the page in its ended state, also in the middle of a run.
  async end(page) {
    await typeProgram(page, ['001 - 001 - N']);
    await page.getByRole('button', { name: 'Load Prog' }).click();
    await page.getByRole('button', { name: 'Load Type' }).click();
    await page.locator('#Command2').click();
    await menu(page, 'Opzioni', 'End');
    await page.getByRole('alert').waitFor();
    assert.equal(await page.locator('#Zam').isVisible(), false);
    assert.deepEqual(page.errors, []);
  },
};

// Opened from the disk, with no request after the page has loaded.
CASES.fromFileUrl = async (page) => {
  await workedRun(page);
  await menu(page, 'Help');
  await page.waitForFunction(() => document.title === 'File del programma: help.zam');
};
CASES.fromFileUrl.fileUrl = true;

async function main(argv) {
  if (argv[2] === '--list') {
    console.log(Object.keys(CASES).join('\n'));
    return 0;
  }
  const [site, name] = [path.resolve(argv[2] || ''), argv[3]];
  const test = CASES[name];
  if (!test || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: zam_page_test.js SITE CASE (--list for the cases)');
    return 2;
  }
  const browser = await chromium.launch({
    executablePath: CHROMIUM, headless: true, args: ROOT ? ['--no-sandbox'] : [],
  });
  const server = test.fileUrl ? null : await serve(site);
  try {
    const url = test.fileUrl ? 'file://' + path.join(site, 'index.html')
      : `http://127.0.0.1:${server.address().port}/`;
    const page = await openPage(browser, url);
    const requests = [];
    page.on('request', (request) => {
      if (!request.url().startsWith('blob:')) requests.push(request.url());
    });
    await test(page);
    assert.deepEqual(requests, [], 'no request after the page has loaded');
    assert.deepEqual(page.errors, []);
    console.log(`${name}: passed`);
    return 0;
  } finally {
    await browser.close();
    if (server) server.close();
  }
}

main(process.argv).then((code) => { process.exitCode = code; }, (error) => {
  console.error(error);
  process.exitCode = 1;
});
