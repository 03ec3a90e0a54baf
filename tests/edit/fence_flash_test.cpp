// Where the cursor rests while a closing fence flashes its partner.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "edit/c_mode.h"
#include "edit_fixture.h"
#include "screen/terminal.h"

namespace edit_test {
namespace {

// The cursor as each screen update leaves it (at its flush).
std::pair<int, int>& last_move()
{
    static std::pair<int, int> move;
    return move;
}
std::vector<std::pair<int, int>>& cursor_moves()
{
    static std::vector<std::pair<int, int>> moves;
    return moves;
}
void record_move(int row, int column) { last_move() = {row, column}; }
void record_flush() { cursor_moves().push_back(last_move()); }

struct FlashCase {
    const char* name;
    int top;            // the window's top line
    int pause;          // $tpause
    int rests;          // screen updates with the cursor away from point
};
class FenceFlash : public EditTest, public testing::WithParamInterface<FlashCase> {};

// Line 0 holds the opening fence; point is after the ")" on line 4.
TEST_P(FenceFlash, CursorRestsOnTheFenceOnlyWhenItIsInTheWindow)
{
    load({"(", "a", "b", "c", "x)"});
    current_window()->top_line = nth(GetParam().top);
    terminal().pause = GetParam().pause;
    terminal().move = record_move;
    terminal().flush = record_flush;
    cursor_moves().clear();
    go(4, 2);
    EXPECT_EQ(flash_matching_fence(')'), TRUE);
    EXPECT_EQ(point(), Point(4, 2));
    // Anywhere but at point the cursor can only be on the "(" of line 0.
    int rests = 0;
    const std::pair<int, int> at_point = {4 - GetParam().top, 2};
    for (auto move : cursor_moves())
        if (move.first < terminal().last_row && move != at_point) {   // not the message line
            EXPECT_EQ(move, std::make_pair(0, 0));
            ++rests;
        }
    EXPECT_EQ(rests, GetParam().rests);
}

INSTANTIATE_TEST_SUITE_P(Windows, FenceFlash,
                         testing::Values(FlashCase{"Shown", 0, 3, 3},
                                         FlashCase{"ShownNoPause", 0, 0, 0},
                                         FlashCase{"AboveTheTopLine", 1, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace edit_test
