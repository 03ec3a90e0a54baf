// Any name a file may have gets a journal that recovers: long names (cut as
// the emergency save cuts them), names holding line breaks or backslashes
// (escaped in the header); and messages show such a name on one line.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

#include "files/file_commands.h"
#include "files/recovery.h"
#include "files/recovery_fixture.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"

namespace {

std::string repeated(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

std::string base_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

struct NameCase {
    const char* label;
    std::string name;
    bool private_dir;   // the place beside the file taken by a planted link
};

const NameCase kNames[] = {
    {"LongestThatFitsBeside", std::string(246, 'a'), false},
    {"OneByteLonger", std::string(247, 'b'), false},
    {"AsLongAsANameGoes", std::string(NAME_MAX, 'c'), false},
    {"EthiopicCutAtALetter", repeated("\xe1\x88\x80", 83) + ".txt", false},
    {"LongInThePrivateDirectory", std::string(NAME_MAX, 'd'), true},
    {"EthiopicInThePrivateDirectory", repeated("\xe1\x88\x80", 83) + ".txt", true},
    {"BlankLineInTheName", "x\n\ny.txt", false},
    {"HeaderFieldsInTheName", "a\nsize -1\ntime 0.0\npid 1\n\nb.txt", false},
    {"BackslashesInTheName", "c\\nd\\\\e\\", false},
    {"LongWithLineBreaksAndBackslashes", std::string(230, 'e') + "\\n\n\\" + std::string(20, 'f'),
     false},
};

class RecoveryNames : public Recovery, public testing::WithParamInterface<NameCase> {};

TEST_P(RecoveryNames, EveryNameGetsAJournalThatRecovers)
{
    const NameCase& c = GetParam();
    std::string f = dir.file(c.name);
    write_bytes(f, "one\ntwo\n");
    ASSERT_EQ(read_bytes(f), "one\ntwo\n");
    if (c.private_dir) {
        ASSERT_EQ(::symlink("/nonexistent", recovery_path_beside(f).c_str()), 0);
    }
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed ");
    recovery_update();
    const std::string want = buffer_text();
    const std::string journal = recovery_find(f);
    ASSERT_EQ(journal, c.private_dir ? recovery_path_private(f) : recovery_path_beside(f));
    EXPECT_LE(base_of(journal).size(), size_t{NAME_MAX});
    EXPECT_EQ(recovered(f, journal), want);
    EXPECT_EQ(read_bytes(f), "one\ntwo\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RecoveryNames, testing::ValuesIn(kNames),
                         [](const auto& i) { return std::string(i.param.label); });

// Two long names cut to the same start share the place beside them: each
// file is offered its own journal only.
TEST_F(Recovery, CutNamesDoNotShareAJournal)
{
    const std::string common(250, 'n');
    std::string a = dir.file(common + "A");
    std::string b = dir.file(common + "B");
    ASSERT_EQ(recovery_path_beside(a), recovery_path_beside(b));
    write_bytes(a, "a\n");
    write_bytes(b, "b\n");
    ASSERT_EQ(read_into_buffer(a.c_str()), TRUE);
    type("for a ");
    recovery_update();
    const std::string journal_a = recovery_find(a);
    ASSERT_EQ(journal_a, recovery_path_beside(a));
    EXPECT_TRUE(recovery_find(b).empty());
    // An editor on b alongside: its journal goes to the per-user directory.
    recovery_start();
    current_buffer()->flags &= ~BUFFER_CHANGED;
    ASSERT_EQ(read_into_buffer(b.c_str()), TRUE);
    EXPECT_EQ(buffer_text(), "b");
    type("for b ");
    recovery_update();
    EXPECT_EQ(recovery_find(b), recovery_path_private(b));
    EXPECT_EQ(recovery_find_all(a), std::vector<std::string>{journal_a});
}

// A journal written before names were escaped is still read.
TEST_F(Recovery, AJournalOfTheFirstVersionIsRead)
{
    std::string f = dir.file("old\\name.txt");
    write_bytes(f, "old\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed ");
    recovery_update();
    const std::string want = buffer_text();
    const std::string journal = recovery_find(f);
    std::string data = read_bytes(journal);
    const std::string escaped = "file " + dir.path() + "/old\\\\name.txt\n";
    ASSERT_NE(data.find(escaped), std::string::npos);
    data.replace(data.find(escaped), escaped.size(), "file " + f + "\n");
    ASSERT_EQ(data.compare(0, 22, "ovrelwrite recovery 2\n"), 0);
    data[20] = '1';
    write_bytes(journal, data);
    EXPECT_EQ(recovered(f, journal), want);
}

// A line break in the name shows as ^J in the message: the message line
// stays one line, and no control character reaches the terminal.
TEST_F(Recovery, ALineBreakInANameShowsAsCaretJ)
{
    std::string f = dir.file("x\ny.txt");
    write_bytes(f, "x\n");
    ASSERT_EQ(read_into_buffer(f.c_str()), TRUE);
    type("typed ");
    recovery_update();
    const std::string journal = recovery_find(f);
    recovered(f, journal);
    const int last = host.rows() - 1;
    const std::string shown = host.row_utf8(last);
    EXPECT_NE(shown.find(".x^Jy.txt.recover"), std::string::npos) << shown;
    for (int column = 0; column < 80; ++column)
        EXPECT_GE(host.cell_at(last, column).ch, U' ') << column;
    EXPECT_NE(std::string(last_message()).find(".x^Jy.txt"), std::string::npos);
}

} // namespace
