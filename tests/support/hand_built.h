#pragma once
// Editor records built by hand, for tests that work below the command loop,
// and a terminal table that does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/terminal.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

// A line record holding text (no line break), linked to itself.
Line* make_line(const std::string& text);
// A buffer record with a header line and the given lines; nothing else set.
// Owned by the caller: free it with free_buffer_records.
Buffer* make_buffer_records(const char* name, const std::vector<std::string>& lines);
// Frees the buffer record, its header and every line in it.
void free_buffer_records(Buffer* buffer);
// A buffer of the editor's own (made with flags when none has the name)
// with the lines added at its end, point at its first line; null when it
// or a line cannot be made.
Buffer* filled_buffer(const char* name, int flags, const std::vector<std::string>& lines);

// Line n of the buffer (0 is the first after the header).
Line* nth_line(const Buffer* buffer, int n);
// Index of a line in the buffer, -1 when it is not one of its lines.
int line_index(const Buffer* buffer, const Line* line);
// The buffer's lines as strings.
std::vector<std::string> buffer_lines(const Buffer* buffer);
// The buffer's text, lines joined by "\n"; empty without a buffer.
std::string buffer_text_of(const Buffer* buffer);

// A 25x80 screen that can grow to 50 rows, with the PC's side-scroll margin.
void set_pc_screen_size(Terminal& t);
// A 25x80 screen (up to 50 rows) whose operations do nothing and whose
// keys are all the abort key.
void install_quiet_terminal(Terminal& t);

// A fresh editor for every test; the terminal table is put back afterwards.
class EditorStateTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    Terminal saved_terminal_{};
};

// An EditorStateTest over the quiet terminal whose buffer "main" is shown
// in one window of all the text rows. Subclasses call open_main() in SetUp
// after whatever must come before the buffer.
class MainBufferTest : public EditorStateTest {
protected:
    void open_main();

    Line* nth(int n) const { return nth_line(main_, n); }
    void go(int line, int32_t offset) const;
    std::vector<std::string> lines() const { return buffer_lines(main_); }

    Buffer* main_ = nullptr;
};
