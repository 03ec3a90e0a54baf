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

namespace {

// Columns on a long line, against a walk from the line's start, after each
// of many edits of every kind at random places: the remembered columns
// never outlive the text they were worked out from.
TEST_F(LongLineColumn, RememberedColumnsFollowEveryEdit)
{
    static const std::vector<std::string> pieces = {
        "\t", "\x01", "\x7f", "\xe1\x88", "\x88\xb0", "\xb0", "\xe1", "\xe6\xbc\xa2", "\xcc\x81",
        "\xe1\x8d\x9d", "\xe1\x89\x89", "\xe1\x88\xb0\xe1\x88\x8b", "\xff", "\xc2\x85", "abc", " "};
    std::string text;
    for (int k = 0; text.size() < 70000; ++k)
        text += k % 7 == 0 ? pieces[static_cast<size_t>(k) % pieces.size()]
                             : std::string("\xe1\x88\x9d\xe1\x8d\xa1" "ab");
    Window* w = single_window({text});
    w->buffer->encoding = Encoding::Utf8;
    const Codec& utf8 = codec_for(Encoding::Utf8);
    unsigned r = 12345;
    auto next = [&r](uint32_t n) {
        r = r * 1103515245u + 12345u;
        return static_cast<int32_t>((r >> 8) % n);
    };
    auto check = [&](int32_t at, const char* after) {
        const Line* line = w->buffer->header_line->next;
        const int tab = tab_size();
        ASSERT_EQ(line_display_column(line, at, Encoding::Utf8),
                  utf8.columns(line->text, line->length, 0, at, 0, tab))
            << "at " << at << " after " << after;
        const int32_t target = utf8.columns(line->text, line->length, 0, at, 0, tab);
        int32_t col = 0;
        ASSERT_EQ(line_offset_at_display_column(line, target, Encoding::Utf8),
                  utf8.reach(line->text, line->length, 0, line->length, 0, target, tab, &col))
            << "column " << target << " after " << after;
    };
    for (int round = 0; round < 250; ++round) {
        Line* line = w->buffer->header_line->next;
        check(line->length, "a walk to the end");
        // Half the edits fall a few bytes either side of where the columns
        // are remembered (every few KB), where a character before may change.
        int32_t at = next(static_cast<uint32_t>(line->length + 1));
        if (next(2))
            at = std::clamp(16384 * (1 + next(4)) + next(12) - 6, 0, static_cast<int32_t>(line->length));
        w->point_line = line;
        w->point_offset = at;
        const char* what = "";
        switch (next(5)) {
        case 0: {
            const std::string& p = pieces[static_cast<size_t>(next(static_cast<uint32_t>(pieces.size())))];
            ASSERT_EQ(line_insert_run(reinterpret_cast<const unsigned char*>(p.data()), static_cast<int32_t>(p.size())),
                      TRUE);
            what = "an insert";
            break;
        }
        case 1:
            if (at < line->length) {
                ASSERT_EQ(line_delete(std::min(line->length - at, 1 + next(5)), false), TRUE);
            }
            what = "a delete";
            break;
        case 2:
            if (at < line->length)
                line_put_byte(line, at, static_cast<unsigned char>("\t\x88\xe1 \xb0\x01"[next(6)]));
            what = "a byte put";
            break;
        case 3:
            ASSERT_EQ(line_newline(), TRUE);
            w->point_line = w->buffer->header_line->next;
            w->point_offset = w->point_line->length;
            ASSERT_EQ(line_join(), TRUE);
            what = "a break and a join";
            break;
        default:
            set_tab_size(next(2) ? 8 : 3);
            what = "a tab size";
            break;
        }
        line = w->buffer->header_line->next;
        for (int32_t d : {-9, -5, -4, -3, -1, 0, 1, 3, 20000})
            check(std::clamp(at + d, 0, static_cast<int32_t>(line->length)), what);
        check(next(static_cast<uint32_t>(line->length + 1)), what);
    }
    set_tab_size(8);
}

} // namespace

namespace {

// A stray lead byte becomes part of a letter when its continuation is typed
// just after it: the column of everything after changes, though nothing
// before the typing did. Tried near every 4 KB, where columns may be kept.
TEST_F(LongLineColumn, TypingAfterAStrayByteJoinsItAtOnce)
{
    Window* w = single_window({std::string(70000, 'a')});
    w->buffer->encoding = Encoding::Utf8;
    const Codec& utf8 = codec_for(Encoding::Utf8);
    static const unsigned char kTail[] = {0x88, 0xB0};   // with 0xE1 before: ሰ
    for (int32_t base = 4096; base <= 65536; base += 4096)
        for (int32_t d = -5; d <= 5; ++d) {
            Line* line = w->buffer->header_line->next;
            const int32_t at = base + d;
            line_put_byte(line, at - 1, 0xE1);
            ASSERT_EQ(line_display_column(line, line->length, Encoding::Utf8), 70000);
            w->point_line = line;
            w->point_offset = at;
            ASSERT_EQ(line_insert_run(kTail, 2), TRUE);
            line = w->buffer->header_line->next;
            ASSERT_EQ(line_display_column(line, line->length, Encoding::Utf8), 70000)   // one "a" and its tail now one letter
                << "after " << at;
            ASSERT_EQ(line_display_column(line, line->length, Encoding::Utf8),
                      utf8.columns(line->text, line->length, 0, line->length, 0, tab_size()));
            w->point_offset = at;
            ASSERT_EQ(line_delete(2, false), TRUE);
            line_put_byte(line, at - 1, 'a');
        }
}

} // namespace
