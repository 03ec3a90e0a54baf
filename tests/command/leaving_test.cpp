// Leaving the editor: exit-ovrel and quick-exit.
#include "command/command_loop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor_state.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class LeavingTest : public EditorTest {};

TEST_F(LeavingTest, QuickExitStaysWhenASaveFails)
{
    // mkdtemp() writes the final name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/ovrel-leave-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string good = std::string(dir) + "/a.txt";
    // "a" comes before "main" in the list, so it is saved first.
    Buffer* a = buffer_find("a", true, 0);
    ASSERT_NE(a, nullptr);
    a->file_name = good;
    // The buffer is marked changed by hand, because quick-exit has to have something to save
    // before it reaches the failing one.
    a->flags |= BUFFER_CHANGED;
    Buffer* main = current_buffer();
    main->file_name = std::string(dir) + "/no/such/dir/main.txt";
    type("A-Lhello");
    ASSERT_TRUE(main->flags & BUFFER_CHANGED);

    // The first save succeeds and clears its changed flag; the second fails because its directory
    // does not exist. The editor must then stay open with "main" still current and still marked
    // changed.
    type("M-Z");
    EXPECT_FALSE(stop_requested());
    EXPECT_EQ(current_buffer(), main);
    EXPECT_EQ(current_window()->buffer, main);
    EXPECT_TRUE(main->flags & BUFFER_CHANGED);
    EXPECT_FALSE(a->flags & BUFFER_CHANGED);
    std::FILE* f = std::fopen(good.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (f)
        std::fclose(f);
    // The file goes first, since a directory can only be removed once it is empty.
    std::remove(good.c_str());
    std::remove(dir);
}

struct ExitCase {
    const char* name;
    const char* keys;
    bool stops;
    int status;
};

// Escape acts as a prefix, so the y after it arrives as a different key and does not confirm. A
// numeric argument skips the question and becomes the exit status, here 3.
const ExitCase kExits[] = {
    {"unchanged_leaves_with_0", "^X^C", true, 0},
    {"changed_asks_and_n_stays", "x^X^Cn", false, 0},
    {"changed_asks_and_y_leaves", "x^X^Cy", true, 0},
    {"escape_then_y_is_a_prefixed_no", "x^X^C\x1by", false, 0},
    {"argument_leaves_without_asking", "x^U3^X^C", true, 3},
};

class ExitKeys : public LeavingTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitKeys, LeaveOrStay)
{
    const ExitCase& c = GetParam();
    type(c.keys);
    EXPECT_EQ(stop_requested(), c.stops);
    if (c.stops) {
        EXPECT_EQ(g_editor.command.exit_status, c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(Leaving, ExitKeys, testing::ValuesIn(kExits),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
