// The transliteration tables of the README and the help file agree with the
// editor: each row names the syllables the keys really type, drawn through
// the default font map.
#include <gtest/gtest.h>

#include <string>

#include "command/transliteration.h"
#include "command/typing_tables.h"
#include "files/temp_dir.h"
#include "platform/font_map.h"

namespace {

std::string glyph(int byte)
{
    std::string out;
    append_utf8(out, ethiopic_font_map().code_points[byte & 0xFF]);
    return out;
}

constexpr const char* kRows = "zabcdefghijklmnopqrstuvwx";
constexpr const char* kVowels = "uiayeo";

std::string readme_row(char row)
{
    std::string line = std::string("| ") + row + " | " + glyph(row);
    for (const char* v = kVowels; *v; ++v)
        line += " | " + glyph(syllable_code(row, *v));
    return line + " |";
}

std::string help_row(char row)
{
    std::string line = std::string("  ") + row + "    " + glyph(row);
    for (const char* v = kVowels; *v; ++v)
        line += "   " + glyph(syllable_code(row, *v));
    return line;
}

const std::string kTop = std::string(OVREL_TEST_SOURCE_DIR) + "/..";

TEST(Documentation, ReadmeTableIsTheEditorsTransliteration)
{
    const std::string readme = read_bytes(kTop + "/README.md");
    ASSERT_FALSE(readme.empty());
    for (const char* r = kRows; *r; ++r)
        EXPECT_NE(readme.find(readme_row(*r) + "\n"), std::string::npos) << readme_row(*r);
}

TEST(Documentation, HelpTableIsTheEditorsTransliteration)
{
    const std::string help = read_bytes(kTop + "/doc/divivovo.hlp.txt");
    ASSERT_FALSE(help.empty());
    for (const char* r = kRows; *r; ++r)
        EXPECT_NE(help.find(help_row(*r) + "\n"), std::string::npos) << help_row(*r);
}

// The keys UTF-8 buffers add, as the input machine types them: scripts/make-table
// writes these tables, and they must not have drifted since.
TEST(Documentation, AddedTablesAreWhatTheKeysType)
{
    const std::string readme = read_bytes(kTop + "/README.md");
    const std::string manual = read_bytes(kTop + "/doc/ovrelwrite.1");
    EXPECT_NE(readme.find(added_typing_tables(TableForm::Markdown)), std::string::npos)
        << "run scripts/make-table --write";
    EXPECT_NE(manual.find(added_typing_tables(TableForm::Manual)), std::string::npos)
        << "run scripts/make-table --write";
    const std::string help = read_bytes(kTop + "/doc/divivovo.hlp.txt");
    EXPECT_NE(help.find(added_typing_tables(TableForm::Plain)), std::string::npos)
        << "run scripts/make-table --write";
    for (const char* example : {"ኢትዮጵያ", "ዓለም", "ቋንቋ", "ጓደኛ", "ሐበሻ", "ሥራ", "ፀሓይ", "ሰላም።",
                                "፩፳", "፻", "ኋላ", "ሟች", "ትዮ"})
        EXPECT_NE(readme.find(example), std::string::npos) << example;
}

TEST(Documentation, DigitKeysTypeTheSameSyllablesAsVowelKeys)
{
    // Both tables show "u / 2" and so on in one column.
    const char digits[] = "234589";
    for (const char* r = kRows; *r; ++r)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(syllable_code(*r, digits[k]), syllable_code(*r, kVowels[k])) << *r << k;
}

} // namespace
