// The shipped help file: UTF-8 as its source is written, and M-? finds and
// shows it as UTF-8 whichever font draws code-page text.
#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "command/key_table.h"
#include "files/temp_dir.h"
#include "platform/font_map.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

const std::string kSource = std::string(OVREL_TEST_SOURCE_DIR) + "/../doc/divivovo.hlp.txt";
const std::string kShipped = std::string(OVREL_DATA_SOURCE_DIR) + "/divivovo.hlp";

TEST(HelpFile, SourceIsUtf8AndShippedBytesAreUpToDate)
{
    const std::string source = read_bytes(kSource);
    ASSERT_FALSE(source.empty()) << kSource;
    // The check takes unsigned bytes while std::string hands out char, hence the cast; the length
    // is passed explicitly, so a zero byte would not end the check early.
    EXPECT_TRUE(utf8_valid(reinterpret_cast<const unsigned char*>(source.data()),
                           static_cast<int64_t>(source.size())));
    // scripts/make-help writes the shipped file; a stale one fails here.
    EXPECT_EQ(read_bytes(kShipped), source) << "run scripts/make-help";
}

TEST(HelpFile, FoundInTheDataDirectoryWithoutHome)
{
    const char* found = find_file_on_path("divivovo.hlp", false);
    // A null result has to stop the test here, because the next line builds a std::string from the
    // pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(read_bytes(found), read_bytes(kShipped)) << found;
}

class HelpCommand : public EditorTest {};

TEST_F(HelpCommand, ShowsTheHelpFileInANewWindow)
{
    type("M-?");
    Buffer* b = current_buffer();
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->name, "divivovo.hlp");
    EXPECT_TRUE(b->modes & MODE_VIEW);
    EXPECT_TRUE(b->flags & BUFFER_INVISIBLE);
    EXPECT_NE(window_list()->next, nullptr) << "the window was not split";
    // The header line holds no text of its own; the first line of the file is the one after it.
    const Line* first = b->header_line->next;
    std::string title(reinterpret_cast<const char*>(first->text), first->length);
    EXPECT_EQ(title, "Ovrelwrite 3.10 ። እገዛ");
    EXPECT_EQ(b->encoding, Encoding::Utf8);
}

// Key names read ^X^S and the Amharic reads as Amharic in either font.
TEST_F(HelpCommand, ReadsTheSameInEitherFont)
{
    const FontMap saved = display_font_map();
    // Starts as a copy of the Ethiopic map and replaces only 0x00-0x7F with plain ASCII, so the
    // two maps can differ in the lower half alone.
    FontMap latin = ethiopic_font_map();
    for (int b = 0; b < 0x80; ++b)
        latin.code_points[b] = static_cast<char32_t>(b);
    // The cast gives both list elements the type const FontMap*; with &latin left as FontMap* the
    // list type could not be deduced.
    for (const FontMap* map : {&ethiopic_font_map(), static_cast<const FontMap*>(&latin)}) {
        set_display_font_map(*map);
        type("M-?");
        EXPECT_EQ(host.row_utf8(0), "Ovrelwrite 3.10 ። እገዛ");
        EXPECT_NE(host.screen_text().find("^X^S"), std::string::npos) << host.screen_text();
        type("^X1");
    }
    // The checks in the loop are EXPECT, which carry on after a failure, so this line is still
    // reached and later tests get the old map back.
    set_display_font_map(saved);
}

TEST_F(HelpCommand, SecondTimeUsesTheSameBuffer)
{
    type("M-?");
    Buffer* first = current_buffer();
    type("^X1M-?");
    // Compares addresses rather than names: a second buffer with the same text would fail.
    EXPECT_EQ(current_buffer(), first);
}

} // namespace
