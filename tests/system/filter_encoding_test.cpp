// filter-buffer output comes back in the buffer's own encoding, or not at
// all when it holds a character the code page lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

} // namespace
