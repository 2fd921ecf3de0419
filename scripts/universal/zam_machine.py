"""Writes a Zam program file from a readable description of a machine.

A machine is described by named states and rules; this module numbers the
states, writes one program line per state and symbol, puts the note lines
first and checks what the window would refuse or misread:

    m = Machine(start="inizio", halt="fine", start_number=0, halt_number=28)
    m.rule("inizio", "B", "cerca", move="R")         # write the symbol read
    m.rule("cerca", "01", "cerca", move="R")         # one line per symbol
    m.rule("cerca", "-", "fine", write="-")
    text = m.program_text(notes=["Campi: ..."], tape_input="B0...")

Moves are "R", "L" and "-" (no move). A rule's write of None writes back the
symbol read, so one rule covers many symbols.

The numbers a state may not take: the start's and the halt's own, 999 (the
note lines load as state 999 reading "#"), and any the caller reserves, such
as the state that the example's tape-input line reads as when "Load Prog"
loads it.
"""

# The fixed columns of a program line as slices of its text: the state in
# columns 1-3, the symbol read in 5, the next state in 7-9, the symbol
# written in 11 and the move in 13.
STATE_COLUMNS = slice(0, 3)
READ_COLUMN = slice(4, 5)
NEXT_STATE_COLUMNS = slice(6, 9)
WRITTEN_COLUMN = slice(10, 11)
MOVE_COLUMN = slice(12, 13)

NOTE_STATE = 999
NOTE_PREFIX = "999 # "
EDITOR_LIMIT = 32000  # characters the window's editor holds, line ends included
LINE_END = "\r\n"
MOVES = ("R", "L", "-")


class MachineError(Exception):
    pass


def line_fields(line):
    """The state, symbol read, next state, symbol written and move of a line."""
    return (line[STATE_COLUMNS], line[READ_COLUMN], line[NEXT_STATE_COLUMNS],
            line[WRITTEN_COLUMN], line[MOVE_COLUMN])


def program_file(lines):
    """The text of a file of program lines, each followed by a line end."""
    return "".join(line + LINE_END for line in lines)


class Machine:
    def __init__(self, start, halt, start_number, halt_number, reserved=()):
        self.start = start
        self.halt = halt
        self._fixed = {start: start_number, halt: halt_number}
        self._reserved = set(reserved) | {NOTE_STATE, start_number, halt_number}
        self._order = [start]  # states in the order they are first named
        self._rules = {}  # (state, symbol) -> (next, write, move)

    def fix_number(self, state, number):
        """Gives a state a number of its own choosing, kept out of the others'."""
        if number in self._reserved:
            raise MachineError(f"{state}: number {number} is taken")
        self._name(state)
        self._fixed[state] = number
        self._reserved.add(number)

    def name(self, *states):
        """Names states before their rules, so that they take their numbers in
        this order."""
        for state in states:
            self._name(state)

    def rule(self, state, symbols, next_state, write=None, move="-"):
        if move not in MOVES:
            raise MachineError(f"{state}: move {move!r} is not one of {MOVES}")
        if state == self.halt:
            raise MachineError(f"the halt state {state} has no rules")
        self._name(state)
        self._name(next_state)
        for symbol in symbols:
            self._check_symbol(symbol)
            if write is not None:
                self._check_symbol(write)
            key = (state, symbol)
            if key in self._rules:
                raise MachineError(f"{state} reading {symbol!r} has two rules")
            self._rules[key] = (next_state, symbol if write is None else write, move)

    def has_rule(self, state, symbol):
        return (state, symbol) in self._rules

    def numbers(self):
        """The number of every state: fixed ones as given, the others from 1 up
        in the order they were first named, skipping the reserved numbers."""
        numbers = dict(self._fixed)
        candidate = 1
        for state in self._order:
            if state in numbers:
                continue
            while candidate in self._reserved:
                candidate += 1
            if candidate >= NOTE_STATE:
                raise MachineError("more states than three digits can number")
            numbers[state] = candidate
            candidate += 1
        return numbers

    def state_count(self):
        return len(self._order)

    def line_count(self):
        return len(self._rules)

    def lines(self):
        """The program lines, by state number and then symbol code."""
        self._check_every_state_has_rules()
        numbers = self.numbers()
        rows = []
        for (state, symbol), (next_state, write, move) in self._rules.items():
            rows.append((numbers[state], symbol.encode("cp1252"),
                         f"{numbers[state]:03d} {symbol} {numbers[next_state]:03d} {write} {move}"))
        for (state, symbol) in self._rules:
            if numbers[state] in self._reserved - set(self._fixed.values()):
                raise MachineError(f"{state} took a reserved number")
        return [text for _, _, text in sorted(rows)]

    def program_text(self, notes, tape_input=None):
        """The whole file: note lines, program lines, the tape-input line, each
        followed by a line end; checked against the editor's limit."""
        lines = [NOTE_PREFIX + note for note in notes] + self.lines()
        if tape_input is not None:
            lines.append(tape_input)
        text = program_file(lines)
        if len(text) > EDITOR_LIMIT:
            raise MachineError(f"{len(text)} characters: more than the editor's {EDITOR_LIMIT}")
        for line in lines:
            if len(line) > 80:
                raise MachineError(f"a line of more than 80 characters: {line[:20]}...")
        return text

    def _check_every_state_has_rules(self):
        """A state named but given no rules would leave a run there with empty
        entries: a mistake of the description."""
        with_rules = {state for state, _ in self._rules}
        for state in self._order:
            if state != self.halt and state not in with_rules:
                raise MachineError(f"{state} is named but has no rules")

    def _name(self, state):
        if state not in self._order:
            self._order.append(state)

    @staticmethod
    def _check_symbol(symbol):
        if len(symbol) != 1 or symbol == " ":
            raise MachineError(f"symbol {symbol!r}: one character other than the blank")
        symbol.encode("cp1252")  # raises for a character the files cannot hold

