// The room's page on a phone-sized headless Chromium, against a real game and its room server:
// join with the code the driver printed; answer along with the contestant: a vote in the poll
// that is found in the game's tally, an answer changed after it, then right, then wrong, each
// locked by the contestant's SI and judged with its points and the running score; the place in
// the room when the contestant loses; a second game that starts from nothing and ends with a
// walk-away; a reload; the room closed. The game's texts carry markup, which must stay text. The
// game switches language and back: the page re-captions at once, without a reload. A text the
// page asks for and was not given is reported on the console, which fails the test.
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
const WHOLE_MS = 160000; // the whole test, whatever hangs
const NICKNAME = 'Giulia';
const VOTE = 2; // C: the first question's right answer is another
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

// The pictures at both widths: NAME-390.png and NAME-360.png.
async function shot(page, name) {
    // The countdown and the pulse move: the pictures wait for them to settle for a moment.
    for (const width of [360, 390]) {
        await fitsAt(page, width);
        await new Promise((r) => setTimeout(r, 300));
        await page.screenshot({ path: path.join(docs, `${name}-${width}.png`) });
    }
}

// What the page shows of the question on screen, one row per answer.
async function rows(page) {
    return page.$$eval('#answers button.answer', (bs) => bs.map((b) => ({
        words: b.querySelector('.words').textContent,
        off: b.disabled,
        classes: [...b.classList].filter((c) => c !== 'answer').sort().join(' '),
        tag: b.querySelector('.tag').hidden ? '' : b.querySelector('.tag').textContent,
        elements: b.querySelectorAll('.words *').length,
    })));
}

async function waitFor(page, what, fn, ...args) {
    await page.waitForFunction(fn, { timeout: STEP_MS }, ...args).catch(() => {
        throw new Error(`${what} did not happen on the page`);
    });
}

// The question `board` is on the page, its four answers offered as text.
async function seeQuestion(page, board) {
    await waitFor(page, `question ${board.number} being shown`,
                  (text) => !document.getElementById('screen-play').hidden &&
                            document.getElementById('question').textContent === text,
                  board.question);
    check(await page.$$eval('#question *', (e) => e.length) === 0,
          'markup in the question became elements');
    const shown = await rows(page);
    check(shown.length === 4 && shown.every((r, i) => !r.off && !r.elements && !r.classes &&
                                                      r.words === board.answers[i]),
          `question ${board.number} does not offer its four answers ` +
          `${JSON.stringify(board.answers)} as text: ${JSON.stringify(shown)}`);
}

// A tap, and the room's `answered` marking it.
async function tapAnswer(page, answer) {
    await page.click(`#answers button[data-answer="${answer}"]`);
    await page.waitForSelector(`#answers .answer.chosen[data-answer="${answer}"]`)
        .catch(() => { throw new Error(`the answer ${LETTERS[answer]} was not confirmed`); });
    check((await page.$$('#answers .answer.chosen')).length === 1, 'two answers are marked');
}

// The contestant's SI: the phone's answer shows as locked and can no longer change.
async function seeLocked(page, answer) {
    await page.waitForSelector('#lock:not([hidden])')
        .catch(() => { throw new Error('the page did not show the answer locked'); });
    check(await visibleText(page, '#lock') === 'Risposta bloccata', 'the lock is not named');
    const shown = await rows(page);
    check(shown.every((r) => r.off), 'answers can still be tapped after the SI');
    check(shown[answer].tag === 'bloccata' && shown[answer].classes === 'chosen',
          `the locked answer ${LETTERS[answer]} is not marked: ${JSON.stringify(shown)}`);
}

// The card of the last answer judged.
async function lastResult(page) {
    return page.$eval('#last', (e) => ({
        hidden: e.hidden,
        number: document.getElementById('last-number').textContent,
        outcome: document.getElementById('last-outcome').textContent,
        right: document.getElementById('last-right').textContent,
        score: document.getElementById('last-score').textContent,
    }));
}

