// undo and redo through the whole editor: keys in, bytes, point and the
// changed flag out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "command/command_loop.h"
#include "command/keyboard_macro.h"
#include "editor_state.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/case_names.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "support/shell_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo.h"
#include "text/window.h"

namespace {

namespace fs = std::filesystem;

// A shell and a private TMP for filter-buffer.
class UndoTest : public ShellEditorTest {
protected:
    // The text as a saved file would start: no history, nothing changed.
    void start(const std::string& text, Pos at)
    {
        // Loading comes first, so that whatever history or changed flag it leaves is dropped
        // before the text is noted as the saved one. Point is set last, on the lines just loaded.
        load_buffer(text);
        Buffer* b = current_buffer();
        undo_forget(b);
        b->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        undo_note_saved(b);
        go(at);
    }

    void go(Pos at)
    {
        Window* w = current_window();
        w->point_line = nth_line(w->buffer, at.line);
        if (!w->point_line)
            w->point_line = w->buffer->header_line;
        w->point_offset = at.offset;
    }

    // Unlike go, this has no fallback to the header line, so the line must exist in the buffer.
    void set_mark(Pos at)
    {
        Window* w = current_window();
        w->mark_lines[0] = nth_line(w->buffer, at.line);
        w->mark_offsets[0] = at.offset;
    }

