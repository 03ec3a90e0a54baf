// scroll-next-up and scroll-next-down page the other window and come back.
#include <string>

#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

class ScrollNextTest : public EditorTest {
protected:
    // Counts the lines from the first one to l, so the buffer's top line gives 0. The line must
    // belong to the window's buffer: the loop has no other end and would go round the ring
    // forever.
    static int line_index(const Window* w, const Line* l)
    {
        int i = 0;
        for (const Line* p = w->buffer->header_line->next; p != l; p = p->next)
            ++i;
        return i;
    }
};

TEST_F(ScrollNextTest, PagesTheNextWindowAndStaysInTheCurrentOne)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    load_buffer(text);
    type("^X2");
    Window* upper = window_list();
    Window* lower = upper->next;
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(current_window(), upper);
    // Saved so that a command which moves to the other window and back can be caught leaving point
    // elsewhere.
    const Pos before = point();

    type("M-^V");
    EXPECT_EQ(current_window(), upper);
    EXPECT_EQ(point(), before);
    const int paged = line_index(lower, lower->top_line);
    EXPECT_GT(paged, 0);
    // Both windows show the same buffer, yet only the lower one has scrolled.
    EXPECT_EQ(upper->top_line, upper->buffer->header_line->next);

    type("M-^V");
    EXPECT_GT(line_index(lower, lower->top_line), paged);
    // Two pages back undo the two pages forward and bring the lower window to the first line
    // again.
    type("M-^ZM-^Z");
    EXPECT_EQ(line_index(lower, lower->top_line), 0);
    EXPECT_EQ(current_window(), upper);
}

TEST_F(ScrollNextTest, WithOneWindowItPagesThatWindow)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    load_buffer(text);
    type("M-^V");
    // The next window of the only window is itself.
    EXPECT_GT(line_index(current_window(), current_window()->top_line), 0);
}

} // namespace
