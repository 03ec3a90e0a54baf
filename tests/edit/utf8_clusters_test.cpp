// In a UTF-8 buffer a character is what the user takes for one: a grapheme
// cluster (a letter with its marks, an emoji sequence), for motion and
// deletion; the position report names code points and counts characters.
#include <gtest/gtest.h>

#include <string>

#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class Utf8Clusters : public EditorTest {
protected:
    void load_utf8(std::string_view text)
    {
        current_buffer()->flags &= ~BUFFER_CHANGED;   // a second text replaces the first unasked
        current_buffer()->encoding = Encoding::Utf8;
        load_buffer(text);
    }
    void go(int32_t offset) { current_window()->point_offset = offset; }
};

struct Cluster {
    const char* name;
    const char* text;
};

const Cluster kClusters[] = {
    {"ethiopic_gemination_mark", "ሰ\u135F"},
    {"ethiopic_vowel_length_mark", "ሰ\u135D"},
    {"ethiopic_combining_mark_135E", "ሰ\u135E"},
    {"latin_acute", "e\u0301"},
    {"two_marks", "a\u0301\u0323"},
    {"variation_selector_16", "\u2764\uFE0F"},
    {"emoji_zwj_sequence", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    {"flag", "\U0001F1EA\U0001F1F9"},
    {"keycap", "1\uFE0F\u20E3"},
    {"hangul_jamo", "\u1100\u1161\u11A8"},
};

class WholeClusters : public Utf8Clusters, public testing::WithParamInterface<Cluster> {};

TEST_P(WholeClusters, MotionAndDeletionTakeTheWholeCluster)
{
    const std::string cluster = GetParam().text;
    const std::string line = "x" + cluster + "y";
    const auto after = static_cast<int32_t>(1 + cluster.size());
    load_utf8(line);
    go(1);
    type("^F");
    EXPECT_EQ(point(), (Pos{0, after}));
    type("^B");
    EXPECT_EQ(point(), (Pos{0, 1}));
    type("^D");
    EXPECT_EQ(buffer_text(), "xy");

    load_utf8(line);
    go(after);
    type("^H");
    EXPECT_EQ(buffer_text(), "xy");
    EXPECT_EQ(point(), (Pos{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Utf8, WholeClusters, testing::ValuesIn(kClusters),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Utf8Clusters, ClustersEndAtInvalidBytesAndCountsRepeat)
{
    // A stray byte stands alone, even before a mark; two flags are two.
    load_utf8("a\xFF\u0301\U0001F1EA\U0001F1F9\U0001F1EA\U0001F1F9b");
    type("^F^F");
    EXPECT_EQ(point(), (Pos{0, 2}));
    type("^F");
    EXPECT_EQ(point(), (Pos{0, 4}));
    type("^U2^F");
    EXPECT_EQ(point(), (Pos{0, 20}));
    type("^U2^H");
    EXPECT_EQ(buffer_text(), "a\xFF\u0301b");
}

TEST_F(Utf8Clusters, CodePageBytesStayOneCharacterEach)
{
    load_buffer("a\xCC\x81z");   // bytes, not a sequence, in a code-page buffer
    type("^F");
    EXPECT_EQ(point(), (Pos{0, 1}));
    type("^D");
    EXPECT_EQ(buffer_text(), "a\x81z");
}

TEST_F(Utf8Clusters, PositionReportNamesTheCodePointAndCountsCharacters)
{
    load_utf8("ሀሁ a\nb");
    go(3);
    type("^X=");
    const std::string m = last_message();
    EXPECT_NE(m.find("U+1201"), std::string::npos) << m;
    EXPECT_NE(m.find("1/7 (14%)"), std::string::npos) << m;   // characters, not bytes
    EXPECT_EQ(m.find("0xe1"), std::string::npos) << m;
    go(0);
    type("^X=");
    EXPECT_NE(std::string(last_message()).find("U+1200"), std::string::npos) << last_message();
    // An invalid byte is named as the byte it is.
    load_utf8("\xFFz");
    type("^X=");
    EXPECT_NE(std::string(last_message()).find("0xff"), std::string::npos) << last_message();
}

TEST_F(Utf8Clusters, PositionReportInACodePageBufferCountsBytes)
{
    load_buffer("\xE1\x88\x80 a\nb");
    current_window()->point_offset = 1;
    type("^X=");
    const std::string m = last_message();
    EXPECT_NE(m.find("0x88"), std::string::npos) << m;
    EXPECT_NE(m.find("1/8 (12%)"), std::string::npos) << m;
}

} // namespace
