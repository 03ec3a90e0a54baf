// A UTF-8 file's byte order mark is kept outside the text: nothing typed or
// deleted at the top reaches it, and a save writes it back first.
#include <gtest/gtest.h>

#include <string>

#include "files/encoding_keys_fixture.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";

class ByteOrderMark : public EncodingKeys {
protected:
    // Opens a file of those bytes.
    void open(const std::string& bytes)
    {
        write_bytes("m.txt", bytes);
        type("^X^F./m.txt^M");
    }
    void save() { type("^X^S"); }
};

struct MarkEdit {
    const char* what;
    const char* keys;      // typed at the top of "ab\ncd"
    const char* text;      // the buffer's text afterwards
};

void PrintTo(const MarkEdit& row, std::ostream* out) { *out << row.what; }

class MarkEdits : public ByteOrderMark, public testing::WithParamInterface<MarkEdit> {};

TEST_P(MarkEdits, NeverReachTheMark)
{
    open(kMark + "ab\ncd\n");
    ASSERT_EQ(current_buffer()->encoding, Encoding::Utf8);
    EXPECT_EQ(buffer_text(), "ab\ncd");
    type(GetParam().keys);
    EXPECT_EQ(buffer_text(), GetParam().text);
    save();
    const std::string text = GetParam().text;
    // The buffer's text leaves out the final line end, which the save writes again; with no text
    // left, the file is the mark alone.
    EXPECT_EQ(read_bytes("m.txt"), kMark + (text.empty() ? "" : text + "\n"));
}

// In the fourth row the first ^K takes the line's text and the second its line end. The last row
// sets the mark at the top, goes to the end and kills the region.
const MarkEdit kMarkEdits[] = {
    {"typing at the top goes after it", "x", "xab\ncd"},
    {"delete at the top takes the first letter", "^D", "b\ncd"},
    {"backspace at the top does nothing", "^H", "ab\ncd"},
    {"killing the first line leaves it", "^K^K", "cd"},
    {"killing the whole text leaves it", "M-.M->^W", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, MarkEdits, testing::ValuesIn(kMarkEdits));

TEST_F(ByteOrderMark, FileReadAsTheCodePageKeepsItsBytesAsText)
{
    // Must be set before the file is opened, as the encoding is chosen on reading. The three bytes
    // are then ordinary text and are saved once, as text; the \r\n line end comes back too.
    g_editor.text.detect_encoding = false;
    open(kMark + "ab\r\n");
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    EXPECT_EQ(buffer_text(), kMark + "ab");
    type("^E x");
    save();
    EXPECT_EQ(read_bytes("m.txt"), kMark + "ab x\r\n");
}

TEST_F(ByteOrderMark, OnlyAtTheStartOfTheFile)
{
    // These bytes open the second line, not the file, so they stay in the text and the save puts
    // nothing before the x.
    open("ab\n" + kMark + "cd\n");
    EXPECT_EQ(buffer_text(), "ab\n" + kMark + "cd");
    type("x");
    save();
    EXPECT_EQ(read_bytes("m.txt"), "xab\n" + kMark + "cd\n");
}

TEST_F(ByteOrderMark, WriteFileWritesItAndConvertingToTheCodePageDropsIt)
{
    open(kMark + "\xE1\x88\xB0\n");   // ሰ
    type("^X^Wout.txt^M");
    EXPECT_EQ(read_bytes("out.txt"), kMark + "\xE1\x88\xB0\n");
    // After ^X^W the buffer belongs to out.txt, so the save below overwrites that file.
    type("M-Xconvert-encoding^Mcodepage^M");
    ASSERT_EQ(current_buffer()->encoding, Encoding::CodePage) << host.screen_text();
    save();
    EXPECT_EQ(read_bytes("out.txt"), utf8_to_code_page("\xE1\x88\xB0") + "\n");
}

TEST_F(ByteOrderMark, InsertedFilesMarkIsNotText)
{
    write_bytes("in.txt", kMark + "\xE1\x88\xB0\n");   // ሰ
    for (Encoding e : {Encoding::Utf8, Encoding::CodePage}) {
        current_buffer()->flags &= ~BUFFER_CHANGED;
        load_buffer("z");
        current_buffer()->encoding = e;
        type("^X^I./in.txt^M");
        // The inserted letter takes the receiving buffer's encoding: its three bytes in UTF-8, its
        // converted form in the code page.
        const std::string s = e == Encoding::Utf8 ? "\xE1\x88\xB0" : utf8_to_code_page("\xE1\x88\xB0");
        EXPECT_EQ(buffer_text(), s + "\nz") << encoding_name(e);
        EXPECT_FALSE(current_buffer()->byte_order_mark);
    }
}

TEST_F(ByteOrderMark, UndoOfTheReadGivesTheMarkBack)
{
    open(kMark + "ab\n");
    write_bytes("n.txt", "cd\n");
    type("^X^R./n.txt^M");
    // The newly read file has no mark, so the flag is cleared. One undo must restore it along with
    // the text, or the write below would lose the mark.
    EXPECT_FALSE(current_buffer()->byte_order_mark);
    type("^_");
    EXPECT_EQ(buffer_text(), "ab");
    EXPECT_TRUE(current_buffer()->byte_order_mark);
    type("^X^Wout.txt^M");
    EXPECT_EQ(read_bytes("out.txt"), kMark + "ab\n");
}

} // namespace
