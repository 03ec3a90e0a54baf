// The slabs that hold the lines of files read: lines end to end, slabs
// given back only with their last line, and lines of a read file edited,
// joined, killed and freed like any other.
#include "text/line_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "command/commands.h"
#include "editor_state.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

const LinePool& pool() { return g_editor.text.line_pool; }

class LinePoolTest : public EditorStateTest {};

TEST_F(LinePoolTest, PackedLinesLieEndToEndAndHoldTheirText)
{
    std::vector<Line*> lines;
    for (int32_t n = 0; n < 300; ++n) {
        Line* l = line_alloc_packed(n);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->length, n);
        EXPECT_EQ(l->capacity, n);
        // A big file costs its text and one record a line, nothing between.
        if (n > 0) {
            EXPECT_EQ(reinterpret_cast<unsigned char*>(l),
                      lines.back()->text + lines.back()->capacity) << n;
        }
        EXPECT_EQ(l->next, l);
        EXPECT_EQ(l->previous, l);
        std::memset(l->text, 'a' + n % 26, static_cast<size_t>(l->capacity));
        lines.push_back(l);
    }
    // No line overwrote its neighbour.
    for (int32_t n = 0; n < 300; ++n)
        for (int32_t i = 0; i < lines[n]->capacity; ++i)
            ASSERT_EQ(lines[n]->text[i], 'a' + n % 26) << n;
    EXPECT_FALSE(pool().slabs.empty());
    for (Line* l : lines)
        line_release(l);
    EXPECT_TRUE(pool().slabs.empty());
}

TEST_F(LinePoolTest, ASlabGoesBackOnlyWithItsLastLine)
{
    // Lines until a second slab is started, so the first is full.
    std::vector<Line*> first;
    while (pool().slabs.size() < 2) {
        Line* l = line_alloc_packed(90);
        ASSERT_NE(l, nullptr);
        first.push_back(l);
    }
    Line* in_second = first.back();
    first.pop_back();
    // Freed from the middle outwards, the first slab stays until the end.
    std::rotate(first.begin(), first.begin() + static_cast<long>(first.size() / 2), first.end());
    for (size_t i = 0; i + 1 < first.size(); ++i)
        line_release(first[i]);
    EXPECT_EQ(pool().slabs.size(), 2u);
    line_release(first.back());
    EXPECT_EQ(pool().slabs.size(), 1u);
    line_release(in_second);
    EXPECT_TRUE(pool().slabs.empty());
    // A fresh slab is started after every one has gone.
    Line* again = line_alloc_packed(10);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pool().slabs.size(), 1u);
    line_release(again);
}

// An emptied slab is kept (at most LINE_SPARE_SLABS of them) and the next
// slab is carved from it; releasing the pool gives the kept ones back.
TEST_F(LinePoolTest, AnEmptiedSlabIsReused)
{
    std::vector<Line*> lines;
    for (size_t i = 0; i < LINE_SPARE_SLABS + 2; ++i) {
        Line* l = line_alloc_packed(10);
        ASSERT_NE(l, nullptr);
        lines.push_back(l);
        g_editor.text.line_pool.filling = nullptr;   // the next line starts a slab of its own
    }
    for (Line* l : lines)
        line_release(l);
    EXPECT_TRUE(pool().slabs.empty());
    EXPECT_EQ(pool().spare.size(), LINE_SPARE_SLABS);
    Line* again = line_alloc_packed(10);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pool().spare.size(), LINE_SPARE_SLABS - 1);
    std::memset(again->text, 'y', 10);
    line_release(again);
    line_pool_release();
    EXPECT_TRUE(pool().spare.empty());
}

// A freed long line's storage is kept, one at most, for the next long line
// it suits: one no bigger and at least half its size.
TEST_F(LinePoolTest, AFreedLongLineIsReusedByTheNextItSuits)
{
    struct {
        const char* what;
        int32_t freed;
        int32_t wanted;
        bool reused;
    } cases[] = {
        {"the same length", 1 << 20, 1 << 20, true},
        {"a shorter line, more than half", 1 << 20, 600 * 1024, true},
        {"a line less than half", 1 << 20, 400 * 1024, false},
        {"a longer line", 1 << 20, (1 << 20) + 1, false},
        {"a short line", 1 << 20, 1000, false},
        {"freed too short to keep", SPARE_LINE_LEAST - 1, SPARE_LINE_LEAST - 1, false},
    };
    for (const auto& c : cases) {
        Line* freed = line_alloc(c.freed);
        ASSERT_NE(freed, nullptr);
        std::memset(freed->text, 'f', static_cast<size_t>(c.freed));
        line_release(freed);
        const bool kept = pool().spare_line == freed;
        EXPECT_EQ(kept, c.freed >= SPARE_LINE_LEAST) << c.what;
        Line* next = line_alloc(c.wanted);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(kept && next == freed && !pool().spare_line, c.reused) << c.what;
        EXPECT_EQ(next->length, c.wanted) << c.what;
        EXPECT_GE(next->capacity, c.wanted) << c.what;
        EXPECT_EQ(next->next, next) << c.what;
        std::memset(next->text, 'n', static_cast<size_t>(c.wanted));
        line_release(next);
        line_pool_release();
        EXPECT_EQ(pool().spare_line, nullptr) << c.what;
    }
}

