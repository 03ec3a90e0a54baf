/*
 * Checks that the encoder turns a grid of cells into the escape sequences and UTF-8 text that
 * bring a terminal from the last frame to the new one. Some tests compare the exact bytes; others
 * feed them to Replay, a small model of a terminal, and compare its grid with the cells. The
 * encoder remembers what it sent, so a Replay has to be given each frame in order from the first
 * one. Tests of a later change therefore send one frame first and throw its output away.
 */
#include "platform/output_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/utf8.h"

namespace {

// Replays what the encoder sends (moves, SGR, UTF-8 text, cursor on/off)
// onto a grid of code points and attributes, to check a frame rebuilds the
// cells.
struct Replay {
    int rows;
    int columns;
    std::vector<char32_t> glyphs;
    // An attribute of -1 marks a cell that no frame has drawn yet.
    std::vector<int> attributes;
    // How many combining marks have joined each cell; which marks they were is not kept.
    std::vector<int> marks;
    int row = 0;
    int column = 0;
    // The attribute in force, -1 until the first SGR arrives. Like the cursor place it lasts from
    // one apply to the next, as on a real terminal.
    int attribute = -1;

    Replay(int r, int c) : rows(r), columns(c), glyphs(static_cast<std::size_t>(r * c), U' '),
                           attributes(static_cast<std::size_t>(r * c), -1),
                           marks(static_cast<std::size_t>(r * c), 0) {}

    // PC attribute back from "0;fg;bg".
    static int attribute_of(const std::string& p)
    {
        // Indexed by ANSI colour, giving the PC one: red and blue trade places, so ANSI 1 gives PC
        // 4. For "0;93;44" the foreground is 8 + kPc[3] = 14 and the background kPc[4] = 1, which
        // makes 0x1E.
        static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        int fg = 0;
        int bg = 0;
        // Reading stops after the background, so the ";4" of an underline is passed over.
        std::sscanf(p.c_str(), "0;%d;%d", &fg, &bg);
        int f = fg >= 90 ? 8 + kPc[fg - 90] : kPc[fg - 30];
        int b = bg >= 100 ? 8 + kPc[bg - 100] : kPc[bg - 40];
        return b << 4 | f;
    }

    void apply(const std::string& out)
    {
        std::size_t i = 0;
        while (i < out.size()) {
            if (out[i] == '\x1b') {
                ASSERT_EQ(out[i + 1], '[');
                // A sequence ends at the first of these letters. H and m are acted on below; h, l
                // and J are skipped, so showing or hiding the cursor leaves the grid alone.
                std::size_t end = out.find_first_of("HmhlJ", i + 2);
                ASSERT_NE(end, std::string::npos);
                std::string p = out.substr(i + 2, end - i - 2);
                if (out[end] == 'H') {
                    ASSERT_EQ(std::sscanf(p.c_str(), "%d;%d", &row, &column), 2);
                    // Terminal rows and columns count from 1, the grid's from 0.
                    --row;
                    --column;
                } else if (out[end] == 'm') {
                    attribute = attribute_of(p);
                }
                i = end + 1;
                continue;
            }
            Utf8Char u = utf8_decode(reinterpret_cast<const unsigned char*>(out.data()) + i,
                                     static_cast<int32_t>(out.size() - i));
            ASSERT_TRUE(u.valid);
            i += static_cast<std::size_t>(u.length);
            const char32_t cp = static_cast<char32_t>(u.code);
            // A control character outside an escape sequence fails the test here.
            ASSERT_GE(cp, 0x20u);
            const int width = cell_width(cp);
            if (width == 0) {
                ASSERT_GT(column, 0) << "a mark with nothing to join";
                // A mark takes no column: it joins the cell to the left of the cursor, and the
                // cursor stays.
                marks[static_cast<std::size_t>(row * columns + column - 1)] += 1;
                continue;
            }
            ASSERT_LE(column + width, columns) << "a write past the edge";
            glyphs[static_cast<std::size_t>(row * columns + column)] = cp;
            attributes[static_cast<std::size_t>(row * columns + column)] = attribute;
            if (width == 2) {
                // The right half is filled the way the cells hold it, so the two grids can be
                // compared place by place.
                glyphs[static_cast<std::size_t>(row * columns + column + 1)] = WIDE_TAIL;
                attributes[static_cast<std::size_t>(row * columns + column + 1)] = attribute;
            }
            column += width;
        }
    }
};

std::vector<ScreenCell> blank(int rows, int columns)
{
    return std::vector<ScreenCell>(static_cast<std::size_t>(rows * columns), blank_cell(0x07));
}

ScreenCell cell(uint8_t attribute, char32_t ch) { return ScreenCell{ch, {}, attribute}; }

TEST(OutputEncoder, FirstFrameDrawsEverythingOnce)
{
    OutputEncoder e(3, 4);
    auto cells = blank(3, 4);
    // With four columns, index 5 is row 1, column 1, the same place as the cursor passed to frame.
    cells[5] = cell(0x1F, 'x');
    std::string out = e.frame(cells, 1, 1);
    Replay r(3, 4);
    r.apply(out);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(r.glyphs[i], cells[i].ch) << i;
        EXPECT_EQ(r.attributes[i], cells[i].attribute) << i;
    }
    // Rows are reached by cursor moves alone; a line feed in the bottom row would scroll a
    // terminal.
    EXPECT_EQ(out.find("\r"), std::string::npos);
    EXPECT_EQ(out.find("\n"), std::string::npos);
}

