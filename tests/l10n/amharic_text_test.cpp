// Commands over Amharic text once the shipped start-up file has run.
#include <gtest/gtest.h>

#include <string>

#include "command/key_names.h"
#include "text/buffer.h"
#include "text/window.h"
#include "support/shipped_startup.h"

namespace {

class AmharicText : public ShippedStartup {
protected:
    void SetUp() override
    {
        ShippedStartup::SetUp();
        ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    }
};

// Every letter byte of the Ethiopic font, in runs split by spaces.
std::string all_letter_bytes()
{
    std::string s;
    for (int c = 'A'; c <= 'Z'; ++c)
        s += static_cast<char>(c);
    s += ' ';
    for (int c = 'a'; c <= 'z'; ++c)
        s += static_cast<char>(c);
    for (int c = 0x80; c <= 0xFF; ++c) {
        if (c % 16 == 0)
            s += ' ';
        s += static_cast<char>(c);
    }
    return s;
}

TEST_F(AmharicText, WordMotionStepsOverWholeWords)
{
    load_buffer(cp("ሰላም በት ሊጅ ሃገር"));
    type("^E");
    type("M-bM-bM-b");
    EXPECT_EQ(point(), (Pos{0, static_cast<int32_t>(cp("ሰላም ").size())}));
    type("M-f");
    EXPECT_EQ(point(), (Pos{0, static_cast<int32_t>(cp("ሰላም በት ").size())}));
}

TEST_F(AmharicText, TypedWordsAndWordMotion)
{
    type("selam bet lij hager");
    EXPECT_EQ(buffer_text(), cp("ሰላም በት ሊጅ ሃገር"));
    type("M-bM-bM-bM-f1");
    EXPECT_EQ(buffer_text(), cp("ሰላም በት 1ሊጅ ሃገር"));
}

struct CaseKeys {
    const char* name;
    const char* keys;  // from the start of the buffer
};
class CaseCommands : public AmharicText, public testing::WithParamInterface<CaseKeys> {};

TEST_P(CaseCommands, ChangeNoByte)
{
    const std::string text = cp("ሰላም ነው? እኔ ደህና ነኝ::") + "\n" + all_letter_bytes();
    load_buffer(text);
    type(GetParam().keys);
    EXPECT_EQ(buffer_text(), text);
}

const CaseKeys kCaseKeys[] = {
    {"region_upper", "M-.M->^X^U"},
    {"region_lower", "M-.M->^X^L"},
    {"words_upper", "^U40M-u"},
    {"words_lower", "^U40M-l"},
    {"words_capitalize", "^U40M-c"},
};
INSTANTIATE_TEST_SUITE_P(Shipped, CaseCommands, testing::ValuesIn(kCaseKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmharicText, SearchDoesNotFoldOneSyllableIntoAnother)
{
    // w is ው and W is ኜ: a search for ኜ must not stop on ው.
    load_buffer("aw W");
    type("^SW^[");
    EXPECT_EQ(point(), (Pos{0, 4}));
}

TEST_F(AmharicText, FillParagraphBreaksAtSpaces)
{
    load_buffer(cp("ሰላም ነው? እኔ ደህና\nነኝ:: ወደ ቤት እሄዳለሁ::"));
    type("^U12^Xf");  // ^X with a small letter still sets the fill column
    type("M-q");
    EXPECT_EQ(buffer_text(), cp("ሰላም ነው? እኔ\nደህና ነኝ:: ወደ\nቤት እሄዳለሁ::\n"));
}

TEST_F(AmharicText, ParagraphMotionFindsAmharicParagraphs)
{
    load_buffer(cp("ሰላ ሰላ\nሰላ\n\nሰላ ሰላ\n"));
    type("M-n");
    EXPECT_EQ(point().line, 1);
    type("M-nM-p");
    EXPECT_EQ(point(), (Pos{3, 0}));
}

TEST_F(AmharicText, CountWordsCountsAmharicWords)
{
    load_buffer(cp("ሰላ ደህና ነኝ"));
    type("M-.^E");
    type("M-^C");
    EXPECT_NE(host.row_text(24).find("ቃላት 3፣ "), std::string::npos) << host.row_text(24);
}

TEST_F(AmharicText, KeyLettersKeepTheirCase)
{
    // Key names and mode names are Latin keys, whatever the font shows.
    EXPECT_EQ(parse_key_name("M-x"), 0x0258);
    EXPECT_EQ(parse_key_name("^Xf"), 0x0446);
    EXPECT_EQ(parse_key_name("^f"), 0x0146);
    type("^XMwrap^M");
    EXPECT_TRUE(current_buffer()->modes & MODE_WRAP);
}

} // namespace

namespace {

class CountWordsCodePage : public EditorTest {};

// Without the start-up file the designed tables still make 0x80-0xA7 letters
// of the code page; count-words counts them as the word commands do.
TEST_F(CountWordsCodePage, CodePageLettersCountAsWords)
{
    load_buffer("ab \x81\x82 \xC8\xC9 c\n");
    type("M-.M->");
    type("M-^C");
    EXPECT_NE(host.row_text(24).find("ቃላት 3፣ "), std::string::npos) << host.row_text(24);
}

} // namespace
