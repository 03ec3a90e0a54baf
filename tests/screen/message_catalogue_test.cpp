#include <gtest/gtest.h>

#include <string>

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

TEST(MessageCatalogue, EveryTextIsInTheCodePage)
{
    ASSERT_TRUE(code_page_representable("ሰላም")) << "the font map rejects plain Amharic";
    ASSERT_FALSE(code_page_representable("ሐ")) << "the font map accepts a syllable it lacks";
    for (int i = 0; i < ROLE_COUNT; ++i)
        EXPECT_TRUE(code_page_representable(non_ascii(msg_source(static_cast<Msg>(i)))))
            << "role " << i << ": " << msg_source(static_cast<Msg>(i));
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

TEST(MessageCatalogue, FileLabelIsFiveBytes)
{
    ASSERT_TRUE(code_page_representable("ሰላም"));
    std::string label = msg(Msg::FileLabel);
    ASSERT_EQ(label.size(), 5u);
    EXPECT_EQ(label.substr(3), ": ");
}

} // namespace
