// filter-buffer output comes back in the buffer's own encoding, or not at
// all when it holds a character the code page lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/font_map.h"
#include "screen/message_line.h"
#include "support/font_scope.h"
#include "support/shell_fixture.h"
#include "text/buffer.h"

namespace {

namespace fs = std::filesystem;

std::string cp(const std::string& utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size())
        out += static_cast<char>(code_page_byte(ethiopic_font_map(), static_cast<char32_t>(decode_utf8(utf8, i))));
    return out;
}

class FilterEncoding : public ShellEditorTest {
protected:
    // The code page of the Amharic texts below.
    FontScope font{ethiopic_font_map()};

    // A file the filter's command prints, whatever its input.
    std::string output_file(const char* name, const std::string& bytes)
    {
        fs::path p = tmp / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

TEST_F(FilterEncoding, UtfEightOutputIsConvertedIntoACodePageBuffer)
{
    std::string f = output_file("u.txt", "ቤት ነው\n");
    load_buffer("old");
    type("^X#cat " + f + "^M");
    EXPECT_EQ(buffer_text(), cp("ቤት ነው"));
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
}

TEST_F(FilterEncoding, OutputTheCodePageCannotHoldLeavesTheText)
{
    std::string f = output_file("r.txt", "ቤት\nነው።\n");
    load_buffer("keep me");
    type("^X#cat " + f + "^M");
    EXPECT_EQ(buffer_text(), "keep me");
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    std::string message = last_message();
    EXPECT_NE(message.find("U+1362"), std::string::npos) << message;
    EXPECT_NE(message.find(" 2)"), std::string::npos) << message;
}

TEST_F(FilterEncoding, CodePageOutputIsConvertedIntoAUtfEightBuffer)
{
    std::string f = output_file("c.txt", cp("ሰላም") + "\n");
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer("old");
    type("^X#cat " + f + "^M");
    EXPECT_EQ(buffer_text(), "ሰላም");
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
}

// Pure ASCII output is the buffer's own text: under the Ethiopic font it
// is not taken for code-page syllables.
TEST_F(FilterEncoding, AsciiOutputIntoAUtfEightBufferStaysAscii)
{
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer("old");
    type("^X#echo abc^M");
    EXPECT_EQ(buffer_text(), "abc");
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
}

// A filter replaces the text, not the file's form: the line ends stay the
// buffer's whatever the command writes.
TEST_F(FilterEncoding, TheBuffersLineEndsStay)
{
    load_buffer("b\na");
    current_buffer()->lf_line_ends = false;
    type("^X#tr -d '\\r' | sort^M");
    EXPECT_EQ(buffer_text(), "a\nb");
    EXPECT_FALSE(current_buffer()->lf_line_ends);
}

// The byte order mark is no text: the filter does not see it, and the
// buffer keeps it.
TEST_F(FilterEncoding, TheByteOrderMarkStaysOutOfTheFilter)
{
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer("b\na");
    current_buffer()->byte_order_mark = true;
    const std::string seen = (tmp / "seen.txt").string();
    type("^X#tee " + seen + " | sort^M");
    EXPECT_EQ(buffer_text(), "a\nb");
    EXPECT_TRUE(current_buffer()->byte_order_mark);
    std::ifstream in(seen, std::ios::binary);
    std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(input.substr(0, 1), "b");
}

} // namespace
