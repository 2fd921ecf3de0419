"""The universal machine for the unary encoding, universale_unaria.zam.

It runs a program P given as its unary encoding (as ConvertiP writes it, from
the "B" to the closing "IT") followed by P's input, with the head on the "B".

Tape while it runs:

    B  piece piece ... piece  I  T'  P's tape with its head cell written H

A piece is S^n a S^m b d: state n, read symbol a, next state m, written
symbol b, move d ("1" right, "0" left, "N" none); "N" stands for P's "-".
P's current state (1 to 6) is kept in the "T" as one of its twins a to f,
P's symbol under the head is kept in the machine's own control while it
searches, and the head cell holds H.

One simulated transition:
 1. from the head cell, walk left to the T twin with P's symbol in control;
    read the state from the twin and put back the plain T;
 2. search the pieces from the right (the last line for a state and symbol
    wins, as "Load Prog" does): skip d and b, skip the next-state run, compare
    a; when a matches, mark it with its lower-case twin and count the state
    run; on a wrong count go back to the twin, which gives the symbol again;
 3. on a match, go right: put a back, count m, mark b and carry m to the T,
    which becomes m's twin; come back to the marked b, put it back, read d,
    and carry b and d to H, where b is written and d moved;
 4. read P's new symbol, write H there and start again. A move left of P's
    first cell shifts the encoding one cell left to make room.
"""
from zam_machine import Machine

P_SYMBOLS = "01-+XY"          # P's symbols on its own tape
CODE = {s: ("N" if s == "-" else s) for s in P_SYMBOLS}  # the same in a piece
DECODE = {c: s for s, c in CODE.items()}
PIECE_SYMBOLS = "01N+XY"      # read and written symbols in a piece
MOVE_CODES = "10N"            # right, left, none
MOVE_OF = {"1": "R", "0": "L", "N": "-"}
READ_TWIN = dict(zip(PIECE_SYMBOLS, "zunpxy"))  # a read symbol being compared
STATE_TWIN = dict(zip(range(1, 6), "abcde"))    # the T holding P's state
BIG = "g"          # the T when P's state stands in the register left of the B
T_TWINS = "".join(STATE_TWIN.values()) + BIG
MARKED_S = "s"     # an S of a run being compared or copied
REGISTER = "r"     # a cell of the register: one for each unit of P's state
MARKED_R = "q"     # a register cell already matched
MAX_STATE = 5
HEAD = "H"
ENCODING = "BS" + PIECE_SYMBOLS + "IT"           # what an encoding holds
TAIL = "S" + PIECE_SYMBOLS + "I"                 # crossed going right to the T

def union(*groups):
    """The symbols of the groups, each once, in the order first met."""
    return "".join(dict.fromkeys(c for g in groups for c in g))


STUCK = "bloccata"

ADDER_ENCODING = "BS1S11S+SS11SS1SS11SSNSSSN0SSS1NNIT"
ADDER_INPUT = "11+1"


def build():
    m = Machine(start="inizio", halt="fine", start_number=0, halt_number=28)
    m.fix_number(STUCK, 26)
    m.rule("inizio", "B", "avvio", move="R")
    m.rule("avvio", "S" + PIECE_SYMBOLS + "I", "avvio", move="R")
    m.rule("avvio", "T", "leggi", write=STATE_TWIN[1], move="R")

    for s in P_SYMBOLS:
        m.rule("leggi", s, f"torna_{s}", write=HEAD, move="L")
    for twin in T_TWINS:  # P went left of its first cell
        m.rule("leggi", twin, f"sposta_{twin}", write=HEAD, move="L")

    for s in P_SYMBOLS:
        m.rule(f"torna_{s}", P_SYMBOLS, f"torna_{s}", move="L")
        for q, twin in STATE_TWIN.items():
            m.rule(f"torna_{s}", twin, search(q, s, 1), write="T", move="L")
        m.rule(f"torna_{s}", BIG, search("big", s, 1), write="T", move="L")

    for q in list(STATE_TWIN) + ["big"]:
        for s in P_SYMBOLS:
            add_search(m, q, s)
        if q != "big":
            add_count(m, q)
    add_register_compare(m)
    add_action(m)
    add_register_copy(m)
    add_shift(m)
    add_stops(m)
    return m


