// The room's page on a phone-sized headless Chromium, against a real game and its room server:
// join with the code the driver printed, see the question, vote in the poll, find that vote in
// the game's tally, see the right answer after the verdict and then the next question (whose
// markup must stay text), come back after a reload, see the room closed.
//
//   node tests/web/phone_test.mjs DRIVER [ARGS...]
//
// DRIVER prints {"url", "code", "question", "answers"} on its first line, then answers one
// JSON line for each command line it reads (see room_driver.cpp).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const CHROMIUM = '/usr/bin/chromium';
const STEP_MS = 20000; // any one wait
const WHOLE_MS = 150000; // the whole test, whatever hangs
const NICKNAME = 'Giulia';
const VOTE = 2; // C
const LETTERS = ['A', 'B', 'C', 'D'];
const here = path.dirname(fileURLToPath(import.meta.url));
// The screenshots go where KREL_SHOTS says (the build folder under ctest); copy the ones you
// looked at into docs/ by hand.
const docs = path.resolve(process.env.KREL_SHOTS || path.join(here, 'shots'));
fs.mkdirSync(docs, { recursive: true });

let driver = null;
let browser = null;
let profile = null;
let step = 'start';

async function cleanup() {
    if (driver && driver.exitCode === null)
        driver.kill('SIGKILL');
    if (browser)
        await browser.close().catch(() => {});
    if (profile)
        fs.rmSync(profile, { recursive: true, force: true });
}

async function fail(message) {
    console.error(`phone_test: FAILED at "${step}": ${message}`);
    await cleanup();
    process.exit(1);
}

const whole = setTimeout(() => fail(`the test did not end within ${WHOLE_MS / 1000} s`), WHOLE_MS);

function check(condition, message) {
    if (!condition)
        throw new Error(message);
}

// Both must be there: a missing one fails the test, it never skips it.
if (!fs.existsSync(CHROMIUM))
    await fail(`${CHROMIUM} is missing: install the Debian package "chromium" (scripts/deps.sh)`);
let puppeteer;
try {
    puppeteer = (await import('puppeteer-core')).default;
} catch (e) {
    await fail(`puppeteer-core is not installed (${e.message}): run "npm ci --prefix tests/web"`);
}
if (process.argv.length < 3)
    await fail('usage: node phone_test.mjs DRIVER [ARGS...]');

// --- the driver: a game with its room server, steered line by line ---

const lines = [];
let lineWaiter = null;
function startDriver() {
    driver = spawn(process.argv[2], process.argv.slice(3), { stdio: ['pipe', 'pipe', 'pipe'] });
    driver.on('error', (e) => fail(`the driver did not start: ${e.message}`));
    driver.on('exit', (code, signal) => {
        if (lineWaiter)
            lineWaiter.reject(new Error(`the driver ended (${signal || code}) without answering`));
    });
    readline.createInterface({ input: driver.stdout }).on('line', (line) => {
        lines.push(line);
        if (lineWaiter)
            lineWaiter.resolve();
    });
    readline.createInterface({ input: driver.stderr }).on('line', (line) => {
        console.error(`driver: ${line}`);
    });
}

async function nextLine() {
    if (!lines.length) {
        let timer;
        await new Promise((resolve, reject) => {
            lineWaiter = { resolve, reject };
            timer = setTimeout(() => reject(new Error('the driver did not answer within ' +
                                                       `${STEP_MS / 1000} s`)), STEP_MS);
        }).finally(() => {
            clearTimeout(timer);
            lineWaiter = null;
        });
    }
    const line = lines.shift();
    try {
        return JSON.parse(line);
    } catch (e) {
        throw new Error(`the driver printed something that is not JSON: ${line}`);
    }
}

async function ask(command) {
    driver.stdin.write(command + '\n');
    const answer = await nextLine();
    check(!answer.error, `the driver refused "${command}": ${answer.error}`);
    return answer;
}

// Asks until `done(answer)` holds.
async function askUntil(command, done, what) {
    const end = Date.now() + STEP_MS;
    for (;;) {
        const answer = await ask(command);
        if (done(answer))
            return answer;
        check(Date.now() < end, `${what} did not happen within ${STEP_MS / 1000} s; last: ` +
                                JSON.stringify(answer));
        await new Promise((r) => setTimeout(r, 100));
    }
}

// --- the page ---

async function visibleText(page, selector) {
    return page.$eval(selector, (e) => e.textContent.trim());
}

async function waitScreen(page, name) {
    await page.waitForSelector(`#screen-${name}:not([hidden])`, { timeout: STEP_MS }).catch(() => {
        throw new Error(`the page did not show the screen "${name}"`);
    });
}

// Nothing sticks out sideways at the given width.
async function fitsAt(page, width) {
    await page.setViewport({ width, height: 844 });
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    check(wide <= width, `at ${width} px the page is ${wide} px wide`);
}

async function shot(page, name) {
    await fitsAt(page, 360);
    await fitsAt(page, 390);
    // The countdown and the pulse move: the pictures wait for them to settle for a moment.
    await new Promise((r) => setTimeout(r, 300));
    await page.screenshot({ path: path.join(docs, name) });
}

