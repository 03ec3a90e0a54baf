// Typing through m17n's am-sera, checked against m17n itself: the keys
// typed into the editor give exactly what minput_filter and minput_lookup
// give for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "command/input_method_typing.h"
#include "command/command_loop.h"
#include "editor_state.h"
#include "input_method/input_method.h"
#include "input_method/m17n_library.h"
#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "macro/variables.h"
#include "platform/font_map.h"
#include "platform/screen_cell.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

#if OVREL_HAVE_M17N
// What m17n's am-sera makes of keys, driven directly: each key filtered,
// then looked up; a key it does not handle goes in as typed after what it
// committed.
std::u32string m17n_typed(const std::string& keys)
{
    const M17nLibrary* m = m17n_library();
    MInputMethod* im = m->open_im(m->symbol("am"), m->symbol("sera"), nullptr);
    MInputContext* ic = im ? m->create_ic(im, nullptr) : nullptr;
    std::u32string out;
    if (!ic)
        return U"(no am-sera)";
    for (char k : keys) {
        const MSymbol key = m->symbol(std::string(1, k).c_str());
        if (m->filter(ic, key, nullptr))
            continue;
        MText* produced = m->text_new();
        const bool unhandled = m->lookup(ic, key, nullptr, produced) != 0;
        for (int i = 0; i < m->text_length(produced); ++i)
            out += static_cast<char32_t>(m->text_char(produced, i));
        m->unref(produced);
        if (unhandled)
            out += static_cast<char32_t>(k);
    }
    m->destroy_ic(ic);
    m->close_im(im);
    return out;
}
#endif

// Every row's consonant (SERA), "" for the vowel row and "`" for ዐ's.
const char* const kConsonants[] = {
    "h", "l", "H", "m", "`s", "r", "s", "x", "q", "Q", "b", "v", "t", "c", "`h", "n", "N", "",
    "k", "K", "w", "`", "z", "Z", "y", "d", "j", "g", "T", "C", "P", "S", "`S", "f", "p",
};
// The seven orders: first .. seventh (the sixth is the consonant alone).
const char* const kOrders[] = {"e", "u", "i", "a", "E", "", "o"};
// The rows with a whole labialised series.
const char* const kLabialRows[] = {"q", "Q", "`h", "k", "K", "g"};
const char* const kLabialOrders[] = {"We", "Wu", "Wi", "Wa", "WE", "W'"};
const char* const kOthers[] = {
    // Numerals ፩ .. ፼.
    "`1", "`2", "`3", "`4", "`5", "`6", "`7", "`8", "`9", "`10", "`20", "`30", "`40", "`50",
    "`60", "`70", "`80", "`90", "`100", "`1000", "`10000",
    // Punctuation.
    ":", "::", ":::", ".", "...", ",", ",,", ";", ";;", "-:", ":-", "**", ":|:", "??", "`?", "''",
    // Words.
    "selam ityoP'ya", "bet", "lij", "`amarNa",
};

[[maybe_unused]] std::vector<std::string> sequences()
{
    std::vector<std::string> all;
    for (const char* c : kConsonants)
        for (const char* v : kOrders)
            if (*c || *v)
                all.push_back(std::string(c) + v);
    for (const char* c : kConsonants)
        if (*c && *c != '`' && *c != 'y' && *c != 'w')
            all.push_back(std::string(c) + "Wa");
    for (const char* c : kLabialRows)
        for (const char* v : kLabialOrders)
            all.push_back(std::string(c) + v);
    for (const char* o : kOthers)
        all.emplace_back(o);
    return all;
}

class AmSera : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (input_method_names().empty() || choose_input_method("am-sera") != TRUE)
            GTEST_SKIP() << "libm17n or m17n-db is not installed";
        message_erase();
    }

    void fresh(Encoding encoding = Encoding::Utf8)
    {
        current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        load_buffer("");
        current_buffer()->encoding = encoding;
        input_method_drop();
        // The first screen is drawn, as before any key a user types.
        (void)update_display(true);
    }

    bool underlined(int row, int column) const
    {
        return (host.style(row, column) & STYLE_UNDERLINE) != 0;
    }
};

TEST_F(AmSera, EverySequenceGivesWhatM17nGives)
{
#if OVREL_HAVE_M17N
    for (const std::string& keys : sequences()) {
        fresh();
        type(keys + " ");
        const std::string want = utf8_of(m17n_typed(keys + " "));
        EXPECT_EQ(buffer_text(), want) << "keys: " << keys;
        EXPECT_FALSE(input_method_composing()) << keys;
    }
#endif
}

