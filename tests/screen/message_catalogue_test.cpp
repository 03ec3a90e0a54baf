#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "platform/font_map.h"
#include "screen/message_catalogue.h"

namespace {

constexpr int ROLE_COUNT = static_cast<int>(Msg::Count);

TEST(MessageCatalogue, EveryRoleHasAText)
{
    for (int i = 0; i < ROLE_COUNT; ++i)
        EXPECT_STRNE(msg_source(static_cast<Msg>(i)), "") << "role " << i;
}

// The text without its ASCII, which is stored as it is.
std::string non_ascii(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            out += *p;
    return out;
}

// The screen draws the texts as UTF-8: a broken literal would show escapes.
TEST(MessageCatalogue, EveryTextIsUtf8)
{
    for (int i = 0; i < ROLE_COUNT; ++i) {
        const std::string text = msg(static_cast<Msg>(i));
        EXPECT_TRUE(utf8_valid(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int64_t>(text.size())))
            << "role " << i << ": " << text;
    }
}

// The "%" directives of a text, in order.
std::string directives(const std::string& text)
{
    std::string out;
    for (std::size_t k = 0; k + 1 < text.size(); ++k)
        if (text[k] == '%') {
            out += text.substr(k, 2);
            ++k;
        }
    return out;
}

TEST(MessageCatalogue, FormatsAndAsciiKeepTheirBytes)
{
    for (int i = 0; i < ROLE_COUNT; ++i) {
        std::string source = msg_source(static_cast<Msg>(i));
        std::string stored = msg(static_cast<Msg>(i));
        EXPECT_EQ(directives(stored), directives(source)) << "role " << i << ": " << source;
        if (non_ascii(source.c_str()).empty()) {
            EXPECT_EQ(stored, source) << "role " << i;
        }
    }
}

TEST(MessageCatalogue, OutOfRangeRoleGivesAnEmptyText)
{
    EXPECT_STREQ(msg(Msg::Count), "");
    EXPECT_STREQ(msg(static_cast<Msg>(-1)), "");
}

TEST(MessageCatalogue, FileLabelIsThreeLettersAndAColon)
{
    std::string label = msg(Msg::FileLabel);
    ASSERT_EQ(label.size(), 3 * 3 + 2u);  // three Ethiopic letters of three bytes each
    EXPECT_EQ(label.substr(9), ": ");
}

} // namespace
