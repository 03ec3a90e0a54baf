// What a prompt shows while an answer is typed and erased is the answer it
// will give: Backspace and ^U take characters off the screen as well.
#include "support/editor_fixture.h"

#include <string>

#include "screen/terminal.h"
#include "text/buffer.h"

namespace {

struct EchoCase {
    const char* name;
    const char* prefix;     // the keys that ask
    const char* typed;      // the answer's keys, erasing ones among them
    const char* shown;      // the message line after the prompt's own text
};

std::ostream& operator<<(std::ostream& out, const EchoCase& c) { return out << c.name; }

// The first columns cells of a row (its Amharic one cell a character, in
// UTF-8), padded with blanks.
std::string first_cells(const std::string& row, int columns)
{
    std::string out;
    int cells = 0;
    for (std::size_t i = 0; i < row.size() && cells <= columns; ++i) {
        const bool starts = (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
        if (starts && cells++ == columns)
            break;
        out += row[i];
    }
    if (cells < columns)
        out.append(static_cast<std::size_t>(columns - cells), ' ');
    return out;
}

// The message line and the cursor at the moment the prompt waits for a key
// after the last typed one; the prompt is then aborted.
struct Snapshot {
    HostFake* host = nullptr;
    int (*keyboard)() = nullptr;
    bool taken = false;
    std::string row;
    int column = -1;
};
Snapshot g_snapshot;

int get_char_snapshot_at_end()
{
    Snapshot& s = g_snapshot;
    if (!s.taken && s.host->input_empty()) {
        s.taken = true;
        s.row = s.host->row_text(terminal().last_row);
        s.column = s.host->cursor().column;
        return 0x07;
    }
    return s.keyboard();
}

class PromptEcho : public EditorTest, public testing::WithParamInterface<EchoCase> {
protected:
    void TearDown() override
    {
        if (g_snapshot.keyboard)
            terminal().get_char = g_snapshot.keyboard;
        g_snapshot = Snapshot{};
        EditorTest::TearDown();
    }
    // Types the keys and returns what the prompt showed after the last one.
    const Snapshot& type_then_look(const std::string& keys)
    {
        g_snapshot = Snapshot{};
        g_snapshot.host = &host;
        g_snapshot.keyboard = terminal().get_char;
        terminal().get_char = get_char_snapshot_at_end;
        type(keys);
        terminal().get_char = g_snapshot.keyboard;
        EXPECT_TRUE(g_snapshot.taken);
        return g_snapshot;
    }
};

TEST_P(PromptEcho, ShowsWhatWillBeUsed)
{
    const EchoCase& c = GetParam();
    type("A-L");
    // The prompt alone, then the prompt with the answer typed.
    const Snapshot asked = type_then_look(c.prefix);
    const Snapshot& answered = type_then_look(std::string(c.prefix) + c.typed);
    // The prompt's text fills the columns before the cursor (its blanks are
    // trimmed off the row's end).
    std::string want = first_cells(asked.row, asked.column);
    want += c.shown;
    while (!want.empty() && want.back() == ' ')
        want.pop_back();
    EXPECT_EQ(answered.row, want);
    // No cell that a font would draw as a mark of its own.
    for (char ch : answered.row)
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << "a control byte drawn on the message line";
    EXPECT_EQ(answered.column, asked.column + static_cast<int>(std::string(c.shown).size()));
}

constexpr EchoCase kEchoCases[] = {
    {"find_file_backspace", "^X^F", "abc^H", "ab"},
    {"find_file_delete_all", "^X^F", "abc^H^H^H", ""},
    {"find_file_erase_line", "^X^F", "abc^Ude", "de"},
    {"command_name_backspace", "M-X", "abc^Hd", "abd"},
    {"buffer_name_backspace", "^XB", "xy^H", "x"},
    {"search_backspace", "^S", "abc^H", "ab"},
    {"search_control_character", "^S", "a^Q^A^H", "a"},
    {"search_line_break", "^S", "a^Q^M^Hb", "ab"},
    {"search_erase_line", "^S", "a^Q^Ab^U", ""},
};

INSTANTIATE_TEST_SUITE_P(Prompts, PromptEcho, testing::ValuesIn(kEchoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every prompt ends in ": ", so that the answer does not run into it.
class PromptEnd : public PromptEcho {};

TEST_P(PromptEnd, EndsInAColonAndABlank)
{
    type("A-L");
    const Snapshot asked = type_then_look(GetParam().prefix);
    std::string row = first_cells(asked.row, asked.column);
    ASSERT_GE(row.size(), 2u);
    EXPECT_EQ(row.substr(row.size() - 2), ": ") << row;
}

constexpr EchoCase kPromptEnds[] = {
    {"goto_line", "M-G", "", ""},
    {"find_file", "^X^F", "", ""},
    {"select_buffer", "^XB", "", ""},
    {"command_name", "M-X", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Prompts, PromptEnd, testing::ValuesIn(kPromptEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// An answered prompt leaves the message line: nothing written after it
// would otherwise take its place.
TEST_F(PromptEcho, AnsweredBufferPromptIsCleared)
{
    type("A-L^XBother^M");
    // The default answer, a typed one, a completed one.
    for (const char* keys : {"^XB^M", "^XBother^M", "^XBma "}) {
        type(keys);
        EXPECT_EQ(host.row_text(terminal().last_row), "") << keys;
    }
    EXPECT_STREQ(current_buffer()->name, "main");
}

} // namespace
