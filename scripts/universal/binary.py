"""The universal machine for the binary encoding that Convertib writes.

Its tape input is the encoding of a program P over 0 and 1 (ending in 111)
followed at once by P's input; the head starts on the encoding's first digit.

P's lines stand in the order that gives each its place: state 1 reading 0,
state 1 reading 1, state 2 reading 0, and so on. A line is the next state's
binary digits widened ("10" for 0, "100" for 1, none for state 0), then one
code for the written symbol and the move: 1100 0R, 11000 1R, 110000 0L,
1100000 1L. Every piece starts with a 1 and holds no other 1 but a code's
second, so a line ends where a code's zeros end, and 111 (three 1s in a row)
stands only at the encoding's end.

The machine keeps P's current state q and the symbol s under P's head in its
own control. One simulated transition is one round:

  1. back left to the blank before the encoding;
  2. right over 2(q-1)+s lines, counted in control;
  3. the line's next state read into control bit by bit, then its code;
  4. on right to P's head cell, marked a (P's 0) or b (P's 1); the write, the
     move, and the new cell marked and read, "-" read as P's 0.

The encoding's third closing 1 is written F while P runs, the border between
the encoding and P's cells: a move left onto it shifts P's cells one to the
right. When P's next state is 0 the machine writes P's symbol, puts the 1
back in place of F and stops in 028.
"""

from zam_machine import Machine, line_fields, program_file

MAX_STATES = 24  # P's states the control can hold
MARK = {"0": "a", "1": "b"}  # P's head cell
BORDER = "F"  # the encoding's last 1 while P runs
TAPE_INPUT_STATES = (100, 101, 110, 111)  # where the encoding's first digits load
SUM_PROGRAM = [  # the example: a unary adder over 0 and 1
    "001 0 002 1 R",
    "001 1 001 1 R",
    "002 0 003 0 L",
    "002 1 002 1 R",
    "003 0 000 0 R",
    "003 1 000 0 L",
]
SUM_INPUT = "11011"
CODES = {("0", "R"): "1100", ("1", "R"): "11000", ("0", "L"): "110000", ("1", "L"): "1100000"}


def encode(lines):
    """The binary encoding of program lines in the form 'qqq s nnn w m'."""
    out = []
    for line in lines:
        _, _, next_state, write, move = line_fields(line)
        state = int(next_state)
        digits = "" if state == 0 else format(state, "b")
        out.append("".join("100" if d == "1" else "10" for d in digits))
        out.append(CODES[(write, move)])
    return "".join(out) + "111"


def line_index(state, symbol):
    return 2 * (state - 1) + int(symbol)


def build():
    m = Machine(start="inizio", halt="fine", start_number=0, halt_number=28,
                reserved=TAPE_INPUT_STATES)
    too_many = "troppi_stati"
    missing = "riga_mancante"

    # Start: find the closing 111, write its last 1 as F, read P's first cell.
    m.rule("inizio", "1", "avvio_1", move="R")
    m.rule("avvio_1", "0", "avvio_0", move="R")
    m.rule("avvio_1", "1", "avvio_11", move="R")
    m.rule("avvio_0", "0", "avvio_0", move="R")
    m.rule("avvio_0", "1", "avvio_1", move="R")
    m.rule("avvio_11", "0", "avvio_0", move="R")
    m.rule("avvio_11", "1", "avvio_cella", write=BORDER, move="R")
    m.rule("avvio_cella", "0-", back(0), write=MARK["0"], move="L")
    m.rule("avvio_cella", "1", back(1), write=MARK["1"], move="L")

    # 1. Back to the blank before the encoding, then count lines.
    for k in range(2 * MAX_STATES):
        m.rule(back(k), "01" + BORDER + MARK["0"], back(k), move="L")
        m.rule(back(k), "-", skip_token(k), move="R")

    # 2. Skip k lines: at a piece's start or in a digit's zeros (skip_token),
    # after a piece's first 1 (skip_one), in a code's zeros (skip_code).
    m.rule(skip_token(0), "1", read_piece(0), move="R")
    for k in range(1, 2 * MAX_STATES):
        m.rule(skip_token(k), "0", skip_token(k), move="R")
        m.rule(skip_token(k), "1", skip_one(k), move="R")
        m.rule(skip_one(k), "0", skip_token(k), move="R")
        m.rule(skip_one(k), "1", skip_code(k), move="R")
        m.rule(skip_code(k), "0", skip_code(k), move="R")
        m.rule(skip_code(k), "1", skip_one(k - 1) if k > 1 else read_piece(0), move="R")
        m.rule(skip_code(k), BORDER, missing)

    # 3. The next state v, its digits one by one, then the code.
    def state_or_too_many(v, name):
        return name(v) if v <= MAX_STATES else too_many

    for v in range(MAX_STATES + 1):
        m.rule(read_piece(v), "0", read_digit(v), move="R")
        m.rule(read_piece(v), "1", code(v, 0), move="R")
        m.rule(read_digit(v), "0", state_or_too_many(2 * v + 1, read_one), move="R")
        m.rule(read_digit(v), "1", state_or_too_many(2 * v, read_piece), move="R")
        if v % 2:  # after a widened 1 the state read so far is odd
            m.rule(read_one(v), "1", read_piece(v), move="R")
        m.rule(code(v, 0), "0", code(v, 1), move="R")
        m.rule(code(v, 1), "0", code(v, 2), move="R")
        m.rule(code(v, 2), "1", carry(v, "0", "R"), move="R")
        m.rule(code(v, 2), "0", code(v, 3), move="R")
        m.rule(code(v, 3), "1", carry(v, "1", "R"), move="R")
        m.rule(code(v, 3), "0", code(v, 4), move="R")
        m.rule(code(v, 4), "1", carry(v, "0", "L"), move="R")
        m.rule(code(v, 4), "0", carry(v, "1", "L"), move="R")
    m.rule(code(0, 0), BORDER, missing)

    # 4. To P's head: write, move, mark and read the new cell.
    for v in range(MAX_STATES + 1):
        for write in "01":
            for move in "RL":
                c = carry(v, write, move)
                if m.has_rule(c, "0"):
                    continue
                m.rule(c, "01" + BORDER, c, move="R")
                if v == 0:
                    m.rule(c, MARK["0"] + MARK["1"], "chiusura", write=write, move="L")
                else:
                    m.rule(c, MARK["0"] + MARK["1"], new_cell(v), write=write, move=move)
    for v in range(1, MAX_STATES + 1):
        m.rule(new_cell(v), "0-", back(line_index(v, "0")), write=MARK["0"], move="L")
        m.rule(new_cell(v), "1", back(line_index(v, "1")), write=MARK["1"], move="L")
        m.rule(new_cell(v), BORDER, shift(v, MARK["0"]), move="R")
        # Left of P's first cell: every cell one to the right, a marked 0 first.
        for held in (MARK["0"], "0", "1"):
            for symbol in "01":
                m.rule(shift(v, held), symbol, shift(v, symbol), write=held, move="R")
            m.rule(shift(v, held), "-", back(line_index(v, "0")), write=held, move="L")

    # P stops: the border back to 1.
    m.rule("chiusura", "01", "chiusura", move="L")
    m.rule("chiusura", BORDER, "fine", write="1")

    for trap in (too_many, missing):
        m.rule(trap, "01-" + BORDER + MARK["0"] + MARK["1"], trap)
    return m


