// convert-encoding and reread-with-encoding as typed: the questions they
// ask and what undo gives back.
#include <gtest/gtest.h>

#include <string>

#include "files/encoding_keys_fixture.h"

namespace {

// Files are named relative to the working directory, which the base fixture sets to the test's own
// temporary directory, so "a.txt" and "./a.txt" are the same file.
class EncodingCommands : public EncodingKeys {
protected:
    // The buffer as it stands: its encoding and its bytes.
    std::string shown() const
    {
        return std::string(encoding_name(current_buffer()->encoding)) + " " + buffer_text();
    }
    bool changed() const { return current_buffer()->flags & BUFFER_CHANGED; }
};

const std::string kSelam = "\xE1\x88\xB0\xE1\x88\x8B\xE1\x88\x9D";   // ሰላም
// Initialized in order of definition, so this must stay below kSelam.
const std::string kSelamCp = utf8_to_code_page(kSelam);

TEST_F(EncodingCommands, RereadOfAChangedBufferAsksOnce)
{
    write_bytes("a.txt", "mn nw\n");
    // Plain ASCII bytes show no encoding, so the default decides: the file opens as UTF-8 and the
    // reread as codepage is a real switch.
    g_editor.text.default_encoding = Encoding::Utf8;
    type("^X^F./a.txt^M");
    type("x");
    ASSERT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    // One yes: a second question would find no answer and be aborted.
    type("M-Xreread-with-encoding^Mcodepage^My");
    EXPECT_FALSE(host.starved()) << host.bottom_when_starved();
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    // The typed x is gone because the text comes from the file again.
    EXPECT_EQ(buffer_text(), "mn nw");
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
}

TEST_F(EncodingCommands, RereadAnsweredNoKeepsTheChanges)
{
    write_bytes("a.txt", "mn nw\n");
    g_editor.text.default_encoding = Encoding::Utf8;
    type("^X^F./a.txt^M");
    type("x");
    type("M-Xreread-with-encoding^Mcodepage^Mn");
    EXPECT_FALSE(host.starved()) << host.bottom_when_starved();
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
    EXPECT_EQ(buffer_text(), "xmn nw");
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    // A refused reread must leave the read settings alone too, or files opened later would be read
    // with the wrong encoding.
    EXPECT_TRUE(g_editor.text.detect_encoding);
    EXPECT_EQ(g_editor.text.default_encoding, Encoding::Utf8);
}

TEST_F(EncodingCommands, UndoOfConvertEncodingGivesTheEncodingBackToo)
{
    write_bytes("u.txt", kSelam + "\n");
    type("^X^F./u.txt^M");
    const std::string utf8 = "utf-8 " + kSelam;
    const std::string code_page = "codepage " + kSelamCp;
    // After the undo, a change keeps the undone conversion as a step of its
    // own: undoing on reaches every state again, each read as it was.
    const struct {
        const char* keys;
        std::string shown;
        bool changed;   // false: the text as read, read as it was
    } steps[] = {
        {"M-Xconvert-encoding^Mcodepage^M", code_page, true},
        {"^_", utf8, false},
        {"M-_", code_page, true},
        {"^_", utf8, false},
        {" ", "utf-8  " + kSelam, true},
        {"^_", utf8, false},
        {"^_", code_page, true},
        {"^_", utf8, false},
    };
    // Each step starts from the state the one before left, so the order of the table matters. The
    // blank typed after an undo lands in front of the text, hence two blanks in the expected
    // string: one from shown(), one typed. The next undo takes that blank out, the second returns
    // to the code page and the third to UTF-8.
    for (const auto& step : steps) {
        type(step.keys);
        EXPECT_EQ(shown(), step.shown) << step.keys;
        EXPECT_EQ(changed(), step.changed) << step.keys;
    }
    EXPECT_NE(host.screen_text().find(kSelam), std::string::npos) << host.screen_text();
}

// With no text to convert, the encoding is all that undo has to put back.
TEST_F(EncodingCommands, UndoOfConvertingAnEmptyBuffer)
{
    g_editor.text.default_encoding = Encoding::Utf8;
    type("^X^F./new.txt^M");
    type("M-Xconvert-encoding^Mcodepage^M");
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    type("^_");
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
}

// The two files differ in both encoding and line ends, CR LF against LF, so undo and redo must
// carry both along with the text.
TEST_F(EncodingCommands, UndoOfAReadOverTextGivesItsEncodingAndLineEndsBack)
{
    write_bytes("c.txt", kSelamCp + "\r\n");
    write_bytes("u.txt", kSelam + "\n");
    type("^X^F./c.txt^M");
    ASSERT_EQ(shown(), "codepage " + kSelamCp);
    type("^X^R./u.txt^M");
    ASSERT_EQ(shown(), "utf-8 " + kSelam);
    type("^_");
    EXPECT_EQ(shown(), "codepage " + kSelamCp);
    EXPECT_FALSE(current_buffer()->lf_line_ends);
    type("M-_");
    EXPECT_EQ(shown(), "utf-8 " + kSelam);
    EXPECT_TRUE(current_buffer()->lf_line_ends);
    EXPECT_FALSE(changed());
}

TEST_F(EncodingCommands, UndoOfARereadGivesTheEncodingBack)
{
    g_editor.text.default_encoding = Encoding::Utf8;
    write_bytes("a.txt", "mn nw\n");
    type("^X^F./a.txt^M");
    // The buffer is unchanged, so no answer is typed after the encoding name.
    type("M-Xreread-with-encoding^Mcodepage^M");
    ASSERT_EQ(current_buffer()->encoding, Encoding::CodePage);
    type("^_");
    // The ASCII text is the same in both encodings; only the name in front shows that the undo
    // worked.
    EXPECT_EQ(shown(), "utf-8 mn nw");
}

} // namespace
