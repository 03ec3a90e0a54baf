// Stored procedures and numbered macros run with a repeat count: each run
// starts afresh, and the first run that fails ends the repetition.
#include <gtest/gtest.h>

#include "macro/macro_fixture.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

// Every test here needs commands found by name and buffers that can be created, so both are
// checked first; a failure then points at the set-up and not at the stored lines.
class ProcedureRuns : public MacroTest {
protected:
    void SetUp() override
    {
        MacroTest::SetUp();
        ASSERT_TRUE(commands_available());
        ASSERT_NE(buffer_find("probe", true, 0), nullptr);
    }
};

struct RepeatCase {
    const char* name;
    const char* call;     // the line that runs the stored lines
    Status status;
    const char* i;        // %i afterwards
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class RepeatedRuns : public ProcedureRuns, public testing::WithParamInterface<RepeatCase> {};

// The stored lines count %i up and fail on the run that makes it 2.
TEST_P(RepeatedRuns, StopAtTheFirstFailingRun)
{
    const RepeatCase& c = GetParam();
    // Stores the same lines twice, as the procedure step and as macro 5. Storing does not run
    // them, so the closing set is what gives %i its starting value of 0.
    Buffer* defs = make_buffer("defs", {"store-procedure step", "set %i &add %i 1",
                                        "!if &equ %i 2", "no-such-command", "!endif", "!endm",
                                        "5 store-macro", "set %i &add %i 1", "!if &equ %i 2",
                                        "no-such-command", "!endif", "!endm", "set %i 0"});
    ASSERT_EQ(execute_buffer_lines(defs), TRUE);
    EXPECT_EQ(execute_command_text(c.call), c.status) << c.call;
    EXPECT_EQ(user("i"), c.i) << c.call;
}

// With a count of 5 the first run makes %i 1 and succeeds, the second makes it 2 and fails, and
// the other three never start, so %i stays at 2. A count of 0 runs nothing and still reports TRUE.
// An undefined macro or procedure fails and leaves %i at 0. The buffer behind step is named with
// square brackets, which execute-buffer needs spelled out.
INSTANTIATE_TEST_SUITE_P(Macro, RepeatedRuns, testing::Values(
    RepeatCase{"by_name_once", "step", TRUE, "1"},
    RepeatCase{"by_name_five_times", "5 step", FALSE, "2"},
    RepeatCase{"by_name_zero_times", "0 step", TRUE, "0"},
    RepeatCase{"execute_procedure", "3 execute-procedure step", FALSE, "2"},
    RepeatCase{"run_alias", "run step", TRUE, "1"},
    RepeatCase{"execute_buffer", "3 execute-buffer [step]", FALSE, "2"},
    RepeatCase{"numbered_macro", "4 execute-macro-5", FALSE, "2"},
    RepeatCase{"numbered_macro_once", "execute-macro-5", TRUE, "1"},
    RepeatCase{"other_macro_undefined", "execute-macro-6", FALSE, "0"},
    RepeatCase{"unknown_procedure", "execute-procedure nothing", FALSE, "0"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ProcedureRuns, StoredLinesLoseIndentAndCommentsAndKeepDirectives)
{
    Buffer* defs = make_buffer("defs", {"store-procedure shape", "   set %a 1", "; a comment",
                                        "", "\t!if TRUE", "!endif", "!endm"});
    ASSERT_EQ(execute_buffer_lines(defs), TRUE);
    // Looked up without creating it, so a null result means that the store made no such buffer.
    Buffer* stored = buffer_find("[shape]", false, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->flags & BUFFER_INVISIBLE);
    std::vector<std::string> lines;
    // The lines form a ring closed by the header line, which holds no text of its own, so the walk
    // ends on returning to it.
    for (Line* l = stored->header_line->next; l != stored->header_line; l = l->next)
        lines.emplace_back(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
    // Blanks, tabs, comments and empty lines are gone, and the closing !endm is not stored, while
    // other directives are kept for the run.
    EXPECT_EQ(lines, (std::vector<std::string>{"set %a 1", "!if TRUE", "!endif"}));
}

// The last line calls p from the same buffer that stored it twice, and the call must use the
// second definition.
TEST_F(ProcedureRuns, StoringAgainReplacesTheOldLines)
{
    Buffer* defs = make_buffer("defs", {"store-procedure p", "set %a 1", "!endm",
                                        "store-procedure p", "set %a 2", "!endm", "p"});
    ASSERT_EQ(execute_buffer_lines(defs), TRUE);
    EXPECT_EQ(user("a"), "2");
}

} // namespace

namespace {

// A store that fails ends the storing: the next macro runs its own lines.
TEST_F(ProcedureRuns, FailedStoreDoesNotSwallowTheNextMacro)
{
    // The bad directive ends the run before !endm is reached, while storing is still on. If that
    // state survived, the next buffer's set line would be stored instead of run and %y would read
    // ERROR.
    Buffer* bad = make_buffer("bad", {"store-procedure p", "set %x 1", "!nonsense", "!endm"});
    EXPECT_EQ(execute_buffer_lines(bad), FALSE);
    Buffer* next = make_buffer("next", {"set %y 1"});
    EXPECT_EQ(execute_buffer_lines(next), TRUE);
    EXPECT_EQ(user("y"), "1");
}

} // namespace
