#pragma once

// A Turing machine as another simulator's file describes it, before it is
// mapped into a Zam program: named states, symbols as UTF-8 texts of one
// character each (the empty text is the blank), and rules that may use the
// wildcards those simulators offer. The same record carries a Zam program
// out to those formats, with no wildcards.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zam::interchange {

enum class Move { Left, Right, Stay };

// The symbol a rule reads: one symbol, any symbol, or any but one.
struct Read {
    enum class Kind { Symbol, Any, AnyBut };
    Kind kind = Kind::Symbol;
    std::string symbol; // "" for the blank
};

struct Rule {
    std::string from;
    bool anyState = false; // the lines format's "*" as the current state
    Read read;
    std::optional<std::string> write; // nothing: the symbol read is left
    Move move = Move::Stay;
    std::optional<std::string> to; // nothing: the same state
    int line = 0;                  // 1-based line of the file
};

struct ForeignMachine {
    // Every state, in the order a Zam program numbers them, with the line
    // that first names it.
    std::vector<std::string> states;
    std::vector<int> stateLines;
    std::string start;
    std::set<std::string> halting; // a run that enters one stops there
    std::vector<Rule> rules;
    std::vector<std::string> input; // symbols of the tape input, if any
    bool hasInput = false;
    int inputLine = 0;
    // How the file writes the blank, when it names it (the YAML blank:).
    std::optional<std::string> blankSpelling;
    // What the file's rules out of a halting state mean to its simulator.
    std::string haltingWhy;

    // Adds a state not yet known; returns whether it was new.
    bool addState(const std::string &name, int line);
    bool hasState(const std::string &name) const;
    // Takes a state out of the list.
    void removeState(std::size_t index);

private:
    std::set<std::string> known_;
};

} // namespace zam::interchange