async function seeResult(page, expected) {
    await waitFor(page, `the result of question ${expected.number}`,
                  (n) => !document.getElementById('last').hidden &&
                         document.getElementById('last-number').textContent === `Domanda ${n}`,
                  expected.number);
    const shown = await lastResult(page);
    const want = { hidden: false, number: `Domanda ${expected.number}`, outcome: expected.outcome,
                   right: expected.right, score: expected.score };
    check(JSON.stringify(shown) === JSON.stringify(want),
          `the result of question ${expected.number} reads ${JSON.stringify(shown)}, not ` +
          JSON.stringify(want));
}

// The contestant picks and says SI; the phone sees its answer locked; the verdict follows.
async function contestant(page, pick, phoneAnswer, shotName) {
    await ask(pick);
    await ask('confirm');
    await seeLocked(page, phoneAnswer);
    if (shotName)
        await shot(page, shotName);
    const verdict = await ask('verdict');
    check(verdict.phase === 'Reveal', `the verdict did not come: ${JSON.stringify(verdict)}`);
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
    // The page, its script and its style come to a phone on a busy network: 50 KB in all.
    let bytes = 0;
    for (const file of ['/', '/sala.js', '/sala.css']) {
        const answer = await fetch(new URL(file, room.url),
                                   { signal: AbortSignal.timeout(STEP_MS) });
        check(answer.ok, `${file} answered ${answer.status}`);
        bytes += (await answer.arrayBuffer()).byteLength;
    }
    check(bytes < 50 * 1024, `the page weighs ${bytes} bytes`);
    check(await page.$eval('#code', (e) => e.value) === room.code,
          'the room code of the address is not filled in');
    // The page's words come with it, in the game's language.
    check(await page.$eval('html', (e) => e.lang) === 'it' &&
          await visibleText(page, '#join-title') === 'Entra nella sala' &&
          await visibleText(page, '#join-button') === 'Entra',
          'the join form is not captioned in Italian');
    await page.type('#nickname', NICKNAME);
    // A blinking caret would make every picture differ.
    await page.$eval('#nickname', (e) => e.blur());
    await shot(page, 'sala-phone-join');
    await page.click('#join-button');

    step = 'question 1';
    let board = await ask('board?');
    check(board.number === 1 && board.question === room.question && board.right !== VOTE,
          `the game is not at its first question: ${JSON.stringify(board)}`);
    await seeQuestion(page, board);
    check((await visibleText(page, '#me')).includes(NICKNAME), 'the nickname is not shown');
    check(await page.$eval('#last', (e) => e.hidden), 'a result shows before any verdict');
    await askUntil('phones?', (a) => a.phones === 1, 'the phone joining the game');
    await shot(page, 'sala-phone-question');

    step = 'language';
    // The game speaks another language: every caption follows at once, in the same page.
    await page.evaluate(() => { window.krelSamePage = true; });
    await ask('english');
    await waitFor(page, 'the page re-captioned in English',
                  () => document.documentElement.lang === 'en' &&
                        document.getElementById('number').textContent === 'EN:Domanda 1');
    const captions = await page.evaluate(() => [
        ...document.querySelectorAll('[data-text]'),
        ...['number', 'status', 'me'].map((id) => document.getElementById(id)),
    ].map((e) => e.textContent));
    check(captions.every((c) => c.startsWith('EN:')),
          `captions not in the game's language: ${JSON.stringify(captions)}`);
    check(await visibleText(page, '#me') === `EN:Sei in sala: ${NICKNAME}` &&
          await visibleText(page, '#status') === 'EN:Tocca la risposta che secondo te è giusta.',
          `the captions read "${await visibleText(page, '#me')}", ` +
          `"${await visibleText(page, '#status')}"`);
    // The real English words, to be looked at.
    await ask('english-words');
    await waitFor(page, 'the page in English',
                  () => document.getElementById('number').textContent === 'Question 1');
    await shot(page, 'sala-phone-english');
    await ask('italian');
    await waitFor(page, 'the page re-captioned in Italian',
                  () => document.documentElement.lang === 'it' &&
                        document.getElementById('number').textContent === 'Domanda 1');
    check(await visibleText(page, '#status') === 'Tocca la risposta che secondo te è giusta.',
          'the status is not Italian again');
    check(await page.evaluate(() => window.krelSamePage === true), 'the page was reloaded');
    await seeQuestion(page, board);

    step = 'poll';
    await ask('poll');
    await page.waitForSelector('#countdown:not([hidden])')
        .catch(() => { throw new Error('the poll shows no countdown'); });
    check(Number(await visibleText(page, '#countdown-value')) > 0, 'no countdown runs');
    check((await rows(page)).every((r) => !r.off), 'the poll does not offer the four answers');
    await shot(page, 'sala-phone-poll');
    // One tap is the vote and the answer.
    await tapAnswer(page, VOTE);

    step = 'tally';
    const { tally } = await askUntil('tally?', (a) => a.tally && a.tally.final, 'the final tally');
    const expected = [0, 0, 0, 0];
    expected[VOTE] = 1;
    check(!tally.builtIn && tally.voters === 1 && JSON.stringify(tally.votes) ===
          JSON.stringify(expected) && tally.shares[VOTE] === 100,
          `the tally is not the phone's vote for ${LETTERS[VOTE]}: ${JSON.stringify(tally)}`);
    await page.waitForSelector('#countdown.over')
        .catch(() => { throw new Error('the page did not close the poll'); });

    step = 'question 1 answer changed';
    // The poll is over, the question is not: the answer may still change, until the SI.
    await tapAnswer(page, board.right);
    await contestant(page, 'pick-right', board.right, 'sala-phone-locked');
    await seeResult(page, { number: 1, outcome: 'Giusta! +1 punto', score: 'Punteggio: 1',
                            right: `Risposta giusta: ${LETTERS[board.right]} · ` +
                                   board.answers[board.right] });
    const judgedRight = await rows(page);
    check(judgedRight[board.right].classes === 'mine right' &&
          judgedRight[board.right].tag === 'la tua' &&
          judgedRight.every((r, i) => r.off && (i === board.right || !r.classes)),
          `the right answer given is not marked: ${JSON.stringify(judgedRight)}`);
    check((await ask('reveal')).phase === 'Asking', 'the game did not go on');

    step = 'question 2';
    // The next question, whose markup stays text, with the first one's result above it.
    board = await ask('board?');
    await seeQuestion(page, board);
    check(!(await page.$eval('#last', (e) => e.classList.contains('after'))),
          "the last question's result is not above the new question");

    step = 'reload';
    await page.reload({ waitUntil: 'load', timeout: STEP_MS });
    await page.waitForFunction(
        (nickname) => document.getElementById('me').textContent.includes(nickname) &&
                      document.getElementById('screen-join').hidden,
        { timeout: STEP_MS }, NICKNAME)
        .catch(() => { throw new Error('the reloaded page did not come back with its nickname'); });
    await askUntil('phones?', (a) => a.phones === 1, 'the reloaded phone coming back');
    await seeQuestion(page, board);

    step = 'question 2 right';
    // The reloaded phone plays on with its score.
    await tapAnswer(page, board.right);
    check((await visibleText(page, '#status')).includes(`Hai risposto ${LETTERS[board.right]}`),
          'the status does not say which answer counts');
    await contestant(page, 'pick-right', board.right);
    await seeResult(page, { number: 2, outcome: 'Giusta! +2 punti', score: 'Punteggio: 3',
                            right: `Risposta giusta: ${LETTERS[board.right]} · ` +
                                   board.answers[board.right] });
    await ask('reveal');
    board = await ask('board?');
    await seeQuestion(page, board);
    await shot(page, 'sala-phone-result');

    step = 'question 3 wrong';
    const wrong = (board.right + 2) % 4;
    await tapAnswer(page, wrong);
    await contestant(page, 'pick-wrong', wrong);
    await seeResult(page, { number: 3, outcome: `Hai risposto ${LETTERS[wrong]}: sbagliata, ` +
                                                'nessun punto',
                            score: 'Punteggio: 3',
                            right: `Risposta giusta: ${LETTERS[board.right]} · ` +
                                   board.answers[board.right] });
    const judged = await rows(page);
    check(judged[board.right].classes === 'right' && judged[wrong].classes === 'mine' &&
          judged[wrong].tag === 'la tua' && judged.every((r) => r.off),
          `the judged answers are not marked: ${JSON.stringify(judged)}`);
    check(await page.$eval('#last', (e) => e.classList.contains('after')),
          "the question's own result is not below its answers");
    await shot(page, 'sala-phone-verdict');

    step = 'rank';
    await ask('reveal');
    check((await ask('board?')).phase === 'Ended', 'the game did not end');
    await waitScreen(page, 'rank');
    check(await visibleText(page, '#place') === '1° su 1' &&
          await visibleText(page, '#rank-score') === 'Punteggio: 3',
          `the rank reads "${await visibleText(page, '#place')}", ` +
          `"${await visibleText(page, '#rank-score')}"`);
    await shot(page, 'sala-phone-rank');

    step = 'new game';
    // A new game starts the phone from nothing.
    await ask('new-game');
    board = await ask('board?');
    await seeQuestion(page, board);
    check(await page.$eval('#last', (e) => e.hidden), "the last game's result is still shown");

    step = 'fifty-fifty';
    // Two answers go grey and can no longer be tapped; an answer given to one of them is gone.
    const early = (board.right + 1) % 4;
    await tapAnswer(page, early);
    const { removed } = await ask('fifty');
    check(removed.filter((r) => r).length === 2 && !removed[board.right],
          `the fifty-fifty removed ${JSON.stringify(removed)}`);
    await waitFor(page, 'the fifty-fifty', () => document.querySelectorAll(
        '#answers .answer.removed').length === 2);
    const halved = await rows(page);
    check(halved.every((r, i) => r.off === removed[i] &&
                                 (r.words === 'eliminata') === removed[i] &&
                                 r.classes.split(' ').includes('removed') === removed[i]),
          `the removed answers ${JSON.stringify(removed)} are not greyed: ` +
          JSON.stringify(halved));
    check(halved[early].classes === (removed[early] ? 'removed' : 'chosen'),
          `the answer ${LETTERS[early]} given before the fifty-fifty is marked ` +
          `"${halved[early].classes}"`);
    if (removed[early])
        check((await visibleText(page, '#status')).includes('eliminata'),
              'the page does not say that the answer given was removed');
    const gone = removed.indexOf(true);
    await page.$eval(`#answers button[data-answer="${gone}"]`, (b) => b.click());
    check(!(await page.$$('#answers .answer.pending')).length, 'a removed answer was sent');
    await tapAnswer(page, board.right);
    await contestant(page, 'pick-right', board.right);
    await seeResult(page, { number: 1, outcome: 'Giusta! +1 punto', score: 'Punteggio: 1',
                            right: `Risposta giusta: ${LETTERS[board.right]} · ` +
                                   board.answers[board.right] });
    await ask('reveal');

    step = 'walk-away';
    // Walking away scores nobody for the question left, the phone's right answer included.
    board = await ask('board?');
    await seeQuestion(page, board);
    await tapAnswer(page, board.right);
    await ask('walk-away');
    await waitScreen(page, 'rank');
    await seeResult(page, { number: 2, outcome: 'Il concorrente si è ritirato: nessun punto',
                            score: 'Punteggio: 1', right: '' });
    check(await visibleText(page, '#place') === '1° su 1' &&
          await visibleText(page, '#rank-score') === 'Punteggio: 1',
          `after the walk-away the rank reads "${await visibleText(page, '#place')}", ` +
          `"${await visibleText(page, '#rank-score')}"`);
    await shot(page, 'sala-phone-walked-away');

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
console.log('phone_test: passed (join, language switched and back, three questions answered ' +
            'and judged, poll and tally, lock, score, rank, walk-away, reload, closed)');
