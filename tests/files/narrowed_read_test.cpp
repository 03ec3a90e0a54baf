// Reading a file into a buffer that is narrowed: the text hidden by the
// narrowing belongs to the old contents and must go with them.
#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class NarrowedRead : public EditorTest {
protected:
    // Buffer lines 1-5 with lines 2-4 left visible by narrowing.
    void narrow_two_to_four()
    {
        load_buffer("1\n2\n3\n4\n5");
        type("^N");
        type("M- ");
        type("^N^N^N");
        type("^X<");
        ASSERT_TRUE(current_buffer()->flags & BUFFER_NARROWED);
        ASSERT_EQ(buffer_text(), "2\n3\n4");
        current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    }
    TempDir dir;
    WorkingDirectory here{dir.path()};   // typed names stay plain
};

struct ReadCase {
    const char* name;
    const char* keys;   // the command, before the file name
};
class NarrowedReadCommands : public NarrowedRead, public testing::WithParamInterface<ReadCase> {};

TEST_P(NarrowedReadCommands, NewTextStandsAloneAndWideningFindsNothingHidden)
{
    const std::string path = "./new.txt";
    write_bytes(path, "a\nb\n");
    narrow_two_to_four();
    type(std::string(GetParam().keys) + path + "^M");
    EXPECT_EQ(buffer_text(), "a\nb");
    EXPECT_FALSE(current_buffer()->flags & BUFFER_NARROWED);
    type("M-xwiden-from-region^M");
    EXPECT_EQ(buffer_text(), "a\nb");
    // Saving writes the file's own text back, with nothing of the old one.
    type("^Aa^X^S");
    EXPECT_EQ(read_bytes(path), "aa\nb\n");
}

INSTANTIATE_TEST_SUITE_P(Files, NarrowedReadCommands,
                         testing::Values(ReadCase{"ReadFile", "^X^R"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NarrowedRead, KillingANarrowedBufferFreesItsHiddenLines)
{
    narrow_two_to_four();
    type("^XBother^M");
    type("^XKmain^M");
    EXPECT_EQ(buffer_find("main", false, 0), nullptr);
}

}  // namespace