def carry(v, write, move):
    return f"porta_{v}" + (f"_{write}" if v == 0 else f"_{write}{move}")


def back(k):
    return f"indietro_{k}"


def skip_token(k):
    return f"salta_{k}"


def skip_one(k):
    return f"salta_uno_{k}"


def skip_code(k):
    return f"salta_codice_{k}"


def read_piece(v):
    return f"leggi_{v}"


def read_digit(v):
    return f"cifra_{v}"


def read_one(v):
    return f"uno_{v}"


def code(v, zeros):
    return f"codice_{v}_{zeros}"


def new_cell(v):
    return f"nuova_cella_{v}"


def shift(v, held):
    return f"sposta_{v}_{held}"


def write(run):
    """The machine's file and its facts; run(text, tape, qinit, qend, blank)
    runs a program file's text and gives its count of transitions and tape."""
    m = build()
    tape = encode(SUM_PROGRAM) + SUM_INPUT
    steps, _ = run(program_file(SUM_PROGRAM), SUM_INPUT, "001", "000", "0")
    universal_steps, result = run(m.program_text(notes=[], tape_input=tape), tape, "000", "028",
                                  "-")
    notes = [
        "Macchina universale per la codifica binaria (Convertib).",
        "Campi: Qinit=000 Qend=028 Blank=- (Default U)",
        f"Nastro={tape}",
        "Nastro: la codifica binaria di un programma P su 0 e 1, fino al 111",
        "finale, seguita subito dall'input di P (0 e 1); testina sulla prima",
        "cifra. Righe di P in ordine: 001 con 0, 001 con 1, 002 con 0, 002 con 1",
        f"e così via, nessuna mancante, stati da 001 a {MAX_STATES:03d}. P parte da 001",
        "e si ferma quando lo stato seguente è 000. Mosse R e L. Il '-' vale 0.",
        "Simboli: 0 1 - e, durante il calcolo, a (0 sotto la testina di P),",
        "b (1 sotto la testina di P), F (l'ultimo 1 del 111).",
        "Preparare il nastro: scrivere P, Convertib, copiare la riga, aggiungere",
        "l'input di P, Invio alla fine della riga, Default U, Load Prog,",
        "Load Type, Start Prog. Alla fine: la codifica intatta fino al 111,",
        "poi il nastro di P (il '-' vale 0).",
        "Esempio: somma unaria (001 0 002 1 R, 001 1 001 1 R, 002 0 003 0 L,",
        "002 1 002 1 R, 003 0 000 0 R, 003 1 000 0 L) su 11011: lascia 1111.",
        f"Risultato={result}",
        f"Transizioni={universal_steps} per le {steps} di P: circa "
        f"{round(universal_steps / steps)} per ogni transizione di P.",
        "Ogni transizione di P: a sinistra fino al '-', conta le righe, legge",
        "la riga, porta simbolo e mossa alla testina di P, marca la nuova cella.",
        f"Stati {m.state_count()}, righe {m.line_count()}; 000 inizio, 028 fine;",
        f"{numbers_of(m, 'troppi_stati')} P ha troppi stati, "
        f"{numbers_of(m, 'riga_mancante')} manca una riga (si resta lì).",
    ]
    facts = {
        "missing_line_state": numbers_of(m, "riga_mancante"),
        "too_many_states_state": numbers_of(m, "troppi_stati"),
        "most_states_in_control": MAX_STATES,
        "example_transitions": universal_steps,
        "example_program_transitions": steps,
    }
    return m.program_text(notes=notes, tape_input=tape), facts


def numbers_of(m, state):
    return f"{m.numbers()[state]:03d}"