// A few as a typist knows them, so that the table above cannot agree with
// m17n on a wrong reading of it.
TEST_F(AmSera, KnownLetters)
{
    const struct {
        const char* keys;
        const char* text;
    } known[] = {
        {"be ", "በ "},   {"bu ", "ቡ "},   {"b ", "ብ "},   {"qWa ", "ቋ "},   {"`10000 ", "፼ "},
        {":: ", "። "},   {"`1 ", "፩ "},   {"selam ityoP'ya ", "ሰላም ኢትዮጵያ "},
    };
    for (const auto& k : known) {
        fresh();
        type(k.keys);
        EXPECT_EQ(buffer_text(), k.text) << k.keys;
    }
}

TEST_F(AmSera, PreeditIsShownUnderlinedAtPointAndCommittedByACommandKey)
{
    fresh();
    type("sel");
    // ሰ is committed; ል is composed: drawn at point, underlined, not in the buffer.
    EXPECT_EQ(buffer_text(), "ሰ");
    EXPECT_EQ(host.row_utf8(0).substr(0, 6), "ሰል");
    EXPECT_FALSE(underlined(0, 0));
    EXPECT_TRUE(underlined(0, 1));
    EXPECT_EQ(host.cursor().column, 2);   // after the preedit, as m17n's cursor is
    EXPECT_EQ(input_method_label(), std::string("am-sera"));
    type("^B");
    EXPECT_EQ(buffer_text(), "ሰል");
    EXPECT_EQ(point(), (Pos{0, 3}));
    EXPECT_FALSE(underlined(0, 1));
    EXPECT_FALSE(input_method_composing());
}

// With a mouse driver present (two buttons).
class AmSeraMouse : public AmSera {
protected:
    void SetUp() override
    {
        host.set_mouse(true, 0xFFFF, 2);
        AmSera::SetUp();
    }
};

TEST_F(AmSeraMouse, AClickCommitsThePreeditWhereItWasComposed)
{
    load_buffer("x\ny");
    current_buffer()->encoding = Encoding::Utf8;
    (void)update_display(true);
    type("b");
    mouse_at(1, 1);
    type("MSa");
    type("MSb");
    EXPECT_EQ(buffer_text(), "ብx\ny");
    EXPECT_EQ(point(), (Pos{1, 1}));
    EXPECT_FALSE(input_method_composing());
}

// Undo takes back committed letters as it takes back the letters of the
// editor's own scheme: a letter a step, never the kill before them.
TEST_F(AmSera, UndoTakesBackWhatWasCommittedAsTypedLetters)
{
    load_buffer("x");
    current_buffer()->encoding = Encoding::Utf8;
    type("^K");
    type("selam ");
    std::vector<std::string> seen{buffer_text()};
    for (int i = 0; i < 4; ++i) {
        type("^_");
        seen.push_back(buffer_text());
    }
    const std::vector<std::string> want{"ሰላም ", "ሰላም", "ሰላ", "ሰ", ""};
    EXPECT_EQ(seen, want);
    type("^_");
    EXPECT_EQ(buffer_text(), "x");
}

TEST_F(AmSera, AReadOnlyBufferComposesNothing)
{
    fresh();
    current_buffer()->modes |= MODE_VIEW;
    const int beeps = host.beeps();
    type("b");
    EXPECT_FALSE(input_method_composing());
    EXPECT_GT(host.beeps(), beeps);
    EXPECT_EQ(buffer_text(), "");
}

TEST_F(AmSera, APasteCommitsThePreeditFirst)
{
    fresh();
    type("b");
    host.push_paste("e");
    type("");
    EXPECT_EQ(buffer_text(), "ብe");
    EXPECT_FALSE(input_method_composing());
}

TEST_F(AmSera, OverwriteModeTypesOverTheText)
{
    load_buffer("abc");
    current_buffer()->encoding = Encoding::Utf8;
    current_buffer()->modes |= MODE_OVER;
    type("be ");
    EXPECT_EQ(buffer_text(), "በ c");
}

TEST_F(AmSera, AbortDropsThePreedit)
{
    fresh();
    type("sel^G");
    EXPECT_EQ(buffer_text(), "ሰ");
    EXPECT_EQ(host.row_utf8(0).substr(0, 3), "ሰ");
    EXPECT_FALSE(underlined(0, 1));
    EXPECT_EQ(host.beeps(), 0);
    type("a ");
    EXPECT_EQ(buffer_text(), "ሰአ ");
}