TEST_F(LinePoolTest, LongLinesAndOrdinaryLinesAreFreedTheirOwnWay)
{
    auto big = static_cast<int32_t>(LINE_SLAB_LARGEST);
    Line* small = line_alloc_packed(5);
    Line* large = line_alloc_packed(big);
    Line* plain = line_alloc(7);
    ASSERT_TRUE(small && large && plain);
    EXPECT_EQ(large->length, big);
    std::memset(large->text, 'x', static_cast<size_t>(big));
    EXPECT_EQ(pool().slabs.size(), 1u);   // only the small line is in a slab
    line_release(large);
    line_release(plain);
    EXPECT_EQ(pool().slabs.size(), 1u);
    line_release(small);
    EXPECT_TRUE(pool().slabs.empty());
    line_release(nullptr);
}

class ReadFileLines : public EditorTest {
protected:
    TempDir dir;
};

std::string numbered_lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + " of the text\r\n";
    return text;
}

TEST_F(ReadFileLines, EditedJoinedAndKilledLinesOfAReadFileAreFreedWithTheirSlabs)
{
    std::string path = dir.file("many.txt");
    // Enough lines for three slabs or so.
    const int count = static_cast<int>(3 * LINE_SLAB_BYTES / 48);
    write_bytes(path, numbered_lines(count));
    ASSERT_EQ(read_into_buffer(path.c_str()), TRUE);
    ASSERT_GE(pool().slabs.size(), 2u);

    // Grow a packed line past its room, join two, kill a run of lines
    // reaching into the next slab, and break one.
    type("M-<");
    type(std::string(40, '#'));
    type("^E^D");
    // From the first slab into the next (arguments stop at 32767).
    const int killed = 60000;
    type("^U30000^K^U30000^K");
    type("^U5^N^A^O");
    EXPECT_EQ(point().line, 5);
    std::string text = buffer_text();
    auto line = [&](int i) { return "line " + std::to_string(killed + i) + " of the text"; };
    std::string head = std::string(40, '#') + "line 0 of the text" + line(1) + "\n" + line(2) +
                       "\n" + line(3) + "\n" + line(4) + "\n" + line(5) + "\n\n" + line(6);
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count - killed - 1);

    // Reading another file into the buffer frees every line read before.
    std::string other = dir.file("other.txt");
    write_bytes(other, "just one\r\n");
    current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    ASSERT_EQ(read_into_buffer(other.c_str()), TRUE);
    EXPECT_EQ(buffer_text(), "just one");
    EXPECT_EQ(pool().slabs.size(), 1u);   // the new line's
}

TEST_F(ReadFileLines, ADenseReplaceGivesBackTheSlabsOfTheLinesItRebuildsAndUndoes)
{
    std::string path = dir.file("dense.txt");
    // Enough lines for three slabs or so; two in three lines have a match
    // (so every slab holds lines the replace leaves alone), and a run of
    // lines without one is longer than a short gap. A line here takes
    // about 20 bytes of slab.
    const int count = static_cast<int>(3 * LINE_SLAB_BYTES / 20);
    std::string text;
    for (int i = 0; i < count; ++i) {
        bool alone = i % 3 == 0 || (i >= 1000 && i < 1040);
        text += (alone ? "plain " : "has shi ") + std::to_string(i) + "\r\n";
    }
    write_bytes(path, text);
    ASSERT_EQ(read_into_buffer(path.c_str()), TRUE);
    const size_t slabs = pool().slabs.size();
    ASSERT_GE(slabs, 3u);
    std::string before = buffer_text();

    // A mark on a line the replace leaves alone follows it.
    Window* w = current_window();
    type("M-<");
    w->mark_lines[0] = w->point_line;
    for (int i = 0; i < 33; ++i)
        w->mark_lines[0] = w->mark_lines[0]->next;
    w->mark_offsets[0] = 3;
    const Line* alone = w->mark_lines[0];
    // Alt-L: Latin input, for the prompts.
    type("A-LM-Rshi^[xyzw^[");

    std::string want;
    size_t from = 0;
    for (size_t at; (at = before.find("shi", from)) != std::string::npos; from = at + 3) {
        want.append(before, from, at - from);
        want += "xyzw";
    }
    want.append(before, from);
    // (Compared whole: a difference of megabytes is no use shown.)
    EXPECT_TRUE(buffer_text() == want);
    // The lines left alone moved with the rebuilt ones, so the file's
    // slabs went back (or hold the new lines).
    EXPECT_LE(pool().slabs.size(), slabs + 1);
    // They lie beside each other too: only lines at the ends of slabs and
    // beside a line left where it was need a link held apart.
    EXPECT_LE(pool().far_links.count, 4 * pool().slabs.size());
    const Line* marked = w->mark_lines[0];
    EXPECT_NE(marked, alone);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(marked->text),
                          static_cast<size_t>(marked->length)),
              "plain 33");
    EXPECT_EQ(w->mark_offsets[0], 3);

    type("^_");
    EXPECT_TRUE(buffer_text() == before);
}

} // namespace
