// The screen holds characters: UTF-8 lines, the cursor and sideways scroll
// on them, and the editor's own texts drawn the same under either font.
#include <gtest/gtest.h>

#include <string>

#include "platform/font_choice.h"
#include "platform/font_map.h"
#include "base/utf8.h"
#include "command/command_loop.h"
#include "command/prompt.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/editor_fixture.h"
#include "support/font_scope.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

FontMap latin_map()
{
    FontMap map{};
    std::string error;
    int argc = 2;
    char name[] = "ovrelwrite";
    char option[] = "--font=latin";
    char* argv[] = {name, option, nullptr};
    EXPECT_TRUE(choose_font_map(argc, argv, map, error)) << error;
    return map;
}

class UnicodeScreen : public EditorTest {
protected:
    void show_utf8(std::string_view text, int32_t offset)
    {
        current_buffer()->encoding = Encoding::Utf8;
        load_buffer(text);
        put_point(offset);
    }
    // Types keys into a prompt and leaves it waiting: the bottom row then.
    std::string prompt_after(std::string_view text)
    {
        std::string error;
        EXPECT_TRUE(keys.push(host, text, error)) << error;
        for (int i = 0; i < 20 && !host.starved(); ++i)
            command_loop_pass();
        EXPECT_TRUE(host.starved());
        host.clear_starved();
        return host.bottom_when_starved();
    }
    void put_point(int32_t offset)
    {
        Window* w = current_window();
        w->point_offset = offset;
        w->flags |= WFMOVE;
        ASSERT_EQ(update_display(true), TRUE);
    }
};

struct CursorCase {
    const char* name;
    std::string line;
    int32_t offset;
    int column;
};

class CursorColumn : public UnicodeScreen, public testing::WithParamInterface<CursorCase> {};