TEST_F(AmSera, LatinKeyTypesAsTypedAndAlt_ABringsTheMethodBack)
{
    fresh();
    type("seA-Lbe A-Abe ");
    EXPECT_EQ(buffer_text(), "ሰbe በ ");
}

TEST_F(AmSera, CodePageBufferTakesLettersItHoldsAndRefusesOthers)
{
#if OVREL_HAVE_M17N
    // A letter of the table the code page lacks, and one it holds.
    std::string lacking;
    char32_t lacking_letter = 0;
    for (const std::string& keys : sequences()) {
        for (char32_t c : m17n_typed(keys + " "))
            if (c >= 0x80 && code_page_byte(ethiopic_font_map(), c) < 0) {
                lacking = keys;
                lacking_letter = c;
                break;
            }
        if (!lacking.empty())
            break;
    }
    ASSERT_FALSE(lacking.empty());
    fresh(Encoding::CodePage);
    type("be ");
    std::string held(1, static_cast<char>(code_page_byte(ethiopic_font_map(), U'በ')));
    EXPECT_EQ(buffer_text(), held + " ");
    const int beeps = host.beeps();
    fresh(Encoding::CodePage);
    type(lacking + "^F");
    EXPECT_GT(host.beeps(), beeps);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(lacking_letter));
    EXPECT_NE(std::string(last_message()).find(name), std::string::npos) << last_message();
    EXPECT_EQ(buffer_text().find_first_not_of(" "), std::string::npos) << lacking;
    EXPECT_FALSE(input_method_composing());
#endif
}

TEST_F(AmSera, KeyboardMacroRecordsWhatWasCommitted)
{
    fresh();
    type("^X(selam^X)");
    EXPECT_EQ(buffer_text(), "ሰላም");
    // Played with Latin input, the macro still types the letters; played
    // with the method, they are not typed through it again.
    type("A-L^XE");
    play_then_type("x");
    EXPECT_EQ(buffer_text(), "ሰላምሰላምx");
    type("A-A^XE");
    play_then_type("^F");
    EXPECT_EQ(buffer_text(), "ሰላምሰላምxሰላም");
}

TEST_F(AmSera, TextPromptsTypeThroughTheMethod)
{
    fresh();
    type("M-xinsert-string^Mselam ityoP'ya::^[");
    EXPECT_EQ(buffer_text(), "ሰላም ኢትዮጵያ።");
    type("^A^Sityo^[");
    EXPECT_EQ(point(), (Pos{0, static_cast<int32_t>(std::string("ሰላም ኢትዮ").size())}));
    // Incremental search: each letter found as it is composed.
    type("^A^XSityoP^[");
    EXPECT_EQ(point(), (Pos{0, static_cast<int32_t>(std::string("ሰላም ኢትዮጵ").size())}));
    type("^A^XSlam^[");
    EXPECT_EQ(point(), (Pos{0, static_cast<int32_t>(std::string("ሰላም").size())}));
    // Replace: pattern and replacement both typed through the method.
    type("^AM-Rselam^[bet^[");
    EXPECT_EQ(buffer_text(), "በት ኢትዮጵያ።");
}

TEST_F(AmSera, CodePagePromptRefusesALetterItLacks)
{
    fresh(Encoding::CodePage);
    const int beeps = host.beeps();
    // ፼ has no code-page byte; በ has.
    type("M-xinsert-string^Mbe`10000^[");
    EXPECT_GT(host.beeps(), beeps);
    EXPECT_NE(std::string(last_message()).find("U+137C"), std::string::npos) << last_message() << "/" << buffer_text();
    std::string held(1, static_cast<char>(code_page_byte(ethiopic_font_map(), U'በ')));
    EXPECT_EQ(buffer_text(), held);
}

TEST_F(AmSera, SetInputMethodCompletesInstalledNames)
{
    ASSERT_EQ(choose_input_method(""), TRUE);
    EXPECT_STREQ(read_environment_variable("inputmethod"), "");
    type("A-Lbe");
    fresh();
    type("A-AM-xset-input-method^Mam-ser ");
    EXPECT_STREQ(read_environment_variable("inputmethod"), "am-sera");
    type("be ");
    EXPECT_EQ(buffer_text(), "በ ");
    // As a start-up file sets it; a long % name is still cut where it was.
    ASSERT_EQ(execute_command_text("set $inputmethod \"\""), TRUE);
    EXPECT_STREQ(input_method_label(), "");
    ASSERT_EQ(execute_command_text("set $inputmethod am-sera"), TRUE) << last_message();
    EXPECT_STREQ(input_method_label(), "am-sera");
    ASSERT_EQ(execute_command_text("set %abcdefghijkl 5"), TRUE);
    EXPECT_STREQ(read_user_variable("abcdefghi"), "5");
}