TEST(OutputEncoder, EqualFrameSendsNothing)
{
    OutputEncoder e(2, 3);
    auto cells = blank(2, 3);
    (void)e.frame(cells, 0, 0);
    EXPECT_EQ(e.frame(cells, 0, 0), "");
}

TEST(OutputEncoder, OneChangedCellIsOneMoveAndOneSpan)
{
    OutputEncoder e(2, 5);
    auto cells = blank(2, 5);
    (void)e.frame(cells, 0, 0);
    cells[7] = cell(0x07, 'q');
    // Index 7 of five columns is row 1, column 2, hence the move to 2;3. No SGR is sent because
    // 0x07 is still in force from the first frame. The cursor is hidden while drawing, then put
    // back at its place and shown.
    EXPECT_EQ(e.frame(cells, 0, 0), "\x1b[?25l\x1b[2;3Hq\x1b[1;1H\x1b[?25h");
}

TEST(OutputEncoder, CursorMoveAloneIsOneMove)
{
    OutputEncoder e(2, 5);
    auto cells = blank(2, 5);
    (void)e.frame(cells, 0, 0);
    // No cell is drawn, so the cursor is not hidden and shown around the move.
    EXPECT_EQ(e.frame(cells, 1, 4), "\x1b[2;5H");
}

TEST(OutputEncoder, CharactersGoOutAsUtf8AndControlsNever)
{
    OutputEncoder e(1, 3);
    // 0x85 and 0x01 are control codes from the two control ranges; both are drawn as '?', which
    // keeps the columns in step.
    std::vector<ScreenCell> cells = {cell(0x07, U'\u1230'), cell(0x07, 0x85), cell(0x07, 0x01)};
    std::string out = e.frame(cells, 0, 0);
    EXPECT_NE(out.find("\xe1\x88\xb0"), std::string::npos);  // U+1230 as itself
    EXPECT_EQ(out.find('\x01'), std::string::npos);          // a control code never goes out
    EXPECT_EQ(out.find("\xc2\x85"), std::string::npos);
    Replay r(1, 3);
    r.apply(out);
    EXPECT_EQ(r.glyphs[1], U'?');
    EXPECT_EQ(r.glyphs[2], U'?');
}

// Wide characters and marks: the terminal's columns and the cells' agree
// after every frame, and a change to either half resends the whole one.
TEST(OutputEncoder, WideCharactersAndMarksKeepColumns)
{
    OutputEncoder e(1, 6);
    std::vector<ScreenCell> cells = blank(1, 6);
    cells[0] = cell(0x07, U'\u4E2D');
    cells[1] = cell(0x07, WIDE_TAIL);
    cells[2] = cell(0x07, U'\u1230');
    cells[2].marks[0] = U'\u135F';
    cells[3] = cell(0x07, 'x');
    cells[5] = cell(0x07, U'\u4E2D');  // a left half with no room for its right one
    Replay r(1, 6);
    r.apply(e.frame(cells, 0, 0));
    EXPECT_EQ(r.glyphs[0], U'\u4E2D');
    EXPECT_EQ(r.glyphs[1], WIDE_TAIL);
    EXPECT_EQ(r.glyphs[2], U'\u1230');
    EXPECT_EQ(r.marks[2], 1);
    EXPECT_EQ(r.glyphs[3], U'x');
    EXPECT_EQ(r.glyphs[5], U' ');
    // Only the right half changes, but a terminal cannot redraw half a character, so the move has
    // to go back to column 1.
    cells[1].attribute = 0x70;
    const std::string out = e.frame(cells, 0, 0);
    EXPECT_NE(out.find("\x1b[1;1H"), std::string::npos) << "the change starts at the left half";
    r.apply(out);
    EXPECT_EQ(r.glyphs[0], U'\u4E2D');
}