def search(q, s, phase):
    return f"cerca{phase}_{q}_{s}"


def add_search(m, q, s):
    """Searches the pieces leftwards for state q and symbol s."""
    p1, p2, p3, p4 = (search(q, s, k) for k in (1, 2, 3, 4))
    m.rule(p1, "I", p1, move="L")
    m.rule(p1, MOVE_CODES, p2, move="L")
    m.rule(p1, "B", *not_found(q, s))
    m.rule(p2, PIECE_SYMBOLS, p3, move="L")
    m.rule(p3, "S", p3, move="L")
    for a in PIECE_SYMBOLS:
        if a == CODE[s]:
            target = "confronta" if q == "big" else count(q, q)
            m.rule(p3, a, target, write=READ_TWIN[a], move="L")
        else:
            m.rule(p3, a, p4, move="L")
    m.rule(p4, "S", p4, move="L")
    m.rule(p4, MOVE_CODES, p2, move="L")
    m.rule(p4, "B", *not_found(q, s))


def not_found(q, s):
    """Where a search that reaches the B goes: the register, if any, is erased
    first, then the head cell gets its symbol back."""
    if q == "big":
        return (f"cancella_{s}", None, "L")
    return (f"ripristina_{s}", None, "R")


def add_register_compare(m):
    """A piece's state run against the register: one S and one register cell
    marked at a time. The read symbol stays marked, and gives P's symbol back
    after a wrong count."""
    left_of_runs = "S" + PIECE_SYMBOLS  # what stands between a run and the B
    m.rule("confronta", MARKED_S, "confronta", move="L")
    m.rule("confronta", "S", "al_registro", write=MARKED_S, move="L")
    m.rule("confronta", MOVE_CODES, "registro_finito", move="L")
    m.rule("confronta", "B", "registro_vuoto", move="L")
    m.rule("al_registro", left_of_runs, "al_registro", move="L")
    m.rule("al_registro", "B", "segna_registro", move="L")
    m.rule("segna_registro", MARKED_R, "segna_registro", move="L")
    m.rule("segna_registro", REGISTER, "torna_al_pezzo", write=MARKED_R, move="R")
    m.rule("segna_registro", "-", "diverso", move="R")
    m.rule("torna_al_pezzo", MARKED_R + "B" + left_of_runs, "torna_al_pezzo", move="R")
    m.rule("torna_al_pezzo", MARKED_S, "confronta", move="L")
    m.rule("registro_finito", left_of_runs, "registro_finito", move="L")
    m.rule("registro_finito", "B", "registro_vuoto", move="L")
    m.rule("registro_vuoto", MARKED_R, "registro_vuoto", move="L")
    m.rule("registro_vuoto", REGISTER, "diverso", move="R")
    m.rule("registro_vuoto", "-", "uguale", move="R")
    m.rule("diverso", MARKED_R + REGISTER, "diverso", write=REGISTER, move="R")
    m.rule("diverso", "B", "diverso_pezzo", move="R")
    m.rule("uguale", MARKED_R, "uguale", write="-", move="R")
    m.rule("uguale", "B", "uguale_pezzo", move="R")
    for outcome in ("diverso_pezzo", "uguale_pezzo"):
        m.rule(outcome, left_of_runs, outcome, move="R")
        m.rule(outcome, MARKED_S, outcome, write="S", move="R")
        for a, twin in READ_TWIN.items():
            if outcome == "diverso_pezzo":
                m.rule(outcome, twin, search("big", DECODE[a], 4), write=a, move="L")
            else:
                m.rule(outcome, twin, "seguente_0", write=a, move="R")


