#pragma once

#include "machine/block_steps.h"
#include "machine/block_tape.h"
#include "machine/engine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zam {

// A run of a compiled program that gives what EngineRun gives, every count,
// state, cell, head and visited cell the same, and takes the long runs on
// the tape without ends a block of cells at a time.
//
// It begins as an EngineRun. On the tape without ends with a one-character
// blank, once a run has gone some way, it lays the tape out again as runs of
// equal blocks of 1 to 16 cells (BlockTape), tries several widths on a
// short stretch of the run, and goes on with the best where it beats the
// engine: what a block does from one of its ends is worked out once and
// remembered, and a head that leaves a block in the state it came in, on its
// far side, crosses all the equal blocks ahead at once. A crossing the
// step limit falls inside stops at the limit; steps the tape cell limit
// falls inside are taken one at a time up to the one that would pass it.
// The window's tape, a blank of several characters or none, and a tape
// that may hold code 255 (which keeps the symbol code read before) stay
// with the engine throughout.
class AcceleratedRun {
public:
    // How the run goes over to blocks; the defaults pick for themselves.
    struct Settings {
        int width = 0;                       // the block's cells; 0 tries several
        std::uint64_t engineSteps = 1 << 16; // taken by the engine before blocks are tried
        bool engineOnly = false;             // never blocks
    };

    AcceleratedRun(const CompiledProgram &program, std::string_view blank,
                   std::string_view tapeInput, std::int16_t symbolCode = 0,
                   TapeCells tapeCells = TapeCells::Window);
    AcceleratedRun(const AcceleratedRun &) = delete;
    AcceleratedRun &operator=(const AcceleratedRun &) = delete;
    AcceleratedRun(AcceleratedRun &&) noexcept;
    AcceleratedRun &operator=(AcceleratedRun &&) noexcept;
    ~AcceleratedRun();

    // Begins again on a fresh tape, as EngineRun::restart does.
    void restart(const CompiledProgram &program, std::string_view blank, std::string_view tapeInput,
                 std::int16_t symbolCode = 0, TapeCells tapeCells = TapeCells::Window);
    void setSettings(const Settings &settings) { settings_ = settings; }
    // A state, by its text, at which the run also stops, as at the final
    // one: at the first step that enters it (or before any, when it begins
    // there). Kept over restarts.
    void stopAt(std::string_view stateText);

    // As EngineRun's: set before the run begins, kept over restarts.
    void setTapeCellLimit(std::uint64_t cells);

    std::uint64_t run(std::uint64_t limit, const std::atomic<bool> *stop = nullptr);

    // Whether the run goes on blocks now.
    bool onBlocks() const { return blocks_ != nullptr; }
    // The block's width it chose; 0 while on the engine.
    int blockWidth() const;

    bool atFinal() const;
    bool atStop() const; // at the final state or one stopAt() named
    bool atTapeCellLimit() const;
    std::uint64_t transitions() const;
    const Text &stateText() const;
    std::int16_t symbolCode() const;
    TapeCells tapeCells() const { return engine_.tapeCells(); }
    const std::optional<EngineRun::LostCell> &lost() const { return engine_.lost(); }
    EngineRun::Visited visited() const;
    std::optional<unsigned char> cell(std::size_t p) const;
    std::string_view cells() const;
    std::size_t headIndex() const;
    std::int64_t headOffset() const;
    std::optional<std::pair<std::size_t, std::size_t>> touchedPositions() const;
    Text tape() const;

private:
    struct Blocks;
    struct Facts;

    Facts &facts();
    bool stopsAtText(const Text &text) const;
    // The engine's steps up to the limit, stopping where stopAt() says.
    void runOnEngine(std::uint64_t limit, const std::atomic<bool> *stop);
    // Lays the engine's tape out as blocks and goes over to them where it
    // pays; false when the engine goes on.
    bool tryBlocks(std::uint64_t limit, const std::atomic<bool> *stop);

    const CompiledProgram *program_;
    EngineRun engine_;
    Settings settings_;
    std::vector<Text> stopTexts_;
    std::unique_ptr<Facts> facts_;   // of program_
    std::unique_ptr<Blocks> blocks_; // the run on blocks, once it went over
    bool mayUseBlocks_ = false;      // what the tape and blank allow
    unsigned char blank_ = 0;
    std::int64_t inputSize_ = 0;
    std::uint64_t nextTry_ = 0; // the count at which blocks are tried next
};

} // namespace zam
