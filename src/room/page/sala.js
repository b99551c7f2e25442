// The phone's side of the room: join with a nickname and the room's code, follow the question on
// screen, vote when the audience is asked. Every text that comes from the game goes in through
// textContent: a nickname or a question is never read as markup.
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
    // After a right answer the game shows the next question at once: the verdict stays on the
    // phone this long first, and what came meanwhile is shown after it.
    const VERDICT_HOLD_MS = 6000;

    const REFUSALS = {
        'bad-code': 'Il codice della sala non è giusto. Controllalo sullo schermo.',
        'locked-out': 'Troppi codici sbagliati: riprova fra un minuto.',
        'bad-nickname': 'Questo nome non va bene: da 1 a 16 caratteri, senza <\u00a0>\u00a0&.',
        'nickname-taken': 'Questo nome è già in sala: scegline un altro.',
        'room-full': 'La sala è piena.',
    };

    const $ = (id) => document.getElementById(id);
    const el = {
        me: $('me'),
        link: $('link'),
        form: $('join-form'),
        nickname: $('nickname'),
        code: $('code'),
        joinError: $('join-error'),
        joinButton: $('join-button'),
        questionNumber: $('question-number'),
        questionText: $('question-text'),
        pollNumber: $('poll-number'),
        pollQuestion: $('poll-question'),
        countdown: $('countdown-value'),
        timebar: $('timebar'),
        answers: $('answers'),
        pollStatus: $('poll-status'),
        verdictNumber: $('verdict-number'),
        verdictQuestion: $('verdict-question'),
        rightAnswer: $('right-answer'),
        rightLetter: $('right-letter'),
        rightText: $('right-text'),
        verdictAnswers: $('verdict-answers'),
        outcome: $('outcome'),
        closedText: $('closed-text'),
        closedLead: $('closed-lead'),
        again: $('again-button'),
    };
    const screens = ['join', 'wait', 'question', 'poll', 'verdict', 'closed'];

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
        question: null,  // {number, question}: the last question on screen
        poll: null,      // {key, number, question, answers, deadline, open}
        vote: -1,        // the vote the room counted in this poll
        tapped: -1,      // the vote sent and not yet confirmed
        tick: 0,
        holdTimer: 0,    // the verdict on screen, not yet to be replaced
        held: null,      // the message that waits for it
    };

    function show(name) {
        for (const s of screens)
            $('screen-' + s).hidden = s !== name;
        document.body.dataset.screen = name;
    }

    // The strip under the header tells how the connection is; `retry` adds a button.
    function showLink(text, retry) {
        el.link.replaceChildren();
        const span = document.createElement('span');
        span.textContent = text;
        el.link.append(span);
        if (retry) {
            const button = document.createElement('button');
            button.type = 'button';
            button.className = 'small';
            button.textContent = 'Riprova';
            button.addEventListener('click', () => {
                state.retries = 0;
                state.wantIn = true;
                showLink('Collegamento alla sala…');
                connect();
            });
            el.link.append(button);
        }
        el.link.hidden = false;
    }
    function hideLink() {
        el.link.hidden = true;
        el.link.replaceChildren();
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
        const message = { type: 'join', code: j.code, nickname: j.nickname };
        if (j.token)
            message.token = j.token;
        clearTimeout(state.joinTimer);
        state.joinTimer = setTimeout(() => {
            if (state.joined)
                return;
            dropSocket();
            refuseJoin('La sala non risponde. Riprova.');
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
            refuseJoin('Non riesco a raggiungere la sala. Controlla di essere sulla rete del ' +
                       'locale e riprova.');
            return;
        }
        if (state.retries >= RETRY_LIMIT) {
            state.wantIn = false;
            showLink('Connessione con la sala persa.', true);
            return;
        }
        const wait = Math.min(RETRY_MAX_MS, RETRY_FIRST_MS * 2 ** state.retries) *
                     (0.75 + Math.random() * 0.5);
        ++state.retries;
        showLink(`Connessione persa: riprovo fra ${Math.max(1, Math.round(wait / 1000))} s…`);
        state.retryTimer = setTimeout(connect, wait);
    }

    // --- the join form ---

    function nicknameProblem(nickname) {
        if (!nickname)
            return 'Scrivi il tuo nome.';
        if ([...nickname].length > 16)
            return 'Il nome può avere al massimo 16 caratteri.';
        if (/[<>&]/.test(nickname))
            return 'Il nome non può contenere i segni <\u00a0>\u00a0&.';
        if (/[\p{Cc}\p{Cf}]/u.test(nickname))
            return 'Il nome contiene caratteri non validi.';
        return '';
    }

    function setJoinError(text, field) {
        el.joinError.textContent = text;
        el.joinError.hidden = !text;
        el.nickname.classList.toggle('invalid', field === el.nickname);
        el.code.classList.toggle('invalid', field === el.code);
        if (field)
            field.focus();
    }

    function setJoining(busy) {
        el.joinButton.disabled = busy;
        el.joinButton.textContent = busy ? 'Collegamento…' : 'Entra';
    }

    // The join did not go through: back to the form, with the reason.
    function refuseJoin(text, field) {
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
        setJoinError(text, field);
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
            setJoinError(problem, el.nickname);
            return;
        }
        if (!/^\d{4}$/.test(code)) {
            setJoinError('Il codice della sala ha 4 cifre.', el.code);
            return;
        }
        setJoinError('');
        setJoining(true);
        // A join from the form is a new phone in the room: any earlier token is dropped.
        store(KEYS.token, '');
        startJoin({ code, nickname, token: '' });
    });

    el.again.addEventListener('click', () => {
        setJoinError('');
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

    function handle(m) {
        if (state.holdTimer && (m.type === 'waiting' || m.type === 'question')) {
            state.held = m;
            return;
        }
        if (m.type === 'poll' || m.type === 'verdict' || m.type === 'closed')
            endHold();
        switch (m.type) {
        case 'welcome':
            welcome(m);
            break;
        case 'waiting':
            endPoll();
            show('wait');
            break;
        case 'question':
            endPoll();
            state.question = { number: whole(m.number, 1, 15), question: text(m.question) };
            el.questionNumber.textContent = numberText(state.question.number);
            el.questionText.textContent = state.question.question;
            show('question');
            break;
        case 'poll':
            openPoll(m);
            break;
        case 'voted':
            voted(whole(m.answer, 0, 3));
            break;
        case 'pollClosed':
            closePoll('');
            break;
        case 'verdict':
            verdict(whole(m.number, 1, 15), whole(m.correct, -1, 3));
            break;
        case 'closed':
            closed(text(m.text));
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
        el.me.textContent = 'Sei in sala: ' + nickname;
        el.me.hidden = false;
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
                refuseJoin('Scrivi il tuo nome per rientrare.', el.nickname);
                return;
            case 'bad-code':
                // A phone coming back to a room that was switched off and on finds a new code.
                refuseJoin(state.join.token ? 'La sala ha un nuovo codice: scrivilo qui sotto.'
                                            : REFUSALS[code], el.code);
                store(KEYS.token, '');
                state.join.token = '';
                return;
            case 'bad-nickname':
            case 'nickname-taken':
                refuseJoin(REFUSALS[code], el.nickname);
                return;
            case 'locked-out':
            case 'room-full':
                refuseJoin(REFUSALS[code]);
                return;
            case 'already-joined':
                return;
            default:
                if (state.join && REFUSALS[code] === undefined && code !== 'flood')
                    refuseJoin(serverText || 'La sala ha rifiutato l\'ingresso.');
                return;
            }
        }
        switch (code) {
        case 'no-poll':
        case 'poll-over':
            closePoll('La votazione è già chiusa.');
            break;
        case 'bad-answer':
            state.tapped = -1;
            renderPoll();
            el.pollStatus.textContent = 'Questa risposta non si può votare.';
            break;
        case 'not-joined':
            state.joined = false;
            sendJoin();
            break;
        default:
            break;
        }
    }

    function closed(serverText) {
        state.wantIn = false;
        endPoll();
        clearTimeout(state.retryTimer);
        clearTimeout(state.joinTimer);
        // The token stays: the same page may come back to the same room once it is on again,
        // and a phone that went on in another page of this browser still needs it.
        dropSocket();
        hideLink();
        el.me.hidden = true;
        const roomClosed = !serverText || serverText === 'La sala è chiusa';
        el.closedText.textContent = serverText || 'La sala è chiusa';
        el.closedLead.hidden = !roomClosed;
        show('closed');
    }

    function numberText(number) {
        return number ? `Domanda ${number}` : 'Domanda';
    }

    // --- the poll ---

    function openPoll(m) {
        const answers = Array.isArray(m.answers) ? m.answers.slice(0, 4) : [];
        while (answers.length < 4)
            answers.push(null);
        const poll = {
            number: whole(m.number, 1, 15),
            question: text(m.question),
            answers: answers.map((a) => (typeof a === 'string' ? a : null)),
            seconds: Number.isFinite(m.seconds) && m.seconds > 0 ? m.seconds : 0,
            open: true,
        };
        poll.key = `${poll.number}\n${poll.question}\n${poll.answers.join('\n')}`;
        // The same poll again after a reconnection keeps the vote the room already counted.
        if (!state.poll || state.poll.key !== poll.key) {
            state.vote = -1;
            state.tapped = -1;
        }
        poll.deadline = Date.now() + poll.seconds * 1000;
        el.countdown.parentElement.classList.remove('over');
        state.poll = poll;
        el.pollNumber.textContent = numberText(poll.number);
        el.pollQuestion.textContent = poll.question;
        el.pollStatus.textContent = 'Tocca la risposta che secondo te è giusta.';
        renderPoll();
        show('poll');
        clearInterval(state.tick);
        countdown();
        state.tick = setInterval(countdown, 200);
    }

    function countdown() {
        const poll = state.poll;
        if (!poll)
            return;
        const left = Math.max(0, poll.deadline - Date.now());
        el.countdown.textContent = String(Math.ceil(left / 1000));
        el.timebar.style.width = poll.seconds ? `${(100 * left) / (poll.seconds * 1000)}%` : '0';
        if (left === 0 && poll.open) {
            // The room closes the poll; the phone stops offering the answers meanwhile.
            clearInterval(state.tick);
            closePoll('Tempo scaduto.');
        }
    }

    function closePoll(reason) {
        clearInterval(state.tick);
        const poll = state.poll;
        if (!poll)
            return;
        poll.open = false;
        state.tapped = -1;
        el.countdown.textContent = 'chiusa';
        el.countdown.parentElement.classList.add('over');
        el.timebar.style.width = '0';
        renderPoll();
        const mine = state.vote >= 0 ? `Il tuo voto: ${LETTERS[state.vote]}.` : 'Non hai votato.';
        el.pollStatus.textContent = `${reason || 'Votazione chiusa.'} ${mine}`;
    }

    function endPoll() {
        clearInterval(state.tick);
        state.poll = null;
        state.vote = -1;
        state.tapped = -1;
    }

    function tap(answer) {
        const poll = state.poll;
        if (!poll || !poll.open || poll.answers[answer] === null)
            return;
        if (!send({ type: 'vote', answer })) {
            el.pollStatus.textContent =
                'Non sei collegato: il voto non è partito. Riprova fra un attimo.';
            return;
        }
        state.tapped = answer;
        renderPoll();
        el.pollStatus.textContent = `Invio il voto ${LETTERS[answer]}…`;
    }

    function voted(answer) {
        if (answer === null || !state.poll)
            return;
        state.vote = answer;
        if (state.tapped === answer)
            state.tapped = -1;
        renderPoll();
        el.pollStatus.textContent = state.poll.open
            ? `Hai votato ${LETTERS[answer]}. Puoi cambiare idea finché c'è tempo.`
            : `Il tuo voto: ${LETTERS[answer]}.`;
    }

    // One row per answer; `mark(i)` gives the row's classes.
    function answerRows(container, answers, mark, onTap) {
        container.replaceChildren();
        answers.forEach((answer, i) => {
            const row = document.createElement(onTap ? 'button' : 'div');
            row.className = ['answer', ...mark(i)].join(' ');
            row.dataset.answer = String(i);
            const letter = document.createElement('span');
            letter.className = 'letter';
            letter.textContent = LETTERS[i];
            const words = document.createElement('span');
            words.className = 'words';
            words.textContent = answer === null ? 'eliminata' : answer;
            row.append(letter, words);
            if (onTap) {
                row.type = 'button';
                row.disabled = answer === null || !state.poll.open;
                row.setAttribute('aria-pressed', String(state.vote === i));
                row.setAttribute('aria-label', answer === null
                    ? `Risposta ${LETTERS[i]} eliminata`
                    : `Risposta ${LETTERS[i]}: ${answer}`);
                row.addEventListener('click', () => tap(i));
            }
            container.append(row);
        });
    }

    function renderPoll() {
        const poll = state.poll;
        if (!poll)
            return;
        answerRows(el.answers, poll.answers, (i) => {
            const classes = [];
            if (poll.answers[i] === null)
                classes.push('removed');
            if (state.vote === i)
                classes.push('chosen');
            if (state.tapped === i)
                classes.push('pending');
            return classes;
        }, tap);
        el.answers.classList.toggle('closed', !poll.open);
    }

    // --- the verdict ---

    function endHold() {
        clearTimeout(state.holdTimer);
        state.holdTimer = 0;
        state.held = null;
    }

    function holdVerdict() {
        endHold();
        state.holdTimer = setTimeout(() => {
            const held = state.held;
            endHold();
            if (held)
                handle(held);
        }, VERDICT_HOLD_MS);
    }

    function verdict(number, correct) {
        clearInterval(state.tick);
        const poll = state.poll && state.poll.number === number ? state.poll : null;
        const question = poll ? poll.question
            : state.question && state.question.number === number ? state.question.question : '';
        el.verdictNumber.textContent = numberText(number);
        el.verdictQuestion.textContent = question;
        el.verdictQuestion.hidden = !question;
        if (correct === null || correct < 0) {
            el.rightLetter.hidden = true;
            el.rightText.textContent = 'La domanda non indica una risposta giusta.';
            el.rightAnswer.classList.add('none');
        } else {
            el.rightLetter.hidden = false;
            el.rightLetter.textContent = LETTERS[correct];
            const words = poll ? poll.answers[correct] : null;
            el.rightText.textContent = words === null ? `Risposta ${LETTERS[correct]}` : words;
            el.rightAnswer.classList.remove('none');
        }
        if (poll) {
            answerRows(el.verdictAnswers, poll.answers, (i) => {
                const classes = [];
                if (poll.answers[i] === null)
                    classes.push('removed');
                if (i === correct)
                    classes.push('right');
                if (i === state.vote)
                    classes.push('mine');
                return classes;
            }, null);
            el.verdictAnswers.hidden = false;
            const vote = state.vote;
            el.outcome.textContent = vote < 0 ? 'Non hai votato.'
                : vote === correct ? `Hai votato ${LETTERS[vote]}: hai indovinato!`
                : `Hai votato ${LETTERS[vote]}.`;
            el.outcome.className = 'outcome' + (vote >= 0 && vote === correct ? ' good' : '');
        } else {
            el.verdictAnswers.replaceChildren();
            el.verdictAnswers.hidden = true;
            el.outcome.textContent = '';
            el.outcome.className = 'outcome';
        }
        show('verdict');
        holdVerdict();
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

    const urlCode = new URLSearchParams(location.search).get('code') || '';
    const token = load(KEYS.token);
    const savedCode = load(KEYS.code);
    const savedNickname = load(KEYS.nickname);
    el.nickname.value = savedNickname;
    el.code.value = /^\d{4}$/.test(urlCode) ? urlCode : savedCode;
    if (token && /^\d{4}$/.test(savedCode) && (!/^\d{4}$/.test(urlCode) || urlCode === savedCode)) {
        // A reloaded page: the same phone again, with its nickname and its vote.
        show('wait');
        showLink('Collegamento alla sala…');
        startJoin({ code: savedCode, nickname: savedNickname, token });
    } else {
        show('join');
        (el.nickname.value ? el.code : el.nickname).focus();
    }
})();
