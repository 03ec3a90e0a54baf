// The shipped start-up file, run through the macro language as built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "edit/case_tables.h"
#include "macro/command_line.h"
#include "support/editor_fixture.h"

namespace {

const std::string kShippedRc = std::string(OVREL_DATA_SOURCE_DIR) + "/divivovo.rc";

// Runs the shipped file with OVRELWRITE_FONT set as the host sets it.
class ShippedStartup : public EditorTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        if (const char* v = std::getenv("OVRELWRITE_FONT"))
            saved_ = v;
        EditorTest::SetUp();
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        if (saved_)
            setenv("OVRELWRITE_FONT", saved_->c_str(), 1);
        else
            unsetenv("OVRELWRITE_FONT");
    }
    Status run_with_font(const char* font)
    {
        setenv("OVRELWRITE_FONT", font, 1);
        return execute_command_file(kShippedRc.c_str());
    }

private:
    std::optional<std::string> saved_;
};

bool caseless_letter(int c)
{
    return is_letter(c) && to_upper(c) == c && to_lower(c) == c && !is_upper(c);
}

TEST_F(ShippedStartup, EthiopicMakesEveryLetterByteACaselessLetter)
{
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    for (int c = 0; c < 256; ++c) {
        bool letter_byte = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        if (letter_byte)
            EXPECT_TRUE(caseless_letter(c)) << "byte " << c;
        else
            EXPECT_FALSE(is_letter(c)) << "byte " << c;
    }
}

TEST_F(ShippedStartup, LatinKeepsAsciiCaseAndMakesTheUpperHalfCaseless)
{
    ASSERT_EQ(run_with_font("latin"), TRUE);
    for (int c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(to_upper(c), c - 'a' + 'A');
        EXPECT_EQ(to_lower(c - 'a' + 'A'), c);
    }
    for (int c = 0x80; c < 256; ++c)
        EXPECT_TRUE(caseless_letter(c)) << "byte " << c;
}

// A map given as a path is treated as the Ethiopic one: its letters are
// syllables unless the user says otherwise in a start-up file of their own.
TEST_F(ShippedStartup, AnyOtherFontIsTakenAsEthiopic)
{
    ASSERT_EQ(run_with_font("/some/where/my.map"), TRUE);
    EXPECT_TRUE(caseless_letter('w'));
    EXPECT_TRUE(caseless_letter('W'));
}

TEST_F(ShippedStartup, LeavesNoUserVariablesBehindThatChangeTheTables)
{
    // Running it twice gives the same tables: nothing depends on leftovers.
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    CaseTables first{};
    for (int c = 0; c < 256; ++c) {
        first.upper_case_table[c] = static_cast<unsigned char>(to_upper(c));
        first.lower_case_table[c] = static_cast<unsigned char>(to_lower(c));
    }
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(to_upper(c), first.upper_case_table[c]);
        EXPECT_EQ(to_lower(c), first.lower_case_table[c]);
    }
}

} // namespace
