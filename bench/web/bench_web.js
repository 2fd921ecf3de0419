#!/usr/bin/env node
// The web page's benchmark, run by hand after both builds:
//   node bench/web/bench_web.js [BUILD] [WEB_BUILD]     (build, build-web)
// In one run: the full run of 32767 transitions of a binary counter with no
// delay, in the browser (Debian's Chromium, headless, the page served from
// 127.0.0.1) against the same run in the desktop window (its own benchmark,
// offscreen); the core's transitions per second in WebAssembly (node, and
// the same module in Chromium) against the native build; Lento and Veloce
// against the clock; the site's size and its time to first paint.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('../../tests/web/node_modules/playwright-core');

const root = path.resolve(__dirname, '../..');
const build = path.resolve(process.argv[2] || path.join(root, 'build'));
const webBuild = path.resolve(process.argv[3] || path.join(root, 'build-web'));
const site = path.join(webBuild, 'site');
const REPETITIONS = 10;
// The desktop benchmark's counter, its lowest digit at the head.
const COUNTER = ['001 1 001 0 L', '001 0 002 1 R', '001 - 002 1 R', '002 0 002 0 R',
  '002 1 002 1 R', '002 - 001 - L'].join('\n');
// The unary adder with its input, for the slow run.
const ADDER = ['001 1 001 1 R', '001 + 002 1 R', '002 1 002 1 R', '002 - 003 - L',
  '003 1 000 - N', ''].join('\n');

function serve() {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname;
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200);
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function siteBytes(folder) {
  let total = 0;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const file = path.join(folder, entry.name);
    total += entry.isDirectory() ? siteBytes(file) : fs.statSync(file).size;
  }
  return total;
}

// One whole run in the page, from the press of Start to the counter's new
// number, timed in the page.
async function browserRunMs(page) {
  return page.evaluate(() => new Promise((resolve) => {
    document.getElementById('Command5').click();
    const counter = document.getElementById('Label5');
    const before = counter.textContent;
    const start = performance.now();
    const watch = new MutationObserver(() => {
      if (counter.textContent === before) return;
      watch.disconnect();
      resolve({ ms: performance.now() - start, counter: counter.textContent });
    });
    watch.observe(counter, { childList: true, characterData: true, subtree: true });
    document.getElementById('Command2').click();
  }));
}

// The core's speed module (built for node and the browser) run in a page of
// its own: it prints its figures when its main returns.
async function browserCoreSpeed(browser) {
  const page = await browser.newPage();
  try {
    const printed = new Promise((resolve) => {
      page.on('console', (message) => {
        if (message.text().startsWith('{')) resolve(JSON.parse(message.text()));
      });
    });
    await page.setContent('<!DOCTYPE html><title>core speed</title>');
    await page.addScriptTag({ path: path.join(webBuild, 'bench/web/zam_bench_core_speed.js') });
    return await printed;
  } finally {
    await page.close();
  }
}

async function browser() {
  const server = await serve();
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const paints = [];
    for (let i = 0; i < REPETITIONS; ++i) {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.locator('#Zam:not([aria-busy])').waitFor();
      paints.push(await page.evaluate(() => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        return paint ? paint.startTime : NaN;
      }));
      await page.close();
    }
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.locator('#Zam:not([aria-busy])').waitFor();
    await page.locator('#Text1').fill(COUNTER);
    await page.locator('#Command1').click();
    const runs = [];
    for (let i = 0; i < REPETITIONS; ++i) {
      const run = await browserRunMs(page);
      if (!run.counter.endsWith(' 32767')) throw new Error('a run did not make 32767 steps');
      runs.push(run.ms);
    }
    // The two speeds: a whole run of the counter at Veloce, and the worked
    // run of the unary adder, six steps, at Lento.
    await page.locator('#Veloce').evaluate((item) => item.click());
    const veloce = await browserRunMs(page);
    await page.locator('#New').evaluate((item) => item.click());
    await page.locator('#Text1').fill(ADDER);
    await page.keyboard.press('Control+End');
    await page.keyboard.type('11+1'); // Enter takes the tape input
    await page.keyboard.press('Enter');
    await page.locator('#Command1').click();
    await page.locator('#Lento').evaluate((item) => item.click());
    const lento = await browserRunMs(page);
    if (!lento.counter.endsWith(' 6')) throw new Error('the slow run did not make 6 steps');
    const coreInBrowser = await browserCoreSpeed(browser);
    return {
      coreInBrowser,
      firstPaintMs: median(paints), runMs: median(runs),
      veloceStepsPerSecond: 32767 / (veloce.ms / 1000), lentoStepsPerSecond: 6 / (lento.ms / 1000),
    };
  } finally {
    await browser.close();
    server.close();
  }
}

