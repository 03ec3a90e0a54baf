/*
 * Checks the region, the text between mark 0 and point, and the commands that use it: killing,
 * copying, changing case and narrowing. find_region turns the two ends, in either order, into a
 * start and a size, counting each line break as one character. Text taken from a region shows line
 * breaks as carriage returns. Narrowing hides the lines outside the region until widening puts
 * them back, and it cannot be nested.
 */
#include <gtest/gtest.h>

#include <string>

#include "edit/edit.h"
#include "edit_fixture.h"

namespace edit_test {
namespace {

using RegionTest = EditTest;

TEST_F(RegionTest, FindRegionEitherOrderAndWithoutMark)
{
    load({"abcdef", "gh", "ijk"});
    Region r{};
    EXPECT_EQ(find_region(r), FALSE);
    EXPECT_EQ(std::string(region_text()), "ERROR");
    struct Case {
        Point point;
        Point mark;
        int start_line;
        int32_t start_offset;
        int32_t size;
    };
    for (Case c : {Case{{0, 4}, {0, 1}, 0, 1, 3}, Case{{0, 1}, {0, 4}, 0, 1, 3},
                   Case{{0, 2}, {2, 1}, 0, 2, 9}, Case{{2, 1}, {0, 2}, 0, 2, 9},
                   Case{{2, 0}, {-1, 0}, 2, 0, 4}}) {
        go(c.point.first, c.point.second);
        if (c.mark.first < 0) {
            // The buffer's end is a position on the header line, so line -1 is set by hand here.
            current_window()->mark_lines[0] = main_->header_line;
            current_window()->mark_offsets[0] = 0;
        } else {
            mark_at(c.mark.first, c.mark.second);
        }
        ASSERT_EQ(find_region(r), TRUE);
        EXPECT_EQ(r.line, nth(c.start_line));
        EXPECT_EQ(r.offset, c.start_offset);
        EXPECT_EQ(r.size, c.size);
    }
}

TEST_F(RegionTest, LineCountOfARegionEndingAtALineStart)
{
    load({"abcde", "fgh", "ij", "klm"});
    mark_at(0, 2);
    go(3, 0);
    EXPECT_EQ(region_line_count(), 3);
    EXPECT_EQ(point(), Point(0, 2));
}

TEST_F(RegionTest, RegionTextGivesLineEndsAsReturnsAndAtMost127)
{
    load({"ab", "cd", std::string(300, 'x')});
    mark_at(0, 1);
    go(1, 1);
    EXPECT_EQ(std::string(region_text()), "b\rc");
    // The region is now over 300 characters long, and the returned text is cut to 127.
    go(2, 300);
    EXPECT_EQ(std::string(region_text()).size(), 127u);
}

TEST_F(RegionTest, KillRegionAndConsecutiveKillsAppend)
{
    load({"abcdef", "ghi"});
    go(0, 1);
    mark_at(0, 4);
    ASSERT_EQ(run(kill_region), TRUE);
    EXPECT_EQ(lines(), (Lines{"aef", "ghi"}));
    EXPECT_EQ(kill_text(), "bcd");
    ASSERT_EQ(run(kill_to_end_of_line), TRUE);
    // Setting the mark and point directly does not end the kill chain, so "\rgh" joins "bcdef".
    // The end_of_line command further down does end it, and the copy replaces the entry.
    mark_at(0, 1);
    go(1, 2);
    ASSERT_EQ(run(kill_region), TRUE);
    EXPECT_EQ(kill_text(), "bcdef\rgh");
    EXPECT_EQ(lines(), (Lines{"ai"}));
    ASSERT_EQ(run(end_of_line), TRUE);
    mark_at(0, 0);
    ASSERT_EQ(run(copy_region), TRUE);
    EXPECT_EQ(kill_text(), "ai");
    EXPECT_EQ(point(), Point(0, 2));
}

// copy-region takes what kill-region would, line breaks as 0x0D.
struct CopyCase {
    int mark_line;
    int32_t mark_offset;
    int point_line;   // 3: the end of the buffer
    int32_t point_offset;
    const char* copied;
};

class CopyRegionTest : public RegionTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyRegionTest, CopiesTheRegionsText)
{
    const CopyCase& c = GetParam();
    load({"abc", "", "defg"});
    mark_at(c.mark_line, c.mark_offset);
    go(c.point_line, c.point_offset);   // line 3 is the header: the end
    ASSERT_EQ(run(copy_region), TRUE);
    EXPECT_EQ(kill_text(), c.copied);
    EXPECT_EQ(lines(), (Lines{"abc", "", "defg"}));
}

// The second case has point before the mark and gives the same text order. The empty line
// contributes just its own break, and a region of size zero succeeds with empty text.
INSTANTIATE_TEST_SUITE_P(Regions, CopyRegionTest,
                         testing::Values(CopyCase{0, 1, 0, 3, "bc"}, CopyCase{2, 2, 0, 1, "bc\r\rde"},
                                         CopyCase{0, 0, 3, 0, "abc\r\rdefg\r"},
                                         CopyCase{1, 0, 2, 0, "\r"}, CopyCase{2, 4, 3, 0, "\r"},
                                         CopyCase{0, 2, 0, 2, ""}));

TEST_F(RegionTest, CaseRegionChangesOnlyLetters)
{
    // The literal is split after \xC0 because a hex escape would otherwise take the digit 1 as
    // part of itself.
    load({"ab\xC0" "1\x81", "Cd"});
    mark_at(0, 0);
    go(1, 2);
    ASSERT_EQ(run(case_region_upper), TRUE);
    EXPECT_EQ(lines(), (Lines{"AB\xC0" "1\x9A", "CD"}));   // 129 has the capital 154
    ASSERT_EQ(run(case_region_lower), TRUE);
    EXPECT_EQ(lines(), (Lines{"ab\xC0" "1\x81", "cd"}));
    main_->modes |= MODE_VIEW;
    EXPECT_EQ(run(case_region_upper), FALSE);
    EXPECT_EQ(run(kill_region), FALSE);
    // Copying leaves the buffer's text alone, so view mode allows it while refusing the other two.
    EXPECT_EQ(run(copy_region), TRUE);
}

TEST_F(RegionTest, NarrowingKeepsWholeLinesAndWideningRestoresTheOrder)
{
    load({"1", "2", "3", "4", "5", "6"});
    mark_at(1, 0);
    go(4, 0);
    ASSERT_EQ(run(narrow_to_region), TRUE);
    EXPECT_EQ(lines(), (Lines{"2", "3", "4"}));
    EXPECT_TRUE(main_->flags & BUFFER_NARROWED);
    EXPECT_EQ(point(), Point(0, 0));
    EXPECT_EQ(current_window()->top_line, nth(0));
    EXPECT_EQ(run(narrow_to_region), FALSE);
    ASSERT_EQ(run(end_of_file), TRUE);
    // At the buffer's end there is no line to insert into, so the 'x' becomes a line of its own,
    // and widening must place the hidden tail after it.
    ASSERT_EQ(line_insert(1, 'x'), TRUE);   // edits inside the narrowed text stay
    ASSERT_EQ(run(widen_from_region), TRUE);
    EXPECT_EQ(lines(), (Lines{"1", "2", "3", "4", "x", "5", "6"}));
    EXPECT_FALSE(main_->flags & BUFFER_NARROWED);
    EXPECT_EQ(run(widen_from_region), FALSE);
}

TEST_F(RegionTest, NarrowingARegionWithinOneLineIsRefused)
{
    load({"abc", "def"});
    mark_at(0, 1);
    go(0, 3);
    // No line break lies in the region, so there is no whole line to keep. Point has moved to the
    // line's start despite the refusal.
    EXPECT_EQ(run(narrow_to_region), FALSE);
    EXPECT_EQ(point(), Point(0, 0));
    EXPECT_EQ(lines(), (Lines{"abc", "def"}));
}

TEST_F(RegionTest, NarrowingFromTheFirstLineToTheEnd)
{
    load({"a", "b"});
    mark_at(0, 0);
    ASSERT_EQ(run(end_of_file), TRUE);
    // Nothing is hidden before or after the region here, so widening has to cope with two empty
    // remainders.
    ASSERT_EQ(run(narrow_to_region), TRUE);
    EXPECT_EQ(lines(), (Lines{"a", "b"}));
    ASSERT_EQ(run(widen_from_region), TRUE);
    EXPECT_EQ(lines(), (Lines{"a", "b"}));
}

}  // namespace
}  // namespace edit_test
