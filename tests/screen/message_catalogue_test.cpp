#include <gtest/gtest.h>

#include <string>

#include "platform/font_map.h"
#include "screen/messages.h"

namespace {

constexpr int ROLE_COUNT = static_cast<int>(Msg::Count);

TEST(MessageCatalogue, EveryRoleHasAText)
{
    for (int i = 0; i < ROLE_COUNT; ++i)
        EXPECT_STRNE(msg_source(static_cast<Msg>(i)), "") << "role " << i;
}

TEST(MessageCatalogue, EveryTextIsInTheCodePage)
{
    // Needs the real font map; until it is built every text reads as unrepresentable.
    if (!code_page_representable("a"))
        GTEST_SKIP() << "the font map is not built yet";
    for (int i = 0; i < ROLE_COUNT; ++i)
        EXPECT_TRUE(code_page_representable(msg_source(static_cast<Msg>(i))))
            << "role " << i << ": " << msg_source(static_cast<Msg>(i));
}

TEST(MessageCatalogue, OutOfRangeRoleGivesAnEmptyText)
{
    EXPECT_STREQ(msg(Msg::Count), "");
    EXPECT_STREQ(msg(static_cast<Msg>(-1)), "");
}

TEST(MessageCatalogue, FileLabelIsFiveBytes)
{
    if (!code_page_representable("a"))
        GTEST_SKIP() << "the font map is not built yet";
    std::string label = msg(Msg::FileLabel);
    ASSERT_EQ(label.size(), 5u);
    EXPECT_EQ(label.substr(3), ": ");
}

} // namespace