    bool changed() const { return (current_buffer()->flags & BUFFER_CHANGED) != 0; }
};

struct CommandCase {
    const char* name;
    const char* text;
    Pos point;
    Pos mark;         // line -1: no mark
    const char* keys;
    int steps;        // undo steps the keys make
    bool ends_there;  // the command leaves point after its change, as redo does
};

// Must stay above kCommands, which keeps a pointer from c_str(): within one file, objects are
// initialised in the order they are defined, and the string must outlive the table.
const std::string kLongParagraph =
    "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho\n"
    "sigma tau upsilon phi\nchi psi omega\n\nnext paragraph";

// A break typed with ^M is a step apart from the letters around it, so g^Mh^M makes four. A count
// does not multiply steps: ^U2^K^Y^Y is one kill and two yanks, three in all.
const CommandCase kCommands[] = {
    {"Typing", "abc\ndef", {0, 1}, {-1, 0}, "xyz", 1, true},
    {"TypingAtTheEnd", "abc", {1, 0}, {-1, 0}, "xy", 1, true},
    {"NewlinesAndTyping", "abc\ndef", {1, 1}, {-1, 0}, "g^Mh^M", 4, true},
    {"KillThenYankElsewhere", "one\ntwo\nthree", {0, 1}, {-1, 0}, "^K^N^Y", 2, true},
    {"KillWholeLinesAndYankTwice", "one\ntwo\nthree", {0, 0}, {-1, 0}, "^U2^K^Y^Y", 3, true},
    {"FillParagraph", kLongParagraph.c_str(), {1, 3}, {-1, 0}, "M-Q", 1, false},
    {"KillRegion", "one\ntwo\nthree", {0, 1}, {2, 2}, "^W", 1, true},
    {"ReplaceOverThreeLines", "cat dog\ndog cat\ncat cat dog", {0, 0}, {-1, 0},
     "M-Rcat^[tiger^[", 1, true},
    {"UpperCaseRegion", "one\ntwo\nthree", {0, 1}, {2, 3}, "^X^U", 1, false},
    {"FilterBufferSort", "pear\napple\nfig", {1, 2}, {-1, 0}, "^X#sort^M", 1, false},
    {"TransposeThenUpperWord", "ab cd", {0, 1}, {-1, 0}, "^TM-U", 2, true},
    {"DeleteBackOverLineBreaks", "ab\ncd\nef", {2, 1}, {-1, 0}, "^U5^H", 1, true},
    {"DeleteBlankLines", "a\n\n\n\nb", {2, 0}, {-1, 0}, "^X^O", 1, false},
    {"KillTwoLines", "one\ntwo", {0, 0}, {-1, 0}, "^U2^K", 1, true},
    // Whole lines leave and come back in one piece, at a line's start.
    {"KillWholeLinesYankThemAtALineStart", "one\ntwo\nthree\nfour", {1, 0}, {3, 0}, "^W^P^Y", 2, true},
};

class UndoCommandTest : public UndoTest, public testing::WithParamInterface<CommandCase> {};

// Each case goes back and forth over the same history: all steps undone by one counted command,
// all redone by another, then undone one by one with the second key. The step count is checked
// first, because the counts typed afterwards rely on it.
TEST_P(UndoCommandTest, UndoGivesBackBytesAndPointRedoTheChange)
{
    const CommandCase& c = GetParam();
    start(c.text, c.point);
    if (c.mark.line >= 0)
        set_mark(c.mark);
    const std::string before = buffer_text();
    type(c.keys);
    const std::string after = buffer_text();
    const Pos after_point = point();
    // A command that did nothing would pass the comparisons below without testing undo.
    ASSERT_NE(after, before) << "the command changed nothing";
    ASSERT_TRUE(changed());
    ASSERT_EQ(undo_steps_available(current_buffer()), c.steps);

    type("^U" + std::to_string(c.steps) + "^_");
    EXPECT_EQ(buffer_text(), before);
    EXPECT_EQ(point(), c.point);
    EXPECT_FALSE(changed()) << "back at the saved text";

    type("^U" + std::to_string(c.steps) + "M-_");
    EXPECT_EQ(buffer_text(), after);
    EXPECT_TRUE(changed());
    if (c.ends_there) {
        EXPECT_EQ(point(), after_point);
    }

    // One at a time, the other key.
    for (int i = 0; i < c.steps; ++i)
        type("^XU");
    EXPECT_EQ(buffer_text(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoCommandTest, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& i) { return i.param.name; });

// The history runs one, onex (saved), onexyyyy, since a bare ^U counts four. The changed flag must
// be off only at onex, and on at either side of it, whichever way that place is reached.
TEST_F(UndoTest, UndoAcrossASaveClearsAndSetsTheChangedFlag)
{
    const fs::path file = tmp / "saved.txt";
    start("one", {0, 3});
    current_buffer()->file_name = file.string();
    type("x");
    EXPECT_TRUE(changed());
    type("^X^S");
    ASSERT_FALSE(changed());
    type("^Uy");   // a second step: not typed as a plain key
    EXPECT_TRUE(changed());
    type("^_");
    EXPECT_EQ(buffer_text(), "onex");
    EXPECT_FALSE(changed()) << "the text is the saved one again";
    type("^_");
    EXPECT_EQ(buffer_text(), "one");
    EXPECT_TRUE(changed()) << "older than the save";
    type("M-_");
    EXPECT_FALSE(changed());
    type("M-_");
    EXPECT_EQ(buffer_text(), "onexyyyy");
    EXPECT_TRUE(changed());
    type("^_");
    // Leaving asks nothing: the text is what was saved.
    type("^X^C");
    EXPECT_TRUE(stop_requested());
}

// Twenty-five letters make a full step of twenty and one of five, so the first undo takes back
// uvwxy and the second the rest.
TEST_F(UndoTest, TypedCharactersGoInStepsOfTwenty)
{
    start("", {0, 0});
    type("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(undo_steps_available(current_buffer()), 2);
    type("^_");
    EXPECT_EQ(buffer_text(), "abcdefghijklmnopqrst");
    type("^_");
    EXPECT_EQ(buffer_text(), "");
}

// Milliseconds, moved forward by hand. It is a global because fake_clock takes no arguments and
// has nowhere else to read the time from.
int64_t g_fake_ms = 0;
int64_t fake_clock() { return g_fake_ms; }

// Both pauses are equally long; what differs is the last character typed before them. The first
// step therefore holds "abc " and the second "de".
TEST_F(UndoTest, APauseAfterAWordEndsTheStepAPauseInsideOneDoesNot)
{
    undo_set_clock(fake_clock);
    g_fake_ms = 0;
    start("", {0, 0});
    type("ab");
    g_fake_ms += 5000;   // inside a word: the run goes on
    type("c ");
    g_fake_ms += 5000;   // after a blank: a new step
    type("de");
    EXPECT_EQ(undo_steps_available(current_buffer()), 2);
    type("^_");
    EXPECT_EQ(buffer_text(), "abc ");
    // Takes the fake clock out again, so that later tests do not run on a time that stands still.
    undo_set_clock(nullptr);
}

// Typing after an undo adds to the history instead of cutting it: the steps become one, the undo
// of one, and two. Three undos walk back through them, giving empty, one and empty, and the fourth
// finds nothing.
TEST_F(UndoTest, ANewChangeAfterUndoKeepsTheOldBranchReachable)
{
    start("", {0, 0});
    type("one");
    type("^_");
    EXPECT_EQ(buffer_text(), "");
    type("two");
    EXPECT_EQ(redo_steps_available(current_buffer()), 0);
    type("M-_");
    EXPECT_STREQ(last_message(), msg(Msg::RedoNothing));
    type("^_");
    EXPECT_EQ(buffer_text(), "");
    // The undo of "one" was kept as a step: undoing it brings "one" back.
    type("^_");
    EXPECT_EQ(buffer_text(), "one");
    type("^_");
    EXPECT_EQ(buffer_text(), "");
    type("^_");
    EXPECT_STREQ(last_message(), msg(Msg::UndoNothing));
}

TEST_F(UndoTest, AKeyboardMacroReplayIsOneStep)
{
    start("", {0, 0});
    type("^X(ab^M^X)");
    // Recording the macro also types its keys into the buffer, so the steps from that are counted
    // first and the replay is measured against them.
    const int before = undo_steps_available(current_buffer());
    type("^U3^XE");
    const CommandState& s = g_editor.command;
    // ^XE sets the replay going, and the passes here carry it out. Reaching the end of the macro
    // is not enough to stop: a repeat count above 1 means another round is still due.
    while (keyboard_macro_playing() && (s.macro_position < s.macro_end || s.macro_repeat > 1))
        command_loop_pass();
    EXPECT_EQ(buffer_text(), "ab\nab\nab\nab\n");
    EXPECT_EQ(undo_steps_available(current_buffer()), before + 1);
    type("^_");
    EXPECT_EQ(buffer_text(), "ab\n");
}

// Three command lines make three steps, whether the string comes on the command line or from a
// prompt. One undo takes back 34, and a count of two then takes the line break and 12.
TEST_F(UndoTest, AMacroCommandLineIsOneStep)
{
    start("x", {0, 1});
    type("M-^Xinsert-string 12^M");
    type("M-^Xnewline^M");
    type("M-Xinsert-string^M34^[");
    EXPECT_EQ(buffer_text(), "x12\n34");
    type("^_");
    EXPECT_EQ(buffer_text(), "x12\n");
    type("^U2^_");
    EXPECT_EQ(buffer_text(), "x");
}

// Narrowing must neither record a step nor hide one. The refused undo leaves its step in the
// history, so the same key succeeds once the buffer is widened, and the text is then back at its
// saved state.
TEST_F(UndoTest, NarrowingAndWideningAreNoChanges)
{
    start("one\ntwo\nthree\nfour", {0, 0});
    type("x");                       // line 0, outside what will be in view
    go({2, 0});
    set_mark({1, 0});
    type("^X<");
    ASSERT_TRUE(current_buffer()->flags & BUFFER_NARROWED);
    type("y");                       // inside: "ytwo" or "ythree"
    const std::string narrowed = buffer_text();
    type("^_");
    EXPECT_NE(buffer_text(), narrowed);
    // The next step lies above the narrowed lines: refused, text kept.
    const std::string kept = buffer_text();
    type("^_");
    EXPECT_STREQ(last_message(), msg(Msg::UndoOutsideNarrowed));
    EXPECT_EQ(buffer_text(), kept);
    type("^X>");
    type("^_");
    EXPECT_EQ(buffer_text(), "one\ntwo\nthree\nfour");
    EXPECT_FALSE(changed());
}

// The view mode is set on the buffer directly, after a step has been made. The refusal must not
// use that step up: with the mode off again, the same key undoes it.
TEST_F(UndoTest, AViewBufferRecordsNothingAndRefusesUndo)
{
    start("text", {0, 0});
    type("x");
    current_buffer()->modes |= MODE_VIEW;
    type("^_");
    EXPECT_STREQ(last_message(), msg(Msg::ReadOnly));
    EXPECT_EQ(buffer_text(), "xtext");
    current_buffer()->modes &= ~MODE_VIEW;
    type("^_");
    EXPECT_EQ(buffer_text(), "text");
}

// Each ^U9x is one step of nine bytes, so the text left after undoing everything kept shows how
// many steps were dropped. With 10 kept, for example, (40 - 10) * 9 = 270 bytes would remain.
TEST_F(UndoTest, PastTheLimitTheOldestStepsGoWithOneMessage)
{
    start("", {0, 0});
    set_undo_limit(2000);
    for (int i = 0; i < 40; ++i)
        type("^U9x");
    EXPECT_LE(undo_bytes(current_buffer()), 2000);
    const int kept = undo_steps_available(current_buffer());
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 40);
    type("^U" + std::to_string(kept) + "^_");
    EXPECT_EQ(buffer_text().size(), static_cast<size_t>((40 - kept) * 9));
    // A step bigger than the whole limit cannot be undone, nor anything before it.
    type("^U3000y");
    EXPECT_EQ(undo_steps_available(current_buffer()), 0);
    EXPECT_EQ(buffer_text().size(), static_cast<size_t>((40 - kept) * 9 + 3000));
}

// Deletes of megabytes in one go, below and past the limit: within it the
// kill undoes; past it the history goes with the message and the text is
// killed all the same; a delete asked for more than the text holds is
// judged by what it removes.
struct BigDelete {
    // Free text with blanks, turned into a valid test name by case_name when the suite is
    // instantiated.
    const char* what;
    int64_t limit;
    int lines;          // lines of 999 bytes and a break
    int32_t deleted;    // characters asked for, from the top
    bool undoes;
};

// The limit goes back to its default after each test.
class UnderALimit : public UndoTest {
protected:
    void TearDown() override
    {
        set_undo_limit(UNDO_LIMIT_DEFAULT);
        UndoTest::TearDown();
    }
};

class BigDeletes : public UnderALimit, public testing::WithParamInterface<BigDelete> {};

TEST_P(BigDeletes, UndoOrTheTrimmingMessage)
{
    const BigDelete& c = GetParam();
    std::string text;
    for (int i = 0; i < c.lines; ++i)
        text += std::string(999, 'k') + "\n";
    start(text, {0, 0});
    const std::string before = buffer_text();
    set_undo_limit(c.limit);
    // Blanks the message line, so that a message from earlier cannot be mistaken for the trimming
    // one.
    message_write("%s", "");
    // line_delete is called directly and not through a key, so the test itself has to open the
    // command's undo step.
    undo_command_start(-1);
    // Asking for more than the text holds returns FALSE but still deletes everything there is,
    // which the empty text on the next line confirms.
    EXPECT_EQ(line_delete(c.deleted, true), c.deleted <= c.lines * 1000 ? TRUE : FALSE);
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(undo_steps_available(current_buffer()), c.undoes ? 1 : 0);
    EXPECT_EQ(std::string(last_message()) == msg(Msg::UndoTrimmed), !c.undoes);
    type("^_");
    EXPECT_EQ(buffer_text(), c.undoes ? before : "");
}

// The limit 1 << 20 is 1,048,576 bytes, so both 2,100,000 and 1,100,000 deleted bytes pass it. In
// the third case 5,242,880 are asked for, above the limit of 4,194,304, but only 1,050,000 are
// removed, so the step must be kept.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BigDeletes,
    testing::Values(BigDelete{"within the limit", UNDO_LIMIT_DEFAULT, 2100, 2100 * 1000, true},
                    BigDelete{"past the limit", 1 << 20, 2100, 2100 * 1000, false},
                    BigDelete{"more asked than the text holds within the limit", 4 << 20, 1050,
                              5 << 20, true},
                    BigDelete{"more asked than the text holds past the limit", 1 << 20, 1100,
                              5 << 20, false}),
    [](const testing::TestParamInfo<BigDelete>& info) { return case_name(info.param.what); });

// Yanks of megabytes, below and past the limit.
struct BigYank {
    const char* what;
    int64_t limit;
    int count;
    bool told;      // the trimming message shows
    bool undoes;
};

class BigYanks : public UnderALimit, public testing::WithParamInterface<BigYank> {};

// The kill fills the kill buffer and empties the text under the limit in force before the case's
// own is set. A yank that can be undone therefore leads back to an empty text, not to the lines
// killed.
TEST_P(BigYanks, UndoOrTheTrimmingMessage)
{
    const BigYank& c = GetParam();
    std::string text;
    for (int i = 0; i < 1100; ++i)
        text += std::string(999, 'y') + "\n";
    start(text, {0, 0});
    undo_command_start(-1);
    ASSERT_EQ(line_delete(1100 * 1000, true), TRUE);
    // Set after the kill and before the message line is blanked, so that only a message caused by
    // the yank is counted.
    set_undo_limit(c.limit);
    message_write("%s", "");
    undo_command_start(-1);
    ASSERT_EQ(yank(FALSE, c.count), TRUE);
    const std::string yanked = buffer_text();
    EXPECT_EQ(yanked.size(), static_cast<size_t>(1100 * 1000 * c.count));
    EXPECT_EQ(std::string(last_message()) == msg(Msg::UndoTrimmed), c.told);
    type("^_");
    EXPECT_EQ(buffer_text(), c.undoes ? "" : yanked);
}

// One yank is 1,100,000 bytes and 2 << 20 is 2,097,152. Two copies pass that limit by themselves
// and cannot be undone. One copy fits, but not together with the kill, so the message shows and
// the yank still undoes; this is why told and undoes are separate fields.
INSTANTIATE_TEST_SUITE_P(Sizes, BigYanks,
                         testing::Values(BigYank{"within", UNDO_LIMIT_DEFAULT, 2, false, true},
                                         BigYank{"past", 2 << 20, 2, true, false},
                                         // The kill before it goes to make room.
                                         BigYank{"once_within", 2 << 20, 1, true, true}),
                         [](const testing::TestParamInfo<BigYank>& info) {
                             return std::string(info.param.what);
                         });

// The message line is blanked before each round, so told counts the rounds that wrote the message
// anew and not one message that stayed on the screen.
TEST_F(UndoTest, TheTrimmingMessageComesOnce)
{
    start("", {0, 0});
    set_undo_limit(600);
    int told = 0;
    for (int i = 0; i < 30; ++i) {
        message_write("%s", "");
        type("^U9x");
        if (std::string(last_message()) == msg(Msg::UndoTrimmed))
            ++told;
    }
    EXPECT_EQ(told, 1);
}

// A limit of zero turns off the history but not the editing: the letters go in, and undo leaves
// them alone.
TEST_F(UndoTest, NoLimitKeepsNoHistory)
{
    start("", {0, 0});
    set_undo_limit(0);
    type("abc");
    EXPECT_EQ(undo_steps_available(current_buffer()), 0);
    type("^_");
    EXPECT_EQ(buffer_text(), "abc");
}

TEST_F(UndoTest, UndoRestoresUtf8AndCodePageBytesExactly)
{
    // Every byte value once, then UTF-8 Ethiopic: whatever the encoding,
    // undo is byte for byte.
    std::string all;
    // Zero is left out because the text is passed on as a C string, which would end there. The
    // carriage return is held back and added once after the other bytes.
    for (int c = 1; c < 256; ++c)
        if (c != '\r')
            all += static_cast<char>(c);
    for (Encoding e : {Encoding::CodePage, Encoding::Utf8}) {
        current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        start("", {0, 0});
        current_buffer()->encoding = e;
        ASSERT_EQ(line_insert_string((all + "\r\xe1\x88\xb0\xe1\x88\x8b\xe1\x88\x9d").c_str()), TRUE);
        // Drops the insertion from the history, so that the kill of two lines is the one step to
        // undo.
        undo_forget(current_buffer());
        const std::string before = buffer_text();
        go({0, 0});
        type("^U2^K");
        ASSERT_NE(buffer_text(), before);
        type("^_");
        EXPECT_EQ(buffer_text(), before);
    }
}

// Reading a file replaces the whole text, yet a single undo must bring the old text back. The CR
// LF line ends of the file become plain breaks in the buffer.
TEST_F(UndoTest, ReadFileIntoTheBufferCanBeUndone)
{
    const fs::path file = tmp / "other.txt";
    std::ofstream(file) << "from the file\r\nsecond\r\n";
    start("typed text", {0, 0});
    type("^X^R" + file.string() + "^M");
    EXPECT_EQ(buffer_text(), "from the file\nsecond");
    type("^_");
    EXPECT_EQ(buffer_text(), "typed text");
}

TEST_F(UndoTest, InsertFileCanBeUndone)
{
    const fs::path file = tmp / "part.txt";
    std::ofstream(file) << "inserted\r\n";
    start("a\nb", {1, 0});
    type("^X^I" + file.string() + "^M");
    EXPECT_EQ(buffer_text(), "a\ninserted\nb");
    type("^_");
    EXPECT_EQ(buffer_text(), "a\nb");
}

// The step recorded def, but the text now holds dXf at that place. Undo must notice the difference
// before touching anything, leave the text as it stands and drop the whole history.
TEST_F(UndoTest, AHistoryThatNoLongerFitsTheTextIsRefusedNotApplied)
{
    start("abc", {0, 3});
    type("def");
    // Changed behind the text store's back, as a fault would.
    nth_line(current_buffer(), 0)->text[4] = 'X';
    type("^_");
    EXPECT_STREQ(last_message(), msg(Msg::UndoMismatch));
    EXPECT_EQ(buffer_text(), "abcdXf");
    EXPECT_EQ(undo_steps_available(current_buffer()), 0);
}

// The records seen by an observer, replayed on a copy of the first text,
// give the buffer's text: each record is complete in itself.
std::vector<ChangeRecord> g_seen;
// Stores a copy, so the records can still be replayed after the commands that made them have
// finished.
void keep_record(Buffer*, const ChangeRecord& r, const UndoRecordPlace*) { g_seen.push_back(r); }

// Turns a ChangeText into plain text. The bytes are kept without line breaks, and breaks lists in
// rising order the byte offsets at which a break stands; equal offsets give empty lines. Bytes
// abcd with breaks 2 and 2 become ab, an empty line, and cd.
std::string flat(const ChangeText& t)
{
    std::string s;
    size_t k = 0;
    // Runs one past the last byte, so that a break standing at the very end is written too.
    for (size_t i = 0; i <= t.bytes.size(); ++i) {
        while (k < t.breaks.size() && static_cast<size_t>(t.breaks[k]) == i) {
            s += '\n';
            ++k;
        }
        if (i < t.bytes.size())
            s += t.bytes[i];
    }
    return s;
}

// Finds the record's line by counting breaks from the top, checks that the text there is what the
// record says was removed, and puts the inserted text in its place. The size of a ChangeText has
// to count each break as one character, as flat writes it.
void replay(std::string& text, const ChangeRecord& r)
{
    size_t at = 0;
    for (int64_t l = 0; l < r.line; ++l)
        at = text.find('\n', at) + 1;
    at += static_cast<size_t>(r.offset);
    ASSERT_EQ(text.substr(at, static_cast<size_t>(r.removed.size())), flat(r.removed));
    text.replace(at, static_cast<size_t>(r.removed.size()), flat(r.inserted));
}

TEST_F(UndoTest, EveryRecordPassesTheObserverOnceAndReplaysTheText)
{
    g_seen.clear();
    start("one two\nthree\nfour", {0, 0});
    // Set after start, so that the records of loading the text are not among those replayed.
    undo_set_observer(keep_record);
    type("ab^M^K^Y^Y");
    set_mark({0, 0});
    type("^X^U");
    type("M-Rt^[T^[");
    go({1, 0});
    type("^_");
    type("M-_");
    type("xyz");
    // Has to come before the observer is taken out, so that a record completed here, such as one
    // for the letters just typed, still reaches g_seen.
    undo_complete_records();
    undo_set_observer(nullptr);
    // The copy ends in a break the buffer text does not show, so that replay can also find the
    // place after the last line; the final comparison adds the same break.
    std::string text = "one two\nthree\nfour\n";
    for (const ChangeRecord& r : g_seen)
        replay(text, r);
    EXPECT_EQ(text, buffer_text() + "\n");
}

} // namespace