function desktopRunMs() {
  const out = execFileSync(path.join(build, 'bench/window/zam_bench_window_run'),
    ['--benchmark_filter=FullRunInTheWindow', '--benchmark_color=false'],
    { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: ['ignore', 'pipe', 'ignore'] });
  // Its table's median line: "FullRunInTheWindow/.../real_time_median  90.1 ms ...".
  // Its own reporter colours the table whatever it is told: the colours go.
  const plain = out.toString().replace(/\x1b\[[0-9;]*m/g, '');
  const line = plain.split('\n').find((l) => /FullRunInTheWindow.*median/.test(l));
  if (!line) throw new Error('the desktop benchmark printed no median');
  return Number(/median\s+([\d.]+) ms/.exec(line)[1]);
}

function coreSpeed(command, args) {
  return JSON.parse(execFileSync(command, args, {
    env: { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' },
  }).toString());
}

async function main() {
  const desktop = desktopRunMs();
  const page = await browser();
  const desktopAgain = desktopRunMs();
  const desktopMs = (desktop + desktopAgain) / 2;
  const native = coreSpeed(path.join(build, 'bench/web/zam_bench_core_speed'), []);
  const wasm = coreSpeed(process.execPath, [path.join(webBuild, 'bench/web/zam_bench_core_speed.js')]);
  const mega = (n) => (n / 1e6).toFixed(1);
  console.log(`Full run of 32767 transitions, no delay: browser ${page.runMs.toFixed(1)} ms, ` +
    `desktop window ${desktopMs.toFixed(1)} ms (offscreen): ${(page.runMs / desktopMs).toFixed(2)} x (aim 1.5 x)`);
  console.log(`Run loop (START's steps, no window): WebAssembly ${mega(wasm.runLoopTransitionsPerSecond)} ` +
    `million transitions/s, native ${mega(native.runLoopTransitionsPerSecond)}: ` +
    `${(wasm.runLoopTransitionsPerSecond / native.runLoopTransitionsPerSecond).toFixed(2)} x`);
  console.log(`Engine (zam-run's steps): WebAssembly ${mega(wasm.engineTransitionsPerSecond)} ` +
    `million transitions/s, native ${mega(native.engineTransitionsPerSecond)}: ` +
    `${(wasm.engineTransitionsPerSecond / native.engineTransitionsPerSecond).toFixed(2)} x (aim 0.5 x)`);
  const inPage = page.coreInBrowser;
  console.log(`The same in Chromium: run loop ${mega(inPage.runLoopTransitionsPerSecond)} million/s, ` +
    `${(inPage.runLoopTransitionsPerSecond / native.runLoopTransitionsPerSecond).toFixed(2)} x; ` +
    `engine ${mega(inPage.engineTransitionsPerSecond)} million/s, ` +
    `${(inPage.engineTransitionsPerSecond / native.engineTransitionsPerSecond).toFixed(2)} x`);
  console.log(`Speeds in the browser: Veloce ${page.veloceStepsPerSecond.toFixed(0)} steps/s ` +
    `(the desktop's 1000 counts of 50 ns: 20000), Lento ${page.lentoStepsPerSecond.toFixed(2)} ` +
    `steps/s (10000000 counts: 2)`);
  console.log(`Site: ${(siteBytes(site) / 1024).toFixed(0)} KiB; first paint from 127.0.0.1 ` +
    `${page.firstPaintMs.toFixed(0)} ms (median of ${REPETITIONS} loads)`);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