async function run() {
    step = 'driver start';
    startDriver();
    const room = await nextLine();
    check(typeof room.url === 'string' && /^\d{4}$/.test(room.code) &&
          typeof room.question === 'string' && Array.isArray(room.answers),
          `the driver's first line lacks url, code, question or answers: ${JSON.stringify(room)}`);

    step = 'browser start';
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'krel-phone-'));
    browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
        timeout: STEP_MS,
        protocolTimeout: STEP_MS,
    });
    const page = await browser.newPage();
    page.setDefaultTimeout(STEP_MS);
    await page.setViewport({ width: 390, height: 844 });
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(e.message));
    // A blocked resource, a refused style or script: the browser says so on the console.
    page.on('console', (m) => {
        if (m.type() === 'error')
            pageErrors.push(m.text());
    });
    // A dialog can only come from script hidden in the game's texts.
    page.on('dialog', (d) => {
        pageErrors.push(`a dialog opened: ${d.message()}`);
        d.dismiss().catch(() => {});
    });
    const outside = [];
    page.on('request', (r) => {
        if (!r.url().startsWith(new URL(room.url).origin) && !r.url().startsWith('ws://'))
            outside.push(r.url());
    });

    step = 'join';
    await page.goto(`${room.url}?code=${room.code}`, { waitUntil: 'load', timeout: STEP_MS });
    await waitScreen(page, 'join');
    check(await page.$eval('#code', (e) => e.value) === room.code,
          'the room code of the address is not filled in');
    await page.type('#nickname', NICKNAME);
    // A blinking caret would make every picture differ.
    await page.$eval('#nickname', (e) => e.blur());
    await shot(page, 'sala-phone-join.png');
    await page.click('#join-button');

    step = 'question';
    await waitScreen(page, 'question');
    const shown = await visibleText(page, '#question-text');
    check(shown === room.question, `the page shows "${shown}", not "${room.question}"`);
    check((await visibleText(page, '#me')).includes(NICKNAME), 'the nickname is not shown');
    await askUntil('phones?', (a) => a.phones === 1, 'the phone joining the game');

    step = 'poll';
    await ask('poll');
    await waitScreen(page, 'poll');
    const rows = await page.$$eval('#answers button.answer', (bs) => bs.map((b) => ({
        words: b.querySelector('.words').textContent, off: b.disabled })));
    check(rows.length === 4 && rows.every((r, i) => !r.off && r.words === room.answers[i]),
          `the poll does not offer the four answers ${JSON.stringify(room.answers)}: ` +
          JSON.stringify(rows));
    check(Number(await visibleText(page, '#countdown-value')) > 0, 'no countdown runs');
    const asked = await visibleText(page, '#poll-question');
    check(asked === room.question, `the poll asks "${asked}", not "${room.question}"`);
    await page.click(`#answers button[data-answer="${VOTE}"]`);
    await page.waitForSelector(`#answers .answer.chosen[data-answer="${VOTE}"]`)
        .catch(() => { throw new Error('the vote was not confirmed on the page'); });
    await shot(page, 'sala-phone-poll.png');

    step = 'tally';
    const { tally } = await askUntil('tally?', (a) => a.tally && a.tally.final, 'the final tally');
    const expected = [0, 0, 0, 0];
    expected[VOTE] = 1;
    check(!tally.builtIn && tally.voters === 1 && JSON.stringify(tally.votes) ===
          JSON.stringify(expected) && tally.shares[VOTE] === 100,
          `the tally is not the phone's vote for ${LETTERS[VOTE]}: ${JSON.stringify(tally)}`);
    await page.waitForSelector('#answers.closed')
        .catch(() => { throw new Error('the page did not close the poll'); });

    step = 'verdict';
    const { right, next } = await ask('answer-right');
    check(Number.isInteger(right) && right !== VOTE, `the driver named no other right answer`);
    await waitScreen(page, 'verdict');
    check(await visibleText(page, '#right-letter') === LETTERS[right],
          `the right answer shown is not ${LETTERS[right]}`);
    check(await page.$eval('#verdict-answers .answer.right', (e) => Number(e.dataset.answer)) ===
          right, 'the right row is not marked right');
    check(await page.$eval('#verdict-answers .answer.mine', (e) => Number(e.dataset.answer)) ===
          VOTE, "the phone's own vote is not marked");
    await shot(page, 'sala-phone-verdict.png');

    step = 'next question';
    // The verdict stays a moment; the question that came meanwhile follows. Its markup is text.
    await page.waitForFunction(
        (text) => !document.getElementById('screen-question').hidden &&
                  document.getElementById('question-text').textContent === text,
        { timeout: STEP_MS }, next)
        .catch(() => { throw new Error(`the next question "${next}" was not shown as text`); });
    check(await page.$$eval('#question-text *', (e) => e.length) === 0,
          'markup in the question became elements');

    step = 'reload';
    await page.reload({ waitUntil: 'load', timeout: STEP_MS });
    await page.waitForFunction(
        (nickname) => document.getElementById('me').textContent.includes(nickname) &&
                      document.getElementById('screen-join').hidden,
        { timeout: STEP_MS }, NICKNAME)
        .catch(() => { throw new Error('the reloaded page did not come back with its nickname'); });
    await askUntil('phones?', (a) => a.phones === 1, 'the reloaded phone coming back');

    step = 'room closed';
    await ask('close-room');
    await waitScreen(page, 'closed');
    check(await visibleText(page, '#closed-text') === 'La sala è chiusa',
          'the closed room is not said to be closed');
    // A closed room is not knocked at again.
    await new Promise((r) => setTimeout(r, 1500));
    check(await page.$eval('#link', (e) => e.hidden),
          'the page tries to reconnect to a closed room');

    step = 'end';
    check(!pageErrors.length, `the page threw: ${pageErrors.join(' | ')}`);
    check(!outside.length, `the page asked for something outside the game: ${outside.join(' ')}`);
    await ask('quit');
}

try {
    await run();
} catch (e) {
    await fail(e.message);
}
clearTimeout(whole);
await cleanup();
console.log('phone_test: passed (join, question, poll, tally, verdict, next question, reload, ' +
            'closed)');
