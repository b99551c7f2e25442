// The phone's side of the room: join with a nickname and the room's code, answer every question
// along with the contestant, vote when the audience is asked, see each answer judged and the
// place in the room at the game's end. Every text that comes from the game goes in through
// textContent: a nickname, a question or an answer is never read as markup. The page's own words
// come from the game too, in its language: filled into the page when it is served, sent again
// (`texts`) when the game changes language, and every caption on screen follows at once.
'use strict';

(() => {
    const LETTERS = ['A', 'B', 'C', 'D'];
    const KEYS = {
        token: 'krel.sala.token',
        code: 'krel.sala.code',
        nickname: 'krel.sala.nickname',
    };
    // Reconnection: doubling waits from one second up to fifteen, then the page stops trying
    // and offers a button, so a phone left on a table does not knock at a closed door all night.
    const RETRY_FIRST_MS = 1000;
    const RETRY_MAX_MS = 15000;
    const RETRY_LIMIT = 12;
    // A join the room has not answered by then is given up.
    const JOIN_ANSWER_MS = 10000;

    // A refused join, by the room's code for it: the key of what the form says.
    const REFUSALS = {
        'bad-code': 'refusal.badCode',
        'locked-out': 'refusal.lockedOut',
        'bad-nickname': 'refusal.badNickname',
        'nickname-taken': 'refusal.nicknameTaken',
        'room-full': 'refusal.roomFull',
    };
    // A refused answer: what the phone says instead of its status, until the next tap.
    const ANSWER_REFUSALS = {
        'locked': 'status.tooLate',
        'no-question': 'status.noQuestion',
        'stale-question': 'status.staleQuestion',
        'bad-answer': 'status.badAnswer',
    };

    const $ = (id) => document.getElementById(id);

    // The page's words by key. A key the game did not send shows as itself, in brackets, and
    // is reported on the console: a missing text is seen, never silently left in Italian.
    let TEXTS = Object.create(null);
    function takeTexts(texts) {
        TEXTS = Object.create(null);
        if (texts && typeof texts === 'object') {
            for (const [key, value] of Object.entries(texts)) {
                if (typeof value === 'string')
                    TEXTS[key] = value;
            }
        }
    }
    try {
        takeTexts(JSON.parse($('texts').textContent));
    } catch (e) {
        console.error('krel: the page came without its texts');
    }
    // The text of `key` with %1, %2... filled in, in one pass: a filled-in answer that holds
    // "%2" stays as it is.
    function t(key, ...args) {
        const text = TEXTS[key];
        if (text === undefined) {
            console.error(`krel: no text for "${key}"`);
            return `[${key}]`;
        }
        return text.replace(/%(\d)/g,
                            (all, n) => (n >= 1 && n <= args.length ? String(args[n - 1]) : all));
    }
    // Numbers grouped the language's way; Italian leaves four digits alone.
    function count(n) {
        return Number(n).toLocaleString(document.documentElement.lang || undefined);
    }
    const el = {
        me: $('me'),
        link: $('link'),
        form: $('join-form'),
        nickname: $('nickname'),
        code: $('code'),
        joinError: $('join-error'),
        joinButton: $('join-button'),
        number: $('number'),
        countdownBox: $('countdown'),
        countdown: $('countdown-value'),
        timebarBox: $('timebar-box'),
        timebar: $('timebar'),
        question: $('question'),
        answers: $('answers'),
        lock: $('lock'),
        status: $('status'),
        place: $('place'),
        rankScore: $('rank-score'),
        last: $('last'),
        lastNumber: $('last-number'),
        lastScore: $('last-score'),
        lastOutcome: $('last-outcome'),
        lastRight: $('last-right'),
        closedText: $('closed-text'),
        closedLead: $('closed-lead'),
        again: $('again-button'),
    };
    const screens = ['join', 'wait', 'play', 'rank', 'closed'];

    // Private browsing may refuse storage: the page then works, it only forgets on reload.
    function load(key) {
        try {
            return localStorage.getItem(key) || '';
        } catch (e) {
            return '';
        }
    }
    function store(key, value) {
        try {
            if (value)
                localStorage.setItem(key, value);
            else
                localStorage.removeItem(key);
        } catch (e) {
            // nothing kept; see load()
        }
    }

    const state = {
        socket: null,
        join: null,      // {code, nickname, token}: what to send when a connection opens
        wantIn: false,   // the phone means to be in the room: a dropped connection is retried
        joined: false,   // welcomed on the present connection
        everJoined: false,
        retries: 0,
        retryTimer: 0,
        joinTimer: 0,
        // The question on screen: {key, number, question, answers (null: removed), answer (the
        // one the room counts, or -1), tapped (sent, not yet confirmed, or -1), locked,
        // correct (once judged), result, note (a refusal to show)}.
        q: null,
        poll: null,      // {key, number, seconds, deadline, open, vote}
        tick: 0,
        last: null,      // the last answer judged in this game: a `result`, with the answers
        rank: null,      // {rank, of, score} at the end of a game, until the next one starts
        gameOver: true,  // the next question starts a game
        // What is said where the words change with the state, each as a function that says
        // it again in the language of the moment.
        link: null,      // {say, retry}: the strip under the header, when shown
        joinError: null, // say: the form's refusal
        joining: false,  // the form's button waits for the room
        closed: null,    // {say, roomClosed}: the closed screen's title; whether the room closed
    };

    function show(name) {
        for (const s of screens)
            $('screen-' + s).hidden = s !== name;
        document.body.dataset.screen = name;
        renderLast();
    }

    // The strip under the header tells how the connection is; `retry` adds a button.
    function showLink(say, retry) {
        state.link = { say, retry };
        renderLink();
    }
    function renderLink() {
        el.link.replaceChildren();
        el.link.hidden = !state.link;
        if (!state.link)
            return;
        const span = document.createElement('span');
        span.textContent = state.link.say();
        el.link.append(span);
        if (state.link.retry) {
            const button = document.createElement('button');
            button.type = 'button';
            button.className = 'small';
            button.textContent = t('link.retry');
            button.addEventListener('click', () => {
                state.retries = 0;
                state.wantIn = true;
                showLink(() => t('link.connecting'));
                connect();
            });
            el.link.append(button);
        }
    }
    function hideLink() {
        state.link = null;
        renderLink();
    }

    function socketAddress() {
        return `ws://${location.hostname}:${Number(location.port || 80) + 1}/`;
    }

    function send(message) {
        const socket = state.socket;
        if (!socket || socket.readyState !== WebSocket.OPEN)
            return false;
        socket.send(JSON.stringify(message));
        return true;
    }

    function sendJoin() {
        const j = state.join;
        // The page's language: a page served before the game changed its own is sent its
        // texts anew.
        const message = { type: 'join', code: j.code, nickname: j.nickname,
                          lang: document.documentElement.lang };
        if (j.token)
            message.token = j.token;
        clearTimeout(state.joinTimer);
        state.joinTimer = setTimeout(() => {
            if (state.joined)
                return;
            dropSocket();
            refuseJoin(() => t('join.noAnswer'));
        }, JOIN_ANSWER_MS);
        send(message);
    }

    function dropSocket() {
        const socket = state.socket;
        state.socket = null;
        state.joined = false;
        if (socket) {
            socket.onopen = socket.onmessage = socket.onclose = socket.onerror = null;
            socket.close();
        }
    }

    function connect() {
        clearTimeout(state.retryTimer);
        dropSocket();
        let socket;
        try {
            socket = new WebSocket(socketAddress());
        } catch (e) {
            lost();
            return;
        }
        state.socket = socket;
        socket.onopen = sendJoin;
        socket.onmessage = (event) => {
            if (typeof event.data !== 'string')
                return;
            let message;
            try {
                message = JSON.parse(event.data);
            } catch (e) {
                return;
            }
            if (message && typeof message === 'object' && typeof message.type === 'string')
                handle(message);
        };
        socket.onclose = () => {
            if (state.socket !== socket)
                return;
            state.socket = null;
            state.joined = false;
            clearTimeout(state.joinTimer);
            lost();
        };
    }

    // The connection dropped, or never opened.
    function lost() {
        if (!state.wantIn)
            return;
        if (!state.everJoined && !state.join.token) {
            // A first join that cannot reach the room: say so at once, on the form.
            refuseJoin(() => t('join.unreachable'));
            return;
        }
        if (state.retries >= RETRY_LIMIT) {
            state.wantIn = false;
            showLink(() => t('link.lost'), true);
            return;
        }
        const wait = Math.min(RETRY_MAX_MS, RETRY_FIRST_MS * 2 ** state.retries) *
                     (0.75 + Math.random() * 0.5);
        ++state.retries;
        const seconds = Math.max(1, Math.round(wait / 1000));
        showLink(() => t('link.retrying', seconds));
        state.retryTimer = setTimeout(connect, wait);
    }

    // --- the join form ---

    // The key of what is wrong with a nickname, or ''.
    function nicknameProblem(nickname) {
        if (!nickname)
            return 'join.noName';
        if ([...nickname].length > 16)
            return 'join.nameTooLong';
        if (/[<>&]/.test(nickname))
            return 'join.nameMarkup';
        if (/[\p{Cc}\p{Cf}]/u.test(nickname))
            return 'join.nameInvalid';
        return '';
    }

    // `say` (or nothing, to clear it) tells the refusal; `field` is the one to correct.
    function setJoinError(say, field) {
        state.joinError = say || null;
        renderJoinError();
        el.nickname.classList.toggle('invalid', field === el.nickname);
        el.code.classList.toggle('invalid', field === el.code);
        if (field)
            field.focus();
    }
    function renderJoinError() {
        el.joinError.textContent = state.joinError ? state.joinError() : '';
        el.joinError.hidden = !state.joinError;
    }

    function setJoining(busy) {
        state.joining = busy;
        el.joinButton.disabled = busy;
        el.joinButton.textContent = t(busy ? 'join.busy' : 'join.button');
    }

    // The join did not go through: back to the form, with the reason.
    function refuseJoin(say, field) {
        clearTimeout(state.joinTimer);
        clearTimeout(state.retryTimer);
        state.wantIn = false;
        hideLink();
        if (state.join) {
            el.nickname.value = state.join.nickname || el.nickname.value;
            el.code.value = state.join.code || el.code.value;
        }
        setJoining(false);
        show('join');
        setJoinError(say, field);
    }

    function startJoin(join) {
        state.join = join;
        state.wantIn = true;
        state.retries = 0;
        if (state.socket && state.socket.readyState === WebSocket.OPEN && !state.joined)
            sendJoin();
        else
            connect();
    }

    el.code.addEventListener('input', () => {
        const digits = el.code.value.replace(/\D/g, '').slice(0, 4);
        if (digits !== el.code.value)
            el.code.value = digits;
    });

    el.form.addEventListener('submit', (event) => {
        event.preventDefault();
        const nickname = el.nickname.value.trim();
        const code = el.code.value.trim();
        const problem = nicknameProblem(nickname);
        if (problem) {
            setJoinError(() => t(problem), el.nickname);
            return;
        }
        if (!/^\d{4}$/.test(code)) {
            setJoinError(() => t('join.codeDigits'), el.code);
            return;
        }
        setJoinError(null);
        setJoining(true);
        // A join from the form is a new phone in the room: any earlier token is dropped.
        store(KEYS.token, '');
        startJoin({ code, nickname, token: '' });
    });

    el.again.addEventListener('click', () => {
        setJoinError(null);
        setJoining(false);
        show('join');
    });

    // --- what the room says ---

    function whole(value, low, high) {
        return Number.isInteger(value) && value >= low && value <= high ? value : null;
    }
    function text(value) {
        return typeof value === 'string' ? value : '';
    }
    function answerList(value) {
        const answers = Array.isArray(value) ? value.slice(0, 4) : [];
        while (answers.length < 4)
            answers.push(null);
        return answers.map((a) => (typeof a === 'string' ? a : null));
    }
    // The message is about the question on screen.
    function onScreen(m) {
        return state.q && whole(m.number, 1, 15) === state.q.number ? state.q : null;
    }

    function handle(m) {
        switch (m.type) {
        case 'welcome':
            welcome(m);
            break;
        case 'waiting':
            endPoll();
            state.q = null;
            state.gameOver = true;
            show(state.rank ? 'rank' : 'wait');
            break;
        case 'question':
            question(whole(m.number, 1, 15), text(m.question), answerList(m.answers));
            break;
        case 'removed': {
            const q = onScreen(m);
            if (q) {
                q.answers = answerList(m.answers);
                if (q.answer >= 0 && q.answers[q.answer] === null) {
                    q.answer = -1;
                    q.note = 'status.answerRemoved';
                }
                if (q.tapped >= 0 && q.answers[q.tapped] === null)
                    q.tapped = -1;
                render();
            }
            break;
        }
        case 'answered': {
            const q = onScreen(m);
            const answer = whole(m.answer, 0, 3);
            if (q && answer !== null) {
                q.answer = answer;
                if (q.tapped === answer)
                    q.tapped = -1;
                q.note = '';
                render();
            }
            break;
        }
        case 'locked': {
            const q = onScreen(m);
            if (q) {
                q.locked = true;
                q.tapped = -1;
                render();
            }
            break;
        }
        case 'poll':
            openPoll(m);
            break;
        case 'voted':
            if (state.poll && whole(m.answer, 0, 3) !== null) {
                state.poll.vote = m.answer;
                render();
            }
            break;
        case 'pollClosed':
            closePoll();
            break;
        case 'verdict': {
            const q = onScreen(m);
            if (q) {
                q.correct = whole(m.correct, -1, 3) ?? -1;
                closePoll();
                render();
            }
            break;
        }
        case 'result':
            result(m);
            break;
        case 'rank':
            rank(m);
            break;
        case 'closed':
            closed(text(m.text), text(m.reason));
            break;
        case 'texts':
            if (m.texts && typeof m.texts === 'object') {
                takeTexts(m.texts);
                if (/^[a-z]{2,3}$/.test(text(m.lang)))
                    document.documentElement.lang = m.lang;
                caption();
            }
            break;
        case 'error':
            refused(text(m.code), text(m.text));
            break;
        default:
            break;
        }
    }

    function welcome(m) {
        clearTimeout(state.joinTimer);
        state.joined = true;
        state.everJoined = true;
        state.retries = 0;
        const nickname = text(m.nickname) || state.join.nickname;
        state.join = { code: state.join.code, nickname, token: text(m.token) };
        store(KEYS.token, state.join.token);
        store(KEYS.code, state.join.code);
        store(KEYS.nickname, nickname);
        el.me.hidden = false;
        renderMe();
        hideLink();
        setJoining(false);
        // The room tells next what is on screen; until it does, the phone waits.
        if (document.body.dataset.screen === 'join' || document.body.dataset.screen === 'closed')
            show('wait');
    }

    function refused(code, serverText) {
        if (!state.joined) {
            switch (code) {
            case 'bad-token':
                // The room no longer knows this phone (it was switched off and on): join
                // again as new, with the same nickname.
                store(KEYS.token, '');
                state.join.token = '';
                if (state.join.nickname && !nicknameProblem(state.join.nickname)) {
                    sendJoin();
                    return;
                }
                refuseJoin(() => t('join.nameToComeBack'), el.nickname);
                return;
            case 'bad-code':
                // A phone coming back to a room that was switched off and on finds a new code.
                refuseJoin(() => t(state.join.token ? 'join.newCode' : REFUSALS[code]), el.code);
                store(KEYS.token, '');
                state.join.token = '';
                return;
            case 'bad-nickname':
            case 'nickname-taken':
                refuseJoin(() => t(REFUSALS[code]), el.nickname);
                return;
            case 'locked-out':
            case 'room-full':
                refuseJoin(() => t(REFUSALS[code]));
                return;
            case 'already-joined':
                return;
            default:
                if (state.join && REFUSALS[code] === undefined && code !== 'flood')
                    refuseJoin(() => serverText || t('join.refused'));
                return;
            }
        }
        const q = state.q;
        if (ANSWER_REFUSALS[code] !== undefined) {
            if (q) {
                q.tapped = -1;
                q.note = ANSWER_REFUSALS[code];
                if (code === 'locked')
                    q.locked = true;
                render();
            }
        } else if (code === 'no-poll' || code === 'poll-over') {
            // The tap was too late for a vote; as an answer it may still count.
            closePoll();
        } else if (code === 'not-joined') {
            state.joined = false;
            sendJoin();
        }
    }

    // The room's own words (`text`) are in the game's language already.
    function closed(serverText, reason) {
        state.wantIn = false;
        endPoll();
        clearTimeout(state.retryTimer);
        clearTimeout(state.joinTimer);
        // The token stays: the same page may come back to the same room once it is on again,
        // and a phone that went on in another page of this browser still needs it.
        dropSocket();
        hideLink();
        el.me.hidden = true;
        state.closed = { say: () => serverText || t('closed.title'),
                         roomClosed: reason !== 'elsewhere' };
        renderClosed();
        show('closed');
    }
    function renderClosed() {
        const c = state.closed || { say: () => t('closed.title'), roomClosed: true };
        el.closedText.textContent = c.say();
        el.closedLead.hidden = !c.roomClosed;
    }

    // --- the question, the answers, the poll ---

    function question(number, words, answers) {
        const key = `${number}\n${words}`;
        const again = state.q && state.q.key === key;
        if (state.gameOver || (!again && state.last && number <= state.last.number)) {
            // A new game: every phone starts from nothing.
            state.last = null;
            state.rank = null;
        }
        state.gameOver = false;
        // A returning phone is told again what it did in this question (answered, voted,
        // locked, judged): the page starts the question afresh, only the poll's vote stays.
        if (state.poll && (state.poll.key !== key || (again && state.q.correct !== null)))
            endPoll();
        const q = { key, number, question: words, answers, answer: -1, tapped: -1,
                    locked: false, correct: null, result: null, note: '' };
        state.q = q;
        el.question.textContent = words;
        el.answers.replaceChildren();
        answers.forEach((_, i) => {
            const row = document.createElement('button');
            row.type = 'button';
            row.className = 'answer';
            row.dataset.answer = String(i);
            const letter = document.createElement('span');
            letter.className = 'letter';
            letter.textContent = LETTERS[i];
            const span = document.createElement('span');
            span.className = 'words';
            const tag = document.createElement('span');
            tag.className = 'tag';
            row.append(letter, span, tag);
            row.addEventListener('click', () => tap(i));
            el.answers.append(row);
        });
        render();
        show('play');
    }

    function tap(answer) {
        const q = state.q;
        // The same answer again would only move its time later.
        if (!q || q.locked || q.correct !== null || q.answers[answer] === null ||
            (answer === q.answer && q.tapped < 0))
            return;
        if (send({ type: 'answer', number: q.number, answer })) {
            q.tapped = answer;
            q.note = '';
        } else {
            q.note = 'status.notConnected';
        }
        render();
    }

    function pollOf(q) {
        return state.poll && q && state.poll.number === q.number ? state.poll : null;
    }

    // One sentence or a few, one space apart.
    function statusText(q, poll) {
        if (q.correct !== null)
            return '';
        if (q.note)
            return t(q.note);
        const mine = q.answer >= 0 ? LETTERS[q.answer] : '';
        if (q.locked)
            return mine ? t('status.answeredLocked', mine) : t('status.noAnswerLocked');
        if (q.tapped >= 0)
            return t('status.sending', LETTERS[q.tapped]);
        const open = poll && poll.open;
        const voted = poll && poll.vote >= 0 ? LETTERS[poll.vote] : '';
        const said = voted && voted !== mine ? [t('status.vote', voted)] : [];
        if (!mine) {
            if (open)
                return t('status.pollAsked');
            said.push(t('status.tap'));
        } else {
            said.push(voted === mine ? t('status.votedAndAnswered', mine)
                                     : t('status.answered', mine));
            said.push(t(open ? 'status.changeInTime' : 'status.changeUntilConfirmed'));
        }
        return said.join(' ');
    }

    // Everything of the question on screen, from the state.
    function render() {
        renderLast();
        const q = state.q;
        if (!q)
            return;
        const poll = pollOf(q);
        const judged = q.correct !== null;
        const mine = q.result ? q.result.answer : q.answer;
        el.number.textContent = q.number ? t('play.question', q.number)
                                         : t('play.questionNoNumber');
        for (const row of el.answers.children) {
            const i = Number(row.dataset.answer);
            const words = q.answers[i];
            const chosen = !judged && (i === q.answer || i === q.tapped);
            row.className = 'answer';
            row.classList.toggle('removed', words === null);
            row.classList.toggle('chosen', chosen && q.tapped < 0);
            row.classList.toggle('pending', i === q.tapped);
            row.classList.toggle('right', judged && i === q.correct);
            row.classList.toggle('mine', judged && i === mine);
            row.querySelector('.words').textContent = words === null ? t('play.removed') : words;
            const tag = judged && i === mine ? t('play.tagMine')
                : q.locked && chosen ? t('play.tagLocked') : '';
            row.lastChild.textContent = tag;
            row.lastChild.hidden = !tag;
            row.disabled = words === null || q.locked || judged;
            row.setAttribute('aria-pressed', String(i === q.answer));
            row.setAttribute('aria-label', words === null
                ? t('play.removedLabel', LETTERS[i]) : t('play.answerLabel', LETTERS[i], words));
        }
        el.answers.classList.toggle('locked', q.locked || judged);
        el.lock.hidden = !q.locked || judged;
        el.status.textContent = statusText(q, poll);
        // Once the poll is over its bar goes; once the answer is final, its countdown too.
        el.countdownBox.hidden = !poll || q.locked || judged;
        el.timebarBox.hidden = !poll || !poll.open || q.locked || judged;
    }

    function openPoll(m) {
        const number = whole(m.number, 1, 15);
        const words = text(m.question);
        const answers = answerList(m.answers);
        if (!state.q || state.q.number !== number || state.q.question !== words)
            question(number, words, answers);
        else
            state.q.answers = answers;
        const seconds = Number.isFinite(m.seconds) && m.seconds > 0 ? m.seconds : 0;
        const key = `${number}\n${words}`;
        // The same poll again after a reconnection keeps the vote the room already counted.
        const vote = state.poll && state.poll.key === key ? state.poll.vote : -1;
        state.poll = { key, number, seconds, deadline: Date.now() + seconds * 1000, open: true,
                       vote };
        el.countdownBox.classList.remove('over');
        clearInterval(state.tick);
        countdown();
        state.tick = setInterval(countdown, 200);
        render();
        show('play');
    }

    function countdown() {
        const poll = state.poll;
        if (!poll)
            return;
        const left = Math.max(0, poll.deadline - Date.now());
        el.countdown.textContent = String(Math.ceil(left / 1000));
        el.timebar.style.width = poll.seconds ? `${(100 * left) / (poll.seconds * 1000)}%` : '0';
        // The room closes the poll; the page stops counting meanwhile.
        if (left === 0 && poll.open)
            closePoll();
    }

    function closePoll() {
        clearInterval(state.tick);
        const poll = state.poll;
        if (!poll || !poll.open)
            return;
        poll.open = false;
        el.countdown.textContent = t('play.voteClosed');
        el.countdownBox.classList.add('over');
        el.timebar.style.width = '0';
        render();
    }

    function endPoll() {
        clearInterval(state.tick);
        state.poll = null;
    }

    // --- the verdict, the score, the place ---

    function result(m) {
        const r = {
            number: whole(m.number, 1, 15),
            correct: whole(m.correct, -1, 3) ?? -1,
            answer: whole(m.answer, -1, 3) ?? -1,
            right: m.right === true,
            points: whole(m.points, 0, 15) ?? 0,
            score: whole(m.score, 0, 120) ?? 0,
            walkedAway: m.walkedAway === true,
            answers: null,
        };
        const q = onScreen(m);
        if (q) {
            q.correct = r.walkedAway ? -1 : r.correct;
            q.result = r;
            r.answers = q.answers;
            closePoll();
        }
        state.last = r;
        render();
    }

    // The last answer judged: above the next question, below its own, under the place.
    function renderLast() {
        const r = state.last;
        const screen = document.body.dataset.screen;
        el.last.hidden = !r || (screen !== 'play' && screen !== 'rank');
        if (!r)
            return;
        el.last.classList.toggle('after', screen === 'rank' || (!!state.q && state.q.result === r));
        el.last.classList.toggle('good', r.right);
        el.last.classList.toggle('bad', !r.right && !r.walkedAway);
        el.lastNumber.textContent = r.number ? t('play.question', r.number) : '';
        el.lastScore.textContent = t('result.score', r.score);
        el.lastOutcome.textContent =
            r.walkedAway ? t('result.walkedAway')
            : r.right ? (r.points === 1 ? t('result.rightOne') : t('result.rightMany', r.points))
            : r.answer >= 0 ? t('result.wrong', LETTERS[r.answer])
            : t('result.noAnswer');
        const words = r.answers && r.correct >= 0 ? r.answers[r.correct] : null;
        el.lastRight.textContent = r.walkedAway || r.correct < 0 ? ''
            : words ? t('result.rightAnswerWords', LETTERS[r.correct], words)
            : t('result.rightAnswer', LETTERS[r.correct]);
        el.lastRight.hidden = !el.lastRight.textContent;
    }

    function rank(m) {
        endPoll();
        state.q = null;
        state.gameOver = true;
        const place = whole(m.rank, 1, 100000);
        const of = whole(m.of, 1, 100000);
        state.rank = { place, of, score: whole(m.score, 0, 120) ?? 0 };
        renderRank();
        show('rank');
    }
    function renderRank() {
        const r = state.rank;
        if (!r)
            return;
        el.place.textContent =
            r.place && r.of ? t('rank.place', count(r.place), count(r.of)) : '–';
        el.rankScore.textContent = t('result.score', r.score);
    }

    function renderMe() {
        el.me.textContent = state.join ? t('page.me', state.join.nickname) : '';
    }

    // Every caption on the page, in the language of the texts now held: the fixed ones, and
    // those the state makes.
    function caption() {
        for (const e of document.querySelectorAll('[data-text]'))
            e.textContent = t(e.dataset.text);
        renderMe();
        renderLink();
        renderJoinError();
        setJoining(state.joining);
        renderClosed();
        renderRank();
        render();
        if (state.poll && !state.poll.open)
            el.countdown.textContent = t('play.voteClosed');
    }

    // --- start ---

    document.addEventListener('visibilitychange', () => {
        // A phone that slept comes back at once instead of waiting out its back-off.
        if (document.visibilityState === 'visible' && state.wantIn && !state.socket &&
            state.everJoined) {
            state.retries = 0;
            connect();
        }
    });

    caption();
    const urlCode = new URLSearchParams(location.search).get('code') || '';
    const token = load(KEYS.token);
    const savedCode = load(KEYS.code);
    const savedNickname = load(KEYS.nickname);
    el.nickname.value = savedNickname;
    el.code.value = /^\d{4}$/.test(urlCode) ? urlCode : savedCode;
    if (token && /^\d{4}$/.test(savedCode) && (!/^\d{4}$/.test(urlCode) || urlCode === savedCode)) {
        // A reloaded page: the same phone again, with its nickname and its vote.
        show('wait');
        showLink(() => t('link.connecting'));
        startJoin({ code: savedCode, nickname: savedNickname, token });
    } else {
        show('join');
        (el.nickname.value ? el.code : el.nickname).focus();
    }
})();
