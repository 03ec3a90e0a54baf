// Killing a whole buffer and yanking it back gives the same file on disk.
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "support/case_names.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

struct RoundTrip {
    const char* name;
    std::string bytes;    // the file as it lies on disk
    const char* yanks;    // the yank keys typed after the kill
    std::string saved;    // the file after the save
};

class KillYankSave : public EditorTest, public testing::WithParamInterface<RoundTrip> {
protected:
    TempDir dir;
};

TEST_P(KillYankSave, FileComesBackAsItWas)
{
    const RoundTrip& c = GetParam();
    ASSERT_FALSE(dir.path().empty());
    // Typed as a plain name: a random temporary path may hold "MS" or "FN",
    // which the key notation reads as keys.
    WorkingDirectory here(dir.path());
    ASSERT_TRUE(here.ok());
    std::string f = dir.file("round.txt");
    write_bytes(f, c.bytes);
    type("^X^Fround.txt^M");
    ASSERT_NE(current_buffer()->file_name.find("round.txt"), std::string::npos);
    type(std::string("M-<M-.M->^W") + c.yanks + "^X^S");
    EXPECT_EQ(read_bytes(f), c.saved) << c.name;
    // Point ends after the yanked lines, at the end of the buffer, and the
    // window shows them above it.
    EXPECT_EQ(current_window()->point_line, current_buffer()->header_line) << c.name;
    EXPECT_NE(current_window()->top_line, current_buffer()->header_line) << c.name;
}

std::string long_lines()
{
    // Lines that cross the kill buffer's chunks, one break on a chunk's edge.
    std::string s(249, 'x');
    s += "\r\n";
    s += std::string(600, 'y') + "\r\n";
    return s + "z\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, KillYankSave,
    testing::Values(RoundTrip{"crlf", "a\r\nb\r\n", "^Y", "a\r\nb\r\n"},
                    RoundTrip{"lf", "first\nsecond\n", "^Y", "first\nsecond\n"},
                    RoundTrip{"empty last line", "a\r\n\r\n", "^Y", "a\r\n\r\n"},
                    RoundTrip{"one empty line", "\r\n", "^Y", "\r\n"},
                    RoundTrip{"one line", "only\r\n", "^Y", "only\r\n"},
                    RoundTrip{"long lines", long_lines(), "^Y", long_lines()},
                    RoundTrip{"twice", "a\r\nb\r\n", "^Y^Y", "a\r\nb\r\na\r\nb\r\n"}),
    NamedByLabel());

}  // namespace