TEST_P(CursorColumn, CountsCellsNotBytes)
{
    show_utf8(GetParam().line, GetParam().offset);
    EXPECT_EQ(host.cursor().column, GetParam().column) << host.screen_text();
    EXPECT_EQ(host.cursor().row, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, CursorColumn,
    testing::Values(CursorCase{"after_ethiopic", "ሰላም ok", 9, 3},
                    CursorCase{"after_wide", "中文x", 6, 4},
                    CursorCase{"after_a_mark", "ሰ\u135Fለ", 6, 1},
                    CursorCase{"after_invalid_bytes", "a\xFF\xFE" "b", 3, 3},
                    CursorCase{"after_a_c1_control", "a\xC2\x85" "b", 3, 3},
                    CursorCase{"after_a_tab", "ሰ\tx", 4, 8}),
    [](const auto& i) { return std::string(i.param.name); });

// A long Ethiopic line scrolls sideways as its code-page twin does: the
// same first column, the same cursor cell.
TEST_F(UnicodeScreen, SidewaysScrollMatchesTheCodePage)
{
    std::string code_page(100, '\xF6');
    load_buffer(code_page);
    put_point(90);
    current_buffer()->flags &= ~BUFFER_CHANGED;
    const int32_t first = current_window()->first_column;
    const CellPosition cursor = host.cursor();
    ASSERT_GT(first, 0);

    std::string utf8;
    for (int i = 0; i < 100; ++i)
        utf8 += "ሰ";
    show_utf8(utf8, 270);
    EXPECT_EQ(current_window()->first_column, first);
    EXPECT_EQ(host.cursor().column, cursor.column);
    EXPECT_EQ(host.row_utf8(0).substr(0, 3), "ሰ") << host.screen_text();
}

// The row shows exactly the characters of the line.
TEST_F(UnicodeScreen, Utf8LineShowsItsCharacters)
{
    FontScope font(ethiopic_font_map());
    show_utf8("ሰላም selam ። ፩ 中文", 0);
    EXPECT_EQ(host.row_utf8(0), "ሰላም selam ። ፩ 中文");
}

TEST_F(UnicodeScreen, InvalidByteIsAnEscapeInItsOwnColours)
{
    show_utf8("a\xFF" "b", 0);
    EXPECT_EQ(host.row_utf8(0), "a\uFFFD" "b");
    EXPECT_EQ(host.attr(0, 0), 0x07);
    EXPECT_EQ(host.attr(0, 1), 0x70);
    EXPECT_EQ(host.attr(0, 2), 0x07);
}

struct FontCase {
    const char* name;
    bool latin;
};

class EitherFont : public UnicodeScreen, public testing::WithParamInterface<FontCase> {
protected:
    FontMap map() { return GetParam().latin ? latin_map() : ethiopic_font_map(); }
};

// Names and modes in Latin letters, the label in whole Amharic, with a
// code-page buffer drawn through the font.
TEST_P(EitherFont, ModeLineReadsTheSame)
{
    FontScope font(map());
    current_buffer()->file_name = "notes.txt";
    load_buffer("abc");
    current_buffer()->modes |= MODE_VIEW;
    current_window()->flags |= WFMODE;
    ASSERT_EQ(update_display(true), TRUE);
    const std::string mode = host.row_utf8(23);
    EXPECT_NE(mode.find("Ovrelwrite 3.10 (VIEW) == main == " + std::string(msg(Msg::FileLabel)) + "notes.txt"),
              std::string::npos)
        << mode;
    EXPECT_EQ(mode.find("utf-8"), std::string::npos) << "a code-page buffer keeps its mode line";
}

TEST_P(EitherFont, Utf8BufferShowsItsEncoding)
{
    FontScope font(map());
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer("abc");
    ASSERT_EQ(update_display(true), TRUE);
    EXPECT_NE(host.row_utf8(23).find("() utf-8 == main =="), std::string::npos) << host.row_utf8(23);
}

TEST_P(EitherFont, MessagesAreWholeAmharic)
{
    FontScope font(map());
    message_write(msg(Msg::Aborted));
    EXPECT_EQ(host.row_utf8(24), msg(Msg::Aborted));
    message_write("%s: %d", "notes.txt", 5);
    EXPECT_EQ(host.row_utf8(24), "notes.txt: 5");
}

TEST_P(EitherFont, YesNoIsLatin)
{
    FontScope font(map());
    host.push_bytes("n");
    EXPECT_EQ(ask_yes_no(msg(Msg::ChangedBuffersExist)), FALSE);
    EXPECT_EQ(host.row_utf8(24), std::string(msg(Msg::ChangedBuffersExist)) + " [y/n]?");
}

TEST_P(EitherFont, FileNameAnswerIsLatin)
{
    FontScope font(map());
    const std::string bottom = prompt_after("^X^Fnotes");
    EXPECT_NE(bottom.find("notes"), std::string::npos) << bottom;
}

INSTANTIATE_TEST_SUITE_P(Fonts, EitherFont, testing::Values(FontCase{"ethiopic", false}, FontCase{"latin", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A search pattern is bound for a code-page buffer: its letters are drawn
// as the buffer's are.
TEST_F(UnicodeScreen, SearchAnswerDrawnAsTheBufferReadsIt)
{
    FontScope font(ethiopic_font_map());
    load_buffer("x");
    const std::string bottom = prompt_after("^Ss");
    EXPECT_NE(bottom.find("ስ"), std::string::npos) << bottom;
}

} // namespace

namespace {

// $lastmesg keeps whole characters of a long Amharic message.
TEST_F(UnicodeScreen, LastMessageNeverEndsInHalfACharacter)
{
    for (const char* lead : {"", "a", "ab"}) {
        std::string text = lead;
        for (int i = 0; i < 60; ++i)
            text += "ሰ";
        message_write("%s", text.c_str());
        const std::string kept = last_message();
        EXPECT_TRUE(utf8_valid(reinterpret_cast<const unsigned char*>(kept.data()),
                               static_cast<int64_t>(kept.size())))
            << lead;
        EXPECT_GE(kept.size(), 125u);
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
    }
}

} // namespace

namespace {

// The last pattern in the next search prompt is code-page text: drawn as
// the buffer draws it, not as escapes.
TEST_F(UnicodeScreen, RememberedPatternDrawnAsTheBufferReadsIt)
{
    FontScope font(ethiopic_font_map());
    load_buffer("x\xF6y");
    type("^S\xF6^[");
    const std::string bottom = prompt_after("^S");
    EXPECT_NE(bottom.find("[ሰ]"), std::string::npos) << bottom;
}

} // namespace

namespace {

// The listings are UTF-8: the catalogue's Amharic titles read as Amharic,
// and a name of Ethiopic letters keeps the file column in its place.
TEST_F(UnicodeScreen, BufferListIsUtf8AndKeepsItsColumns)
{
    FontScope font(ethiopic_font_map());
    Buffer* named = buffer_find("ሰላም", true, 0);
    ASSERT_NE(named, nullptr);
    named->file_name = "notes.txt";
    type("^X^B");
    Buffer* list = buffer_find("[List]", false, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->encoding, Encoding::Utf8);
    const std::string screen = host.screen_text();
    EXPECT_NE(screen.find(msg(Msg::ListTitles)), std::string::npos) << screen;
    for (int r = 0; r < host.rows(); ++r) {
        const std::string row = host.row_utf8(r);
        if (row.find("ሰላም") == std::string::npos)
            continue;
        EXPECT_EQ(host.cell_at(r, 54).ch, U'n') << row;
        return;
    }
    ADD_FAILURE() << "no row names the buffer\n" << screen;
}

TEST_F(UnicodeScreen, BindingListReadsKeyNames)
{
    FontScope font(ethiopic_font_map());
    type("M-Xdescribe-bindings^M");
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
    // Key names in Latin letters under the Ethiopic font.
    EXPECT_NE(host.screen_text().find("add-mode                 ^XM|"), std::string::npos) << host.screen_text();
}

} // namespace

namespace {

struct NamePromptCase {
    const char* name;
    const char* keys;   // ask, then type the Latin answer "notes"
};

class NamePrompt : public UnicodeScreen, public testing::WithParamInterface<NamePromptCase> {};

// Names, paths and commands typed into a prompt are drawn in Latin letters
// under the Ethiopic font, though the buffer is code page.
TEST_P(NamePrompt, AnswerIsDrawnAsUtf8)
{
    FontScope font(ethiopic_font_map());
    load_buffer("x");
    const std::string bottom = prompt_after(std::string(GetParam().keys) + "notes");
    EXPECT_NE(bottom.find("notes"), std::string::npos) << bottom;
}

INSTANTIATE_TEST_SUITE_P(Prompts, NamePrompt,
                         testing::Values(NamePromptCase{"write_file", "^X^W"},
                                         NamePromptCase{"change_file_name", "^XN"},
                                         NamePromptCase{"shell_command", "^X!"},
                                         NamePromptCase{"add_mode", "^XM"}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
