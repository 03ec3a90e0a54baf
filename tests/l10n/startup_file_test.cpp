// The shipped start-up file, run through the macro language as built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "command/command_loop.h"
#include "command/key_table.h"
#include "edit/case_tables.h"
#include "edit/edit.h"
#include "editor_state.h"
#include "support/shipped_startup.h"

namespace {

// A letter that both conversions return unchanged and that does not count as upper case. is_lower
// is not asked, so a byte classed as lower case but mapped to itself still passes.
bool caseless_letter(int c)
{
    return is_letter(c) && to_upper(c) == c && to_lower(c) == c && !is_upper(c);
}

TEST_F(ShippedStartup, EthiopicMakesEveryLetterByteACaselessLetter)
{
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    for (int c = 0; c < 256; ++c) {
        // 26 + 26 + 128 = 180 bytes must be caseless letters. The other 76, digits, punctuation
        // and control codes among them, must not be letters at all.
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

TEST_F(ShippedStartup, RunningItTwiceGivesTheSameTables)
{
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    // Holds the results of to_upper and to_lower, not raw table entries, so the second loop can
    // compare directly without treating 0 specially as same_tables does.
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

namespace {

// Compares the live case functions with a table for all 256 bytes. An entry of 0 means no
// counterpart, so the byte must convert to itself. A nonzero upper-case entry also makes the byte
// lower case, and the reverse: if the entry for 'a' is 'A', to_upper must give 'A' and is_lower
// must be true.
bool same_tables(const CaseTables& want)
{
    for (int c = 0; c < 256; ++c)
        if (to_upper(c) != (want.upper_case_table[c] ? want.upper_case_table[c] : c) ||
            to_lower(c) != (want.lower_case_table[c] ? want.lower_case_table[c] : c) ||
            is_lower(c) != (want.upper_case_table[c] != 0) || is_upper(c) != (want.lower_case_table[c] != 0))
            return false;
    return true;
}

// The core's own tables are the designed ones: the shipped file changes them
// only when it runs, and a fresh editor has them back.
TEST_F(ShippedStartup, CoreTablesStayAsDesignedWithoutTheFile)
{
    EXPECT_TRUE(same_tables(start_case_tables()));
    ASSERT_EQ(run_with_font("ethiopic"), TRUE);
    // Shows that the run really changed something; otherwise the comparison after editor_reset
    // would pass without proving a restore.
    EXPECT_FALSE(same_tables(start_case_tables()));
    editor_reset();
    EXPECT_TRUE(same_tables(start_case_tables()));
}

} // namespace

namespace {

// HOME is a scratch directory, restored afterwards.
class StartupSearch : public ShippedStartup {
protected:
    void SetUp() override
    {
        ShippedStartup::SetUp();
        // Copied into a string before setenv below, which may invalidate the pointer getenv
        // returned. It also comes before the assertion, so TearDown has the old value even when
        // SetUp stops early.
        if (const char* h = std::getenv("HOME"))
            saved_home_ = h;
        // mkdtemp writes the final name over the X characters, so this must be a writable array,
        // and home_ is taken from it only after the call.
        char pattern[] = "/tmp/ovrel-rc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        setenv("HOME", home_.c_str(), 1);
        setenv("OVRELWRITE_FONT", "ethiopic", 1);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(home_);
        if (saved_home_)
            setenv("HOME", saved_home_->c_str(), 1);
        else
            unsetenv("HOME");
        ShippedStartup::TearDown();
    }
    std::string home_;

private:
    // Empty when HOME was not set at all, which differs from HOME set to an empty string: TearDown
    // unsets the variable in the first case and restores the empty value in the second.
    std::optional<std::string> saved_home_;
};

TEST_F(StartupSearch, ShippedFileRunsWhenTheUserHasNone)
{
    ASSERT_EQ(run_startup_file(""), TRUE);
    EXPECT_TRUE(caseless_letter('w'));
}

TEST_F(StartupSearch, UsersOwnFileInHomeReplacesTheShippedOne)
{
    {
        // The inner block closes the stream, which flushes the line to disk before
        // run_startup_file reads the file.
        std::ofstream rc(home_ + "/divivovo.rc");
        rc << "set $fillcol 33\n";
    }
    ASSERT_EQ(run_startup_file(""), TRUE);
    EXPECT_EQ(fill_column(), 33);
    EXPECT_TRUE(same_tables(start_case_tables())) << "the shipped file ran as well";
}

} // namespace
