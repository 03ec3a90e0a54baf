// The file-name prompts go through name reading, which adds ": " itself.
#include <gtest/gtest.h>

#include <string>

#include "screen/message_catalogue.h"

namespace {

class FileNamePrompt : public testing::TestWithParam<Msg> {};

TEST_P(FileNamePrompt, CarriesNoColonOfItsOwn)
{
    std::string text = msg(GetParam());
    ASSERT_FALSE(text.empty());
    // Trailing spaces go first, so that a text ending in ": " fails just as one ending in ":"
    // does. Looking at the last character alone would find the space and let the doubled colon
    // through.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    EXPECT_NE(text.back(), ':') << "the prompt would read \"...: : \"";
}

INSTANTIATE_TEST_SUITE_P(Files, FileNamePrompt,
                         testing::Values(Msg::FileReadPrompt, Msg::FileInsertPrompt, Msg::FileFindPrompt,
                                         Msg::FileViewPrompt));

} // namespace
