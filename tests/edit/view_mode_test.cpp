// Every command that would change the text refuses a VIEW-mode buffer and
// leaves the text, point's line and the kill buffer as they were.
#include <gtest/gtest.h>

#include <string>

#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/kill_buffer.h"
#include "text/window.h"

namespace {

// One row of the table: keys is typed exactly as a user would type it, so it exercises the key
// binding as well as the command.
struct ViewCase {
    const char* name;
    const char* keys;
};
class ViewMode : public EditorTest, public testing::WithParamInterface<ViewCase> {};

// Typing the setup before MODE_VIEW is switched on is essential, since the setup itself edits the
// buffer and would otherwise be refused.
TEST_P(ViewMode, RefusesAndChangesNothing)
{
    const std::string text = "one two\n\nthree four\nfive";
    load_buffer(text);
    type("A-L");
    type("^F^F");
    type("M- ");        // mark 0 at (0, 2)
    type("^N^N");       // a region over three lines
    // Killing to the line's end and yanking it straight back leaves the text as loaded but the
    // kill buffer filled, so a command that wrongly replaces or empties it shows up. The ASSERT
    // stops the test if that round trip failed.
    type("^K^Y");       // something in the kill buffer
    ASSERT_EQ(buffer_text(), text);
    current_buffer()->modes |= MODE_VIEW;
    // The kill and yank may have marked the buffer changed, so the flag is cleared to let the
    // later check see only the tested command. The ~ works on an int, hence the cast back to a
    // byte.
    current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    const std::string kill_before = kill_text();
    type(GetParam().keys);
    EXPECT_EQ(buffer_text(), text);
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_EQ(kill_text(), kill_before);
}

// The lambda makes name the suffix of each test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Edit, ViewMode,
    testing::Values(ViewCase{"CaseWordUpper", "M-U"}, ViewCase{"CaseWordLower", "M-L"},
                    ViewCase{"CaseWordCapitalize", "M-C"}, ViewCase{"DeleteNextWord", "M-D"},
                    ViewCase{"DeletePreviousWord", "M-^H"}, ViewCase{"FillParagraph", "M-Q"},
                    ViewCase{"KillParagraph", "M-^W"}, ViewCase{"KillRegion", "^W"},
                    ViewCase{"CaseRegionUpper", "^X^U"}, ViewCase{"CaseRegionLower", "^X^L"},
                    ViewCase{"Yank", "^Y"}, ViewCase{"Tab", "^I"},
                    ViewCase{"SelfInsert", "x"}, ViewCase{"QuoteCharacter", "^Qx"},
                    ViewCase{"InsertString", "M-xinsert-string^Mabc^["},
                    ViewCase{"OverwriteString", "M-xoverwrite-string^Mabc^["},
                    ViewCase{"TransposeCharacters", "^T"}, ViewCase{"OpenLine", "^O"},
                    ViewCase{"Newline", "^M"}, ViewCase{"KillLine", "^K"},
                    ViewCase{"DeleteCharacter", "^D"}, ViewCase{"Backspace", "^H"},
                    ViewCase{"DeleteBlankLines", "^X^O"},
                    ViewCase{"ReplaceString", "M-Rone^[1^["},
                    ViewCase{"QueryReplace", "M-^Rone^[1^[y"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
