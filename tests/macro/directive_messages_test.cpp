// The plain-ASCII messages of directives that fail while a buffer runs:
// "%%" in the format shows as a single "%".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro/macro_fixture.h"
#include "screen/message_line.h"

namespace {

struct FailureCase {
    const char* name;
    std::vector<std::string> lines;
    const char* message;
    const char* x;   // %x afterwards: what ran before the failure
};

// gtest finds this by argument-dependent lookup and prints the case name for a failing row instead
// of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class DirectiveFailures : public MacroTest, public testing::WithParamInterface<FailureCase> {};

// The value of %x shows where the run stopped: a 1 means the line before the failure ran and the
// set to 2 after it did not.
TEST_P(DirectiveFailures, StopWithTheMessage)
{
    REQUIRE_COMMANDS();
    const FailureCase& c = GetParam();
    Buffer* b = make_buffer("m", c.lines);
    EXPECT_EQ(execute_buffer_lines(b), FALSE);
    ASSERT_NE(last_message(), nullptr);
    EXPECT_STREQ(last_message(), c.message);
    EXPECT_EQ(user("x"), c.x);
}

// In unknown_while_storing the set line is stored, not run, so %x is never assigned and reads
// ERROR. In indented_label_is_no_target the label has two leading blanks, and a jump does not
// accept it as its target.
INSTANTIATE_TEST_SUITE_P(Macro, DirectiveFailures, testing::Values(
    FailureCase{"unknown_directive", {"set %x 1", "!end", "set %x 2"}, "%Unknown Directive", "1"},
    FailureCase{"case_matters", {"set %x 1", "!IF TRUE", "set %x 2"}, "%Unknown Directive", "1"},
    FailureCase{"unknown_while_storing", {"store-procedure p", "set %x 5", "!nonsense", "!endm"},
                "%Unknown Directive", "ERROR"},
    FailureCase{"missing_label", {"set %x 1", "!goto nowhere", "set %x 2"}, "%No such label", "1"},
    FailureCase{"indented_label_is_no_target", {"set %x 1", "!goto lab", "  *lab", "set %x 2"},
                "%No such label", "1"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
