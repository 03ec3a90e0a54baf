#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/host_fake.h"
#include "support/key_notation.h"

// A position in the current buffer: line index from the top, byte offset.
// The end of the buffer is {line count, 0}.
struct Pos {
    int32_t line;
    int32_t offset;
    bool operator==(const Pos&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pos& p);

// A fresh editor on a 25x80 fake PC for every test.
class EditorTest : public testing::Test {
protected:
    HostFake host{25, 80};
    KeyTyper keys;

    void SetUp() override;
    void TearDown() override;

    // Replaces the current buffer's text ("\n" between lines); point at the top.
    void load_buffer(std::string_view text);
    // Types keys in the editor's notation and runs the command loop until
    // they are used up, then updates the screen.
    void type(std::string_view keys);
    // Queues keys that follow a keyboard macro just started, then runs the
    // command loop while it plays and until those keys are used up too (the
    // play's end reads on from the keyboard).
    void play_then_type(std::string_view after);
    // Types raw PC keyboard bytes (0 then a scan code for an extended key).
    void type_bytes(std::string_view bytes);
    // Where the next mouse event of type() happens.
    void mouse_at(int row, int column) { keys.mouse_at(row, column); }
    Pos point() const;
    std::string buffer_text() const;

private:
    void run_input();
};

// The same with Ethiopic input switched off first (A-L), so that typed
// names, commands and text stay as typed.
class LatinEditorTest : public EditorTest {
protected:
    void SetUp() override;
};

// Compares screen rows from first on with expected text, one row per line;
// a '|' ends a row (after trailing blanks are trimmed), leading indentation
// common to the lines is ignored. On failure prints the whole screen.
testing::AssertionResult rows_match(const HostFake& host, int first, std::string_view expected,
                                    const FontMap* map = nullptr);
#define EXPECT_ROWS(host, first, expected) EXPECT_TRUE(rows_match((host), (first), (expected)))