namespace {

// Replacements within one line, as a replace makes them: each case's
// lengths cross the ways records are packed (short copies of several sizes,
// more records than one run holds, records larger than a run).
struct SpliceCase {
    const char* name;
    int32_t line_length;
    int32_t every;        // a replacement starts every this many bytes
    int32_t removed;
    int32_t inserted;
};

class UndoSpliceTest : public UndoTest, public testing::WithParamInterface<SpliceCase> {};

TEST_P(UndoSpliceTest, UndoGivesBackTheExactLine)
{
    const SpliceCase& c = GetParam();
    std::string text;
    // Seven has no factor in common with 26, so all the letters come round before the pattern
    // repeats and bytes put back a few places off would show.
    for (int32_t i = 0; i < c.line_length; ++i)
        text += static_cast<char>('a' + (i * 7) % 26);
    // The line to change stands between two others, so damage beyond its ends would show as well.
    // Point is put on it because line_splice is not told which line to work on.
    start("first\n" + text + "\nlast\n", {1, 0});
    const std::string before = buffer_text();
    std::vector<LineSplice> splices;
    std::string texts;
    // A replacement is made only where its removed bytes fit in the line. ManyRunsOfRecords gives
    // 6000 / 4 = 1500 of them, and OneRecordLargerThanARun just the one at 0. When nothing is
    // removed, one more falls at the very end: offsets 0 to 400 by 20 make 21.
    for (int32_t at = 0; at + c.removed <= c.line_length; at += c.every) {
        // Offsets count in the line as it was before any replacement, and the new texts lie end to
        // end in one string. In ShortToShort the second entry is offset 20, 3 removed, text from
        // 3, 3 inserted.
        splices.push_back({at, c.removed, static_cast<int64_t>(texts.size()), c.inserted});
        // Digits, while the line has only letters, so a replacement can never equal what it
        // replaces.
        for (int32_t i = 0; i < c.inserted; ++i)
            texts += static_cast<char>('0' + (at + i) % 10);
    }
    ASSERT_FALSE(splices.empty());
    ASSERT_EQ(line_splice(splices.data(), splices.size(),
                          reinterpret_cast<const unsigned char*>(texts.data())),
              TRUE);
    ASSERT_NE(buffer_text(), before);
    // All the replacements of one call make up a single step, so one undo has to restore the line
    // in full.
    type("^_");
    EXPECT_EQ(buffer_text(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoSpliceTest,
    testing::Values(SpliceCase{"ShortToShort", 400, 20, 3, 3},
                    SpliceCase{"NothingToSeventeen", 400, 20, 0, 17},
                    SpliceCase{"NineteenToNothing", 400, 20, 19, 0},
                    SpliceCase{"OneToTwelve", 400, 20, 1, 12},
                    SpliceCase{"ManyRunsOfRecords", 6000, 4, 2, 5},
                    SpliceCase{"OneRecordLargerThanARun", 5000, 5000, 4000, 3000},
                    SpliceCase{"SeveralLargerThanARun", 9000, 3000, 2500, 2}),
    [](const testing::TestParamInfo<SpliceCase>& info) { return std::string(info.param.name); });

} // namespace