def add_register_copy(m):
    """A next state beyond those kept in control: its run is copied into the
    register left of the B, one S at a time, and the T becomes g."""
    left_of_runs = "S" + PIECE_SYMBOLS
    m.rule("copia_inizio", "S", "copia_inizio", move="L")
    m.rule("copia_inizio", PIECE_SYMBOLS, "copia", move="R")
    m.rule("copia", MARKED_S, "copia", move="R")
    m.rule("copia", "S", "copia_al_registro", write=MARKED_S, move="L")
    m.rule("copia", PIECE_SYMBOLS, "copia_fatta", move="L")
    m.rule("copia_al_registro", MARKED_S + left_of_runs, "copia_al_registro", move="L")
    m.rule("copia_al_registro", "B", "allunga_registro", move="L")
    m.rule("allunga_registro", REGISTER, "allunga_registro", move="L")
    m.rule("allunga_registro", "-", "copia_torna", write=REGISTER, move="R")
    m.rule("copia_torna", REGISTER + "B" + left_of_runs, "copia_torna", move="R")
    m.rule("copia_torna", MARKED_S, "copia", move="R")
    m.rule("copia_fatta", MARKED_S, "copia_fatta", write="S", move="L")
    m.rule("copia_fatta", PIECE_SYMBOLS, "al_simbolo_scritto", move="R")
    m.rule("al_simbolo_scritto", "S", "al_simbolo_scritto", move="R")
    for b in PIECE_SYMBOLS:
        m.rule("al_simbolo_scritto", b, "porta_registro", write=READ_TWIN[b], move="R")
    m.rule("porta_registro", TAIL, "porta_registro", move="R")
    m.rule("porta_registro", "T", "al_pezzo", write=BIG, move="L")


def count(q, left):
    return f"conta_{q}_{left}"


def add_count(m, q):
    """Counts a state run leftwards against q; the read symbol is marked."""
    back = f"al_segno_{q}"
    for left in range(q + 1):
        c = count(q, left)
        if left:
            m.rule(c, "S", count(q, left - 1), move="L")
            m.rule(c, MOVE_CODES + "B", back, move="R")
        else:
            m.rule(c, "S", back, move="R")
            m.rule(c, MOVE_CODES + "B", "trovato", move="R")
    m.rule(back, "S", back, move="R")
    for a, twin in READ_TWIN.items():
        m.rule(back, twin, search(q, DECODE[a], 4), write=a, move="L")


def add_action(m):
    """From the matched piece: its next state to the T, then back for the
    written symbol and the move, which go to the head."""
    m.rule("trovato", "S", "trovato", move="R")
    for a, twin in READ_TWIN.items():
        m.rule("trovato", twin, "seguente_0", write=a, move="R")
    for n in range(MAX_STATE + 1):
        state = f"seguente_{n}"
        if n < MAX_STATE:
            m.rule(state, "S", f"seguente_{n + 1}", move="R")
        else:
            m.rule(state, "S", "copia_inizio", move="L")
        for b in PIECE_SYMBOLS:
            if n == 0:
                m.rule(state, b, f"halt_{b}", move="R")
            else:
                m.rule(state, b, f"porta_{n}", write=READ_TWIN[b], move="R")
    for n, twin in STATE_TWIN.items():
        carry = f"porta_{n}"
        m.rule(carry, TAIL, carry, move="R")
        m.rule(carry, "T", "al_pezzo", write=twin, move="L")
    m.rule("al_pezzo", TAIL, "al_pezzo", move="L")
    for b, twin in READ_TWIN.items():
        m.rule("al_pezzo", twin, f"mossa_{b}", write=b, move="R")
        for d in MOVE_CODES:
            m.rule(f"mossa_{b}", d, f"esegue_{b}_{d}", move="R")
            run = f"esegue_{b}_{d}"
            m.rule(run, union(TAIL, T_TWINS, P_SYMBOLS), run, move="R")
            m.rule(run, HEAD, "leggi", write=DECODE[b], move=MOVE_OF[d])
    for b in PIECE_SYMBOLS:
        halt = f"halt_{b}"
        m.rule(halt, TAIL, halt, move="R")
        m.rule(halt, "T", f"ultimo_{b}", move="R")
        m.rule(f"ultimo_{b}", P_SYMBOLS, f"ultimo_{b}", move="R")
        m.rule(f"ultimo_{b}", HEAD, "fine", write=DECODE[b])