TEST_F(AmSera, UnknownMethodOrMissingDatabaseSaysWhyAndKeepsTheChoice)
{
    EXPECT_EQ(choose_input_method("xx-nosuch"), FALSE);
    EXPECT_NE(std::string(last_message()).find("xx-nosuch"), std::string::npos);
    EXPECT_STREQ(input_method_label(), "am-sera");
    ASSERT_EQ(choose_input_method(""), TRUE);
    ASSERT_EQ(setenv("OVRELWRITE_M17N_DB", "/nonexistent-m17n-db", 1), 0);
    EXPECT_EQ(choose_input_method("am-sera"), FALSE);
    unsetenv("OVRELWRITE_M17N_DB");
    EXPECT_NE(std::string(last_message()).find("m17n-db"), std::string::npos) << last_message();
    EXPECT_STREQ(input_method_label(), "");
    // The editor's own scheme types on.
    fresh();
    type("e ");
    EXPECT_EQ(buffer_text(), "ጭ ");
}

} // namespace

namespace {

// A method that offers candidates (zh-py): they show on the message line,
// the chosen one bracketed.
TEST_F(AmSera, CandidatesShowOnTheMessageLine)
{
    if (choose_input_method("zh-py") != TRUE)
        GTEST_SKIP() << "zh-py is not installed";
    fresh();
    type("a");
    EXPECT_TRUE(input_method_composing());
    EXPECT_FALSE(input_method_candidates().empty());
    const std::string line = host.row_utf8(24);
    EXPECT_NE(line.find("[啊]"), std::string::npos) << line;
    EXPECT_NE(line.find("阿"), std::string::npos) << line;
    type("^F");
    EXPECT_EQ(buffer_text(), "啊");
}

} // namespace

namespace {

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The README's SERA rows say what the keys type through the installed
// am-sera (scripts/make-table --write makes them).
TEST_F(AmSera, ReadmeTableIsWhatTheKeysType)
{
    const std::string readme = read_text(std::string(OVREL_TEST_SOURCE_DIR) + "/../README.md");
    const size_t start = readme.find("<!-- generated SERA table: scripts/make-table -->");
    const size_t end = readme.find("<!-- end of the SERA table -->");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::istringstream rows(readme.substr(start, end - start));
    const char* const orders[] = {"e", "u", "i", "a", "E", "", "o", "Wa"};
    int checked = 0;
    for (std::string line; std::getline(rows, line);) {
        // "| b | በ | ቡ | ... |": the row's keys, then a cell per order.
        std::vector<std::string> cells;
        for (size_t at = 1; at < line.size();) {
            const size_t bar = line.find(" |", at);
            if (bar == std::string::npos)
                break;
            cells.push_back(line.substr(at + 1, bar - at - 1));
            at = bar + 2;
        }
        if (cells.size() != 9 || cells[0] == "keys" || cells[0].find("---") != std::string::npos ||
            cells[1].size() < 3)
            continue;
        // The keys are spaced, a backtick written as &#96;.
        std::string base;
        for (size_t i = 0; i < cells[0].size(); ++i) {
            if (cells[0].compare(i, 5, "&#96;") == 0) {
                base += '`';
                i += 4;
            } else if (cells[0][i] != ' ') {
                base += cells[0][i];
            }
        }
        for (size_t o = 0; o < 8; ++o) {
            if (cells[o + 1].empty())
                continue;
            EXPECT_EQ(utf8_of(input_method_type(base + orders[o])), cells[o + 1]) << base + orders[o];
            ++checked;
        }
    }
    EXPECT_GT(checked, 200) << "run scripts/make-table --write";
}

} // namespace

namespace {

#if !OVREL_HAVE_M17N
// Built without libm17n's headers: choosing a method says why it cannot,
// and the editor's own scheme types on.
class NoM17n : public EditorTest {};

TEST_F(NoM17n, ChoosingAMethodSaysWhyItCannot)
{
    EXPECT_EQ(choose_input_method("am-sera"), FALSE);
    EXPECT_NE(std::string(last_message()).find("libm17n"), std::string::npos) << last_message();
    EXPECT_STREQ(input_method_label(), "");
    EXPECT_TRUE(input_method_names().empty());
    current_buffer()->encoding = Encoding::Utf8;
    type("e ");
    EXPECT_EQ(buffer_text(), "ጭ ");
}
#endif

} // namespace
