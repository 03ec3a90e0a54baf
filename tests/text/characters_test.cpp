// The codec: what a buffer's bytes are as characters, clusters and bytes
// again, in each encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font_map.h"
#include "text/characters.h"

namespace {

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Where clusters end, walking forward, and where they start, walking back
// from the end: the same places, or motion forward and back would disagree.
std::vector<int32_t> ends_forward(const Codec& codec, const std::string& s)
{
    std::vector<int32_t> at{0};
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;)
        at.push_back(i = codec.cluster_end(bytes(s), n, i));
    return at;
}

std::vector<int32_t> starts_backward(const Codec& codec, const std::string& s)
{
    const auto n = static_cast<int32_t>(s.size());
    std::vector<int32_t> at{n};
    for (int32_t i = n; i > 0;)
        at.insert(at.begin(), i = codec.cluster_start(bytes(s), n, i));
    return at;
}

TEST(Codec, ClustersForwardAndBackAgree)
{
    const Codec& utf8 = codec_for(Encoding::Utf8);
    const std::string kTexts[] = {
        "ሰ\u135Fላም \u135D",                                        // a mark on a letter, one alone
        "\U0001F1EA\U0001F1F9\U0001F1EA\U0001F1F9\U0001F1EA",       // flags, and half of one
        "a\u200D\U0001F468\u200D\U0001F469\u2764\uFE0F\u0301\u0301",  // joiners and a run of marks
        "\xFF\u0301\xE1\x88" "b\xCC\x81\r\n\t\u0301",               // invalid and cut bytes, controls
        std::string(200, 'x') + "\u0301" + std::string(100, '\xCC'),
    };
    for (const std::string& s : kTexts)
        EXPECT_EQ(ends_forward(utf8, s), starts_backward(utf8, s)) << s;
}

TEST(Codec, ALongRunOfMarksIsOneCluster)
{
    const Codec& utf8 = codec_for(Encoding::Utf8);
    std::string s = "ሰ";
    for (int i = 0; i < 300; ++i)
        s += "\u135F";
    const auto n = static_cast<int32_t>(s.size());
    EXPECT_EQ(utf8.cluster_end(bytes(s), n, 0), n);
    EXPECT_EQ(utf8.cluster_start(bytes(s), n, n), 0);
}

TEST(Codec, CodePageHasOneCharacterAndClusterPerByte)
{
    const Codec& page = codec_for(Encoding::CodePage);
    const std::string s = "\xE1\x88\x80\xCC\x81";
    EXPECT_TRUE(page.single_byte());
    EXPECT_FALSE(page.unicode());
    EXPECT_EQ(page.count(bytes(s), 5), 5);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(page.next(bytes(s), 5, i), i + 1);
        EXPECT_EQ(page.cluster_end(bytes(s), 5, i), i + 1);
        EXPECT_EQ(page.cluster_start(bytes(s), 5, i + 1), i);
        EXPECT_EQ(page.code(bytes(s), 5, i), static_cast<unsigned char>(s[i]));
        EXPECT_TRUE(page.boundary(bytes(s), 5, i));
    }
}

TEST(Codec, Utf8ReadsWholeSequencesAndStrayBytes)
{
    const Codec& utf8 = codec_for(Encoding::Utf8);
    const std::string s = "ሀ\xFF" "a";   // E1 88 80, a stray byte, a
    const auto n = static_cast<int32_t>(s.size());
    EXPECT_EQ(utf8.count(bytes(s), n), 3);
    EXPECT_EQ(utf8.next(bytes(s), n, 0), 3);
    EXPECT_EQ(utf8.previous(bytes(s), 3), 0);
    EXPECT_EQ(utf8.code_point(bytes(s), n, 0), 0x1200);
    EXPECT_EQ(utf8.code_point(bytes(s), n, 3), -1);
    EXPECT_FALSE(utf8.boundary(bytes(s), n, 1));
    EXPECT_TRUE(utf8.boundary(bytes(s), n, 3));
    EXPECT_TRUE(utf8.at(bytes(s), n, 3).escaped);
    EXPECT_FALSE(utf8.at(bytes(s), n, 0).escaped);
}

TEST(Codec, EncodeGivesNothingForWhatTheEncodingCannotHold)
{
    unsigned char out[4];
    const Codec& utf8 = codec_for(Encoding::Utf8);
    EXPECT_EQ(utf8.encode(0x1200, out), 3);
    EXPECT_EQ(out[0], 0xE1);
    EXPECT_EQ(utf8.encode(0xD800, out), 0);   // a surrogate is no scalar value
    EXPECT_EQ(utf8.encode(0x110000, out), 0);
    // The code page holds the letters its font draws (the Ethiopic one here).
    const Codec& page = codec_for(Encoding::CodePage);
    ASSERT_EQ(page.encode(0x1200, out), 1);
    EXPECT_EQ(ethiopic_font_map().code_points[out[0]], U'\u1200');
    EXPECT_EQ(page.encode(0x1369, out), 0);    // an Ethiopic digit it lacks
}

} // namespace
