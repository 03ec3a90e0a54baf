// The shipped help file: its source is Amharic the code page can hold, the
// shipped bytes are that source converted, and M-? finds and shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "command/key_table.h"
#include "platform/font_map.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const std::string kSource = std::string(OVREL_TEST_SOURCE_DIR) + "/../doc/divivovo.hlp.txt";
const std::string kShipped = std::string(OVREL_DATA_SOURCE_DIR) + "/divivovo.hlp";

TEST(HelpFile, SourceIsInTheCodePageAndShippedBytesAreUpToDate)
{
    const std::string source = read_file(kSource);
    ASSERT_FALSE(source.empty()) << kSource;
    std::string non_ascii;
    for (char c : source)
        if (static_cast<unsigned char>(c) >= 0x80)
            non_ascii += c;
    EXPECT_TRUE(code_page_representable(non_ascii));
    // scripts/make-help writes the shipped file; a stale one fails here.
    EXPECT_EQ(read_file(kShipped), utf8_to_code_page(source)) << "run scripts/make-help";
}

TEST(HelpFile, FoundInTheDataDirectoryWithoutHome)
{
    const char* found = find_file_on_path("divivovo.hlp", false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(read_file(found), read_file(kShipped)) << found;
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
    const Line* first = b->header_line->next;
    std::string title(reinterpret_cast<const char*>(first->text), first->length);
    EXPECT_EQ(title, utf8_to_code_page("Ovrelwrite 3.10 :: እገዛ"));
    // Shown on the screen through the Ethiopic map.
    EXPECT_NE(host.row_text(0, &ethiopic_font_map()).find("እገዛ"), std::string::npos)
        << host.row_text(0, &ethiopic_font_map());
}

TEST_F(HelpCommand, SecondTimeUsesTheSameBuffer)
{
    type("M-?");
    Buffer* first = current_buffer();
    type("^X1M-?");
    EXPECT_EQ(current_buffer(), first);
}

} // namespace