// The low four bits of the attribute are the foreground and the high four the background, 8 being
// the bright bit in each. 0x9C has background 8 + 1, bright blue, sent as 104, and foreground 8 +
// 4, bright red, sent as 91.
struct SgrCase {
    uint8_t attribute;
    const char* sgr;
};

class Sgr : public testing::TestWithParam<SgrCase> {};

TEST_P(Sgr, PcColoursToAnsi)
{
    EXPECT_EQ(sgr_for_attribute(GetParam().attribute), GetParam().sgr);
}

const SgrCase kSgr[] = {
    {0x07, "\x1b[0;37;40m"},
    {0x01, "\x1b[0;34;40m"},    // PC blue 1 is ANSI 4
    {0x04, "\x1b[0;31;40m"},    // PC red 4 is ANSI 1
    {0x70, "\x1b[0;30;47m"},
    {0x1E, "\x1b[0;93;44m"},    // bright yellow on blue
    {0x9C, "\x1b[0;91;104m"},   // bright red on bright blue
    {0x36, "\x1b[0;33;46m"},
};
INSTANTIATE_TEST_SUITE_P(Colours, Sgr, testing::ValuesIn(kSgr));

TEST(OutputEncoder, AttributeSentOnlyWhenItChanges)
{
    OutputEncoder e(1, 4);
    std::vector<ScreenCell> cells = {cell(0x17, 'A'), cell(0x17, 'B'), cell(0x70, 'C'), cell(0x70, 'D')};
    std::string out = e.frame(cells, 0, 0);
    // Four cells need two SGRs, one at the start of each run of equal attributes.
    EXPECT_EQ(out, "\x1b[?25l\x1b[1;1H\x1b[0;37;44mAB\x1b[0;30;47mCD\x1b[1;1H\x1b[?25h");
}

TEST(OutputEncoder, InvalidateSendsAllAgain)
{
    OutputEncoder e(1, 2);
    auto cells = blank(1, 2);
    (void)e.frame(cells, 0, 0);
    // The cells stay the same; without this call the second frame would be empty.
    e.invalidate();
    EXPECT_NE(e.frame(cells, 0, 0), "");
}

TEST(OutputEncoder, ReplayRebuildsRandomEdits)
{
    OutputEncoder e(5, 7);
    auto cells = blank(5, 7);
    Replay r(5, 7);
    uint32_t seed = 12345;  // fixed: the same edits every run
    for (int round = 0; round < 50; ++round) {
        for (int k = 0; k < 4; ++k) {
            // The picks below come from the higher bits, since the low bits of such a generator
            // repeat after a few steps. The mask 0x7F leaves out bright backgrounds, and the
            // characters run from A to Z.
            seed = seed * 1103515245 + 12345;
            std::size_t at = (seed >> 8) % cells.size();
            cells[at] = cell(static_cast<uint8_t>((seed >> 16) & 0x7F), 0x41 + (seed >> 24) % 26);
        }
        // The same Replay takes all fifty frames, so a cell wrongly left out of one shows up as a
        // difference in that round.
        r.apply(e.frame(cells, 0, 0));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ASSERT_EQ(r.glyphs[i], cells[i].ch) << round << " " << i;
            if (r.attributes[i] >= 0) {
                ASSERT_EQ(r.attributes[i], cells[i].attribute) << round << " " << i;
            }
        }
    }
}

} // namespace

TEST(OutputEncoder, UnderlineIsItsOwnSgrAndEndsWithTheSpan)
{
    OutputEncoder e(1, 4);
    auto cells = blank(1, 4);
    (void)e.frame(cells, 0, 0);
    cells[1] = ScreenCell{'a', {}, 0x07, STYLE_UNDERLINE};
    cells[2] = ScreenCell{'b', {}, 0x07, STYLE_UNDERLINE};
    cells[3] = cell(0x07, 'c');
    // All three cells have attribute 0x07, yet c needs an SGR of its own: its leading 0 is what
    // ends the underline.
    EXPECT_EQ(e.frame(cells, 0, 0),
              "\x1b[?25l\x1b[1;2H\x1b[0;37;40;4mab\x1b[0;37;40mc\x1b[1;1H\x1b[?25h");
    // Taking the underline away alone is a change to send; the plain SGR
    // is still in force from c.
    cells[1].style = 0;
    EXPECT_EQ(e.frame(cells, 0, 0), "\x1b[?25l\x1b[1;2Ha\x1b[1;1H\x1b[?25h");
}
