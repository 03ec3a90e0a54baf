// A filter's output and an unmarked buffer are not the file's text: the
// journal keeps every change since the file was read, so that a kill after
// them recovers the text the buffer held, not the later changes over the
// file as it is on disk.

#include <gtest/gtest.h>

#include <string>

#include "files/recovery.h"
#include "files/recovery_fixture.h"
#include "support/shell_fixture.h"
#include "text/buffer.h"

namespace {

struct OffTheFileCase {
    const char* label;
    const char* file;
    const char* keys;     // each run, the journal brought up to date after it
    const char* more;
};

const OffTheFileCase kOffTheFile[] = {
    {"FilterThenTyping", "b\na\nc\n", "^X#sort^M", "x"},
    {"FilterAlone", "b\na\nc\n", "^X#sort^M", ""},
    {"FilterAfterTyping", "b\na\nc\n", "z^X#sort^M", "x"},
    {"FilterOfAnEmptyFile", "", "^X#echo out^M", "x"},
    {"UnmarkThenTyping", "one\n", "typed M-~", "more"},
    {"UnmarkAlone", "one\n", "typed M-~", ""},
    // Output that is read otherwise than the buffer (no byte order mark,
    // other line ends) leaves the buffer's form, and the journal, as they are.
    {"FilterOfAFileWithAByteOrderMark", "\xEF\xBB\xBF" "b\na\n", "^X#sort^M", "x"},
    {"FilterWritingOtherLineEnds", "b\r\na\r\n", "^X#tr -d '\\r' | sort^M", "x"},
};

class OffTheFile : public RecoveryOn<ShellEditorTest>,
                   public testing::WithParamInterface<OffTheFileCase> {};

TEST_P(OffTheFile, TheJournalHoldsEveryChangeSinceTheFile)
{
    const OffTheFileCase& c = GetParam();
    std::string f = dir.file("f.txt");
    write_bytes(f, c.file);
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type(c.keys);
    recovery_update();
    type(c.more);
    recovery_update();
    const std::string want = buffer_text();
    EXPECT_NE(want + "\n", c.file);
    const std::string journal = recovery_find(f);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(recovered(f, journal), want);
    EXPECT_EQ(read_bytes(f), c.file);
}

INSTANTIATE_TEST_SUITE_P(Commands, OffTheFile, testing::ValuesIn(kOffTheFile),
                         [](const auto& i) { return std::string(i.param.label); });

// Saved after unmarking, the text is the file's again: no journal is left.
TEST_F(Recovery, ASaveAfterUnmarkingEndsTheJournal)
{
    std::string f = dir.file("u.txt");
    write_bytes(f, "u\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed M-~");
    recovery_update();
    ASSERT_FALSE(recovery_find(f).empty());
    type("x^X^S");
    recovery_update();
    EXPECT_TRUE(recovery_find(f).empty());
}

} // namespace
