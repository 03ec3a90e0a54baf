// $target: the goal column of line motion, as a macro reads and sets it.
#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "support/editor_fixture.h"

namespace {

struct TargetCase {
    const char* name;
    const char* line;   // the command line run between two next-lines
    int32_t offset;     // where the second next-line lands on line 2
};
class GoalColumn : public EditorTest, public testing::WithParamInterface<TargetCase> {};

// A goal computed from $target passes the line-motion flag on, so the next
// line motion keeps it; a plain number starts afresh from point's column.
TEST_P(GoalColumn, SetTargetDecidesTheNextLineMotion)
{
    TempDir dir;
    WorkingDirectory here(dir.path());   // the typed name stays plain
    ASSERT_TRUE(here.ok());
    const std::string macro = "./goal.cmd";
    write_bytes(macro, std::string("next-line\n") + GetParam().line + "\nnext-line\n");
    load_buffer("abcdefgh\nab\nabcdefgh");
    type("A-L");
    type("^E^B^B^B");   // offset 5
    type("M-xexecute-file^M" + macro + "^M");
    EXPECT_EQ(point(), (Pos{2, GetParam().offset}));
}

INSTANTIATE_TEST_SUITE_P(Edit, GoalColumn,
                         testing::Values(TargetCase{"FromTarget", "set $target &add $target 1", 6},
                                         TargetCase{"OtherCommandResets", "write-message \"x\"", 2},
                                         TargetCase{"PlainNumber", "set $target 7", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
