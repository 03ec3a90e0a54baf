// Case in a UTF-8 buffer is Unicode's simple case mapping, whatever the
// shipped start-up file has made of the code page's letters; a code-page
// buffer keeps its case tables.
#include <gtest/gtest.h>

#include <string>

#include "support/shipped_startup.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

struct CaseRow {
    const char* what;
    const char* font;
    const char* text;
    const char* keys;
    const char* expected;
};

void PrintTo(const CaseRow& row, std::ostream* out) { *out << row.what; }

class Utf8Case : public ShippedStartup, public testing::WithParamInterface<CaseRow> {};

TEST_P(Utf8Case, WordAndRegionCommands)
{
    const CaseRow& row = GetParam();
    ASSERT_EQ(run_with_font(row.font), TRUE);
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer(row.text);
    type(row.keys);
    EXPECT_EQ(buffer_text(), row.expected);
}

const CaseRow kCaseRows[] = {
    {"ASCII and beyond under the Ethiopic font", "ethiopic", "hello ÉCOLE straße", "M-UM-LM-U",
     "HELLO école STRAßE"},
    {"the same under the Latin font", "latin", "hello ÉCOLE straße", "M-UM-LM-U",
     "HELLO école STRAßE"},
    {"capitalize takes title case for the first letter", "ethiopic", "ǆEMAL ǅ Ǆ", "M-CM-CM-C",
     "ǅemal ǅ ǅ"},
    {"capitalize lowers the rest", "ethiopic", "éCOLE", "M-C", "École"},
    {"sharp s has no simple upper case", "ethiopic", "ß ẞ", "M-UM-L", "ß ß"},
    {"a mapping of another length", "ethiopic", "İx", "M-L", "ix"},
    {"Ethiopic letters and stray bytes stay", "ethiopic", "ሰላም a\xC9z", "M-UM-UM-U", "ሰላም A\xC9Z"},
    {"region upper case", "ethiopic", "hello ÉCOLE", "M-.^E^X^U", "HELLO ÉCOLE"},
    {"region lower case", "ethiopic", "HELLO ÉCOLE", "M-.^E^X^L", "hello école"},
};

INSTANTIATE_TEST_SUITE_P(Table, Utf8Case, testing::ValuesIn(kCaseRows));

class CodePageCase : public ShippedStartup {};

// Under the Ethiopic font the code page's a-z are caseless syllables: the
// case commands leave them, as they always have.
TEST_F(CodePageCase, KeepsTheCaseTables)
{
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    current_buffer()->encoding = Encoding::CodePage;
    load_buffer("hello WORLD");
    type("M-UM-LM-<M-C");
    EXPECT_EQ(buffer_text(), "hello WORLD");
}

TEST_F(CodePageCase, KeepsAsciiCaseUnderTheLatinFont)
{
    ASSERT_EQ(run_with_font("latin"), TRUE);
    current_buffer()->encoding = Encoding::CodePage;
    load_buffer("hello WORLD");
    type("M-UM-L");
    EXPECT_EQ(buffer_text(), "HELLO world");
}

} // namespace
