// Long lines drawn scrolled sideways and the column of point on them: what
// skipping the text left of the window shows is what drawing it all did.
#include "screen_fixture.h"

#include <string>
#include <vector>

#include "text/characters.h"
#include "text/line.h"
#include "text/settings.h"

namespace {

struct SkipCase {
    const char* name;
    Encoding encoding;
    std::string text;
};

class ScrolledSkip : public ScreenTest, public testing::WithParamInterface<SkipCase> {
protected:
    std::vector<VirtualCell> drawn(const Line* line, int32_t first_column)
    {
        virtual_draw_line(0, line, GetParam().encoding, first_column, false, 0, 0);
        const VirtualRow* r = virtual_row_at(0);
        return {r->text, r->text + screen_columns()};
    }
};

// Cell c of the row scrolled by k is cell c + k of the row not scrolled,
// except a wide character's right half at the edge, which shows blank; the
// last cell is left out (the "$" of the cut edge).
TEST_P(ScrolledSkip, ShowsTheUnscrolledRowShifted)
{
    Line* line = new_line(GetParam().text);
    const int columns = screen_columns();
    const std::vector<VirtualCell> whole = drawn(line, 0);
    for (int32_t k = 1; k < columns - 1; ++k) {
        const std::vector<VirtualCell> part = drawn(line, k);
        for (int c = 0; c + k < columns - 1; ++c) {
            VirtualCell want = whole[static_cast<size_t>(c + k)];
            if (c == 0 && want.ch == WIDE_TAIL)
                want = VirtualCell{};
            ASSERT_EQ(part[static_cast<size_t>(c)], want) << "scrolled " << k << " cell " << c;
        }
    }
    loose_lines_.push_back(line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScrolledSkip,
    testing::Values(
        SkipCase{"tabs", Encoding::Utf8, "ab\tcdefghijkl\t\tmnopqrst\tx"},
        SkipCase{"controls", Encoding::Utf8, std::string("abcdefghij\x01\x02k\x7flmnopqrstu\x1b" "v")},
        SkipCase{"invalid", Encoding::Utf8, "abcdefghij\xff\xfe" "k\xe1\x88lmnopqrst\xc0\x80uv"},
        SkipCase{"wide", Encoding::Utf8, "a\xe6\xbc\xa2" "bcdefghij\xe5\xad\x97\xe5\xad\x97k\xef\xbc\xa1z"},
        SkipCase{"marks", Encoding::Utf8, "\xcc\x81" "abcdefghie\xcc\x81\xcc\x88jklmno\xe1\x88\xb0\xe1\x8d\x9dpq"},
        SkipCase{"ethiopic", Encoding::Utf8,
                 "\xe1\x88\xb0\xe1\x88\x8b\xe1\x88\x9d\xe1\x8d\xa1\xe1\x89\x89\xe1\x88\xb0\xe1\x88\x8b"
                 "\xe1\x88\x9d\xe1\x8d\xa2\xe1\x88\xb0\xe1\x88\x8b\xe1\x88\x9d abcdefghijklmnop"},
        SkipCase{"c1", Encoding::Utf8, "abcdefghij\xc2\x85klmnopqr\xc2\x9fstuvwxyz"},
        SkipCase{"code_page", Encoding::CodePage,
                 std::string("ab\x8e\xa0" "cdefgh\x01ij\t\xe1\xc8klmn\x7fop\xffqrstuv")}),
    [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

using LongLineColumn = ScreenTest;

// The column of point follows an edit before it at once, on a line far
// longer than the screen.
TEST_F(LongLineColumn, EditBeforePointMovesTheCursorAtOnce)
{
    std::string text;
    for (int k = 0; k < 3000; ++k)
        text += "\xe1\x88\xb0";   // ሰ
    Window* w = single_window({text});
    w->buffer->encoding = Encoding::Utf8;
    put_point(w, 0, 1500 * 3);
    redraw();
    const int32_t before = w->first_column + screen().point_screen_column;
    EXPECT_EQ(before, 1500);

    // A wide letter, a control, then a tab put in before them, each near
    // the line's start.
    struct Edit {
        std::string bytes;
        int32_t column;
    };
    for (const Edit& e : {Edit{"\xe6\xbc\xa2", 1502}, Edit{"\x01", 1504}, Edit{"\t", 1509}}) {
        w->point_offset = 3 * 3;
        ASSERT_EQ(line_insert_run(reinterpret_cast<const unsigned char*>(e.bytes.data()),
                                  static_cast<int32_t>(e.bytes.size())),
                  TRUE);
        w->point_offset = 1500 * 3 + (w->point_line->length - static_cast<int32_t>(text.size()));
        w->flags |= WFMOVE;
        redraw();
        EXPECT_EQ(w->first_column + screen().point_screen_column, e.column) << e.column;
        EXPECT_EQ(line_display_column(w->point_line, w->point_offset, Encoding::Utf8), e.column);
    }
}

} // namespace
