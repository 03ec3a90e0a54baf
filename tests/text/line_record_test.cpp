// The line record: links that are short distances, far links held in a
// table, and sizes held in front of a line that needs 32 bits. Every link
// and size must read back as it was set, whatever kind of line holds it.
#include "text/line_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <random>
#include <vector>

#include "editor_state.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "text/far_links.h"
#include "text/line.h"
#include "text/line_pool.h"

namespace {

const LinePool& pool() { return g_editor.text.line_pool; }

TEST(FarLinkTable, KeepsWhatIsPutAsAMapDoesThroughGrowthAndRemoval)
{
    FarLinkTable table;
    std::map<const Line*, Line*> model;
    std::mt19937 rnd(31);
    // Keys as lines lie: 8 to 40 bytes apart in a few regions, so that
    // many share a home slot and removals shift runs of entries.
    std::vector<const Line*> keys;
    for (uintptr_t region : {0x10000000u, 0x7f000000u})
        for (uintptr_t at = region, i = 0; i < 3000; ++i, at += 8 + 8 * (rnd() % 5))
            keys.push_back(reinterpret_cast<const Line*>(at));
    for (int step = 0; step < 60000; ++step) {
        const Line* key = keys[rnd() % (step < 20000 ? 300 : keys.size())];
        auto* value = reinterpret_cast<Line*>(static_cast<uintptr_t>(rnd()) << 3);
        FarLink* found = far_link_find(table, key);
        ASSERT_EQ(found != nullptr, model.count(key) == 1) << step;
        if (found) {
            ASSERT_EQ(found->link[1], model[key]) << step;
        }
        if (rnd() % 3 == 0) {
            far_link_erase(table, key);
            model.erase(key);
        } else {
            FarLink* e = found ? found : far_link_add(table, key);
            ASSERT_NE(e, nullptr);
            e->link[1] = value;
            model[key] = value;
        }
    }
    for (const auto& [key, value] : model) {
        FarLink* e = far_link_find(table, key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->link[1], value);
    }
    far_link_clear(table);
    EXPECT_EQ(far_link_find(table, keys[0]), nullptr);
}

class LineRecordTest : public EditorStateTest {};

// A list of lines of every kind, relinked at random; walking it either way
// must give the order a plain list keeps, and nothing may stay in the
// far-link table for lines that are gone.
TEST_F(LineRecordTest, LinksOfEveryKindOfLineReadBackThroughRandomRelinking)
{
    std::mt19937 rnd(7);
    std::vector<Line*> lines;
    // Small lines in slabs, some so far apart that their links cannot be
    // short, and lines with their own sizes (made by editing).
    for (int i = 0; i < 400; ++i) {
        int kind = static_cast<int>(rnd() % 4);
        Line* l = kind == 0 ? line_alloc(static_cast<int32_t>(rnd() % 40))
                            : line_alloc_packed(static_cast<int32_t>(rnd() % 40));
        ASSERT_NE(l, nullptr);
        lines.push_back(l);
        if (kind == 3)   // a gap of slab, so that the next one is far
            line_release(line_alloc_packed(LINE_SMALL_MOST));
    }
    Line* header = line_alloc(0);
    std::list<Line*> model;
    auto check = [&](int step) {
        std::vector<Line*> forward, backward;
        for (Line* l = header->next; l != header && forward.size() <= model.size(); l = l->next)
            forward.push_back(l);
        for (Line* l = header->previous; l != header && backward.size() <= model.size();
             l = l->previous)
            backward.insert(backward.begin(), l);
        std::vector<Line*> want(model.begin(), model.end());
        ASSERT_EQ(forward, want) << step;
        ASSERT_EQ(backward, want) << step;
    };
    for (int step = 0; step < 4000; ++step) {
        Line* l = lines[rnd() % lines.size()];
        auto at = std::find(model.begin(), model.end(), l);
        if (at != model.end()) {
            // Unlinked as line_free does, then left linked to itself.
            l->previous->next = l->next;
            l->next->previous = l->previous;
            l->next = l->previous = l;
            model.erase(at);
        } else {
            size_t where = model.empty() ? 0 : rnd() % (model.size() + 1);
            auto before = std::next(model.begin(), static_cast<long>(where));
            line_link_before(l, before == model.end() ? header : *before);
            model.insert(before, l);
        }
        check(step);
        if (HasFailure())
            break;
    }
    for (Line* l : model) {
        l->previous->next = l->next;
        l->next->previous = l->previous;
    }
    for (Line* l : lines)
        line_release(l);
    line_release(header);
    EXPECT_EQ(pool().far_links.count, 0u);
    for (const FarLink& e : pool().far_links.front)
        EXPECT_EQ(e.line, nullptr);
}

TEST_F(LineRecordTest, ANarrowedOffEndHasNoLineOnEitherKind)
{
    for (Line* l : {line_alloc_packed(3), line_alloc(3)}) {
        l->next = nullptr;
        EXPECT_EQ(l->next, nullptr);
        EXPECT_EQ(l->previous, l);
        l->previous = nullptr;
        l->next = l;
        EXPECT_EQ(l->previous, nullptr);
        EXPECT_EQ(l->next, l);
        l->previous = l;
        line_release(l);
    }
}

TEST_F(LineRecordTest, SizesReadBackAsSetOnEitherKind)
{
    struct Case {
        const char* what;
        Line* line;
        int32_t capacity;
    };
    const int32_t big = 3 * 65536 + 5;
    for (const Case& c : {Case{"small, in a slab", line_alloc_packed(100), 100},
                          Case{"small, made by editing", line_alloc(100), 100},
                          Case{"longer than 16 bits", line_alloc(big), big}}) {
        SCOPED_TRACE(c.what);
        Line* l = c.line;
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->capacity, c.capacity);
        EXPECT_EQ(l->length, c.capacity);
        l->length = 0;
        EXPECT_EQ(l->length, 0);
        l->length += c.capacity - 1;
        ++l->length;
        EXPECT_EQ(l->length, c.capacity);
        EXPECT_EQ(l->length--, c.capacity);
        EXPECT_EQ(l->length, c.capacity - 1);
        EXPECT_EQ(l->capacity, c.capacity) << "a length written over the capacity";
        std::memset(l->text, 'x', static_cast<size_t>(c.capacity));
        EXPECT_EQ(l->capacity, c.capacity) << "text written over the record";
        line_release(l);
    }
}

} // namespace