def add_shift(m):
    """Shifts the encoding one cell left, from its T twin to its B."""
    carried = list(T_TWINS) + ["I"] + list("S" + PIECE_SYMBOLS) + ["B", REGISTER]
    m.name(*(f"sposta_{c}" for c in carried))  # numbered in this order
    for twin in T_TWINS:
        m.rule(f"sposta_{twin}", "I", "sposta_I", write=twin, move="L")
    for x in MOVE_CODES + "B":
        m.rule("sposta_I", x, f"sposta_{x}", write="I", move="L")
    for c in "S" + PIECE_SYMBOLS:
        for x in "S" + PIECE_SYMBOLS + "B":
            m.rule(f"sposta_{c}", x, f"sposta_{x}", write=c, move="L")
    m.rule("sposta_B", "-", "dopo_spostamento", write="B", move="R")
    m.rule("sposta_B", REGISTER, f"sposta_{REGISTER}", write="B", move="L")
    m.rule(f"sposta_{REGISTER}", REGISTER, f"sposta_{REGISTER}", write=REGISTER, move="L")
    m.rule(f"sposta_{REGISTER}", "-", "dopo_spostamento", write=REGISTER, move="R")
    m.rule("dopo_spostamento", ENCODING[:-1] + REGISTER, "dopo_spostamento", move="R")
    for q, twin in STATE_TWIN.items():
        m.rule("dopo_spostamento", twin, search(q, "-", 1), write="T", move="L")
    m.rule("dopo_spostamento", BIG, search("big", "-", 1), write="T", move="L")


def add_stops(m):
    """No piece for P's state and symbol: the head cell gets its symbol back."""
    for s in P_SYMBOLS:
        back = f"ripristina_{s}"
        m.rule(back, ENCODING + "-", back, move="R")
        m.rule(back, HEAD, STUCK, write=s)
    m.rule(STUCK, P_SYMBOLS, STUCK)
    for s in P_SYMBOLS:
        erase = f"cancella_{s}"
        m.rule(erase, REGISTER, erase, write="-", move="L")
        m.rule(erase, "-", f"ripristina_{s}", move="R")


def notes(m, steps, result):
    return [
        "Macchina universale per la codifica unaria (ConvertiP).",
        "Campi: Qinit=000 Qend=028 Blank=- (Default U)",
        f"Nastro={ADDER_ENCODING}{ADDER_INPUT}",
        f"Risultato={result} Transizioni={steps}",
        "Il nastro: la codifica di P, dalla B alla IT, seguita subito dal nastro",
        "di P; la testina sulla B (Load Type). P parte dallo stato 001 con la",
        "testina sulla prima cella dopo la IT, il suo Blank è -, si ferma in 000.",
        "Alla fine (stato 028) dopo la IT sta il nastro finale di P; la codifica",
        "resta com'era e le altre celle tornano -.",
        "Simboli di P: 0 1 - + X Y. Stati di P: da 001 a 999.",
        "Mosse R, L e, per restare ferma, N, - o H.",
        f"Durante il calcolo la T tiene lo stato di P (a-e per 1-{MAX_STATE}); oltre "
        f"{MAX_STATE} la T",
        "è g e lo stato è una fila di r a sinistra della B. La cella della",
        "testina di P è H; i simboli segnati nei pezzi sono z u n p x y e s.",
        "Se P non ha una riga per stato e simbolo: resta in "
        f"{m.numbers()[STUCK]:03d}, nastro intatto.",
        "Preparare P: niente note né riga del nastro, Invio dopo l'ultima riga,",
        "ConvertiP; qui sotto scrivere la codifica seguita dall'input di P.",
        "Invio alla fine della riga, Default U, Load Prog, Load Type, Start Prog.",
    ]


def write(run):
    """The machine's file and its facts; run(text, tape, qinit, qend, blank)
    runs a program file's text and gives its count of transitions and tape."""
    m = build()
    tape = ADDER_ENCODING + ADDER_INPUT
    steps, result = run(m.program_text(notes=[], tape_input=tape), tape, "000", "028", "-")
    facts = {
        "stuck_state": f"{m.numbers()[STUCK]:03d}",
        "most_states_in_control": MAX_STATE,
        "example_transitions": steps,
    }
    return m.program_text(notes=notes(m, steps, result), tape_input=tape), facts
