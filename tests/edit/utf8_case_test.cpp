// Case in a UTF-8 buffer is Unicode's simple case mapping, whatever the
// shipped start-up file has made of the code page's letters; a code-page
// buffer keeps its case tables.
#include <gtest/gtest.h>

#include <string>

#include "edit/case_tables.h"
#include "support/shipped_startup.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

struct CaseRow {
    const char* what;
    bool latin_font;   // else the Ethiopic one
    const char* text;
    const char* keys;
    const char* expected;
};

void PrintTo(const CaseRow& row, std::ostream* out) { *out << row.what; }

class Utf8Case : public ShippedStartup, public testing::WithParamInterface<CaseRow> {};

TEST_P(Utf8Case, WordAndRegionCommands)
{
    const CaseRow& row = GetParam();
    ASSERT_EQ(run_with_font(row.latin_font ? "latin" : "ethiopic"), TRUE);
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer(row.text);
    type(row.keys);
    EXPECT_EQ(buffer_text(), row.expected);
}

const CaseRow kCaseRows[] = {
    {"ASCII and beyond under the Ethiopic font", false, "hello ÉCOLE straße", "M-UM-LM-U",
     "HELLO école STRAßE"},
    {"the same under the Latin font", true, "hello ÉCOLE straße", "M-UM-LM-U",
     "HELLO école STRAßE"},
    {"capitalize takes title case for the first letter", false, "ǆEMAL ǅ Ǆ", "M-CM-CM-C",
     "ǅemal ǅ ǅ"},
    {"capitalize lowers the rest", false, "éCOLE", "M-C", "École"},
    {"sharp s has no simple upper case", false, "ß ẞ", "M-UM-L", "ß ß"},
    {"a mapping of another length", false, "İx", "M-L", "ix"},
    {"Ethiopic letters and stray bytes stay", false, "ሰላም a\xC9z", "M-UM-UM-U", "ሰላም A\xC9Z"},
    {"region upper case", false, "hello ÉCOLE", "M-.^E^X^U", "HELLO ÉCOLE"},
    {"region lower case", false, "HELLO ÉCOLE", "M-.^E^X^L", "hello école"},
    {"region mappings of another length", false, "İ\u212A ı\u017F\u023F", "M-.^E^X^L^X^U",
     "IK IS\u2C7E"},
};

INSTANTIATE_TEST_SUITE_P(Table, Utf8Case, testing::ValuesIn(kCaseRows));

class Utf8RegionLengths : public ShippedStartup {};

// When a letter's other form takes other bytes, point and mark stay at the
// region's ends.
TEST_F(Utf8RegionLengths, PointAndMarkStayAtTheEnds)
{
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    current_buffer()->encoding = Encoding::Utf8;
    load_buffer("aİİb\nİc");
    type("^F");
    type("M-.^N^X^L");   // from after a to after the second line's İ
    EXPECT_EQ(buffer_text(), "aiib\nic");
    EXPECT_EQ(point(), (Pos{1, 1}));
    type("^X^X");
    EXPECT_EQ(point(), (Pos{0, 1}));
}

class CodePageCase : public ShippedStartup {};

// Under the Ethiopic font the code page's a-z are caseless syllables: the
// case commands leave them, as they always have; under the Latin one ASCII
// keeps its case.
TEST_F(CodePageCase, KeepsTheCaseTables)
{
    const struct {
        const char* font;
        const char* expected;
    } fonts[] = {{"ethiopic", "hello WORLD"}, {"latin", "HELLO world"}};
    for (const auto& f : fonts) {
        case_tables_init();
        ASSERT_EQ(run_with_font(f.font), TRUE);
        current_buffer()->flags &= ~BUFFER_CHANGED;
        current_buffer()->encoding = Encoding::CodePage;
        load_buffer("hello WORLD");
        type("M-UM-L");
        EXPECT_EQ(buffer_text(), f.expected) << f.font;
    }
}

} // namespace
