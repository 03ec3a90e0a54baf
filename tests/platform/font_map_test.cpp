/*
 * Covers the table that gives each byte a code point: parsing it from text, loading it from a
 * file, converting UTF-8 to its bytes, and picking a map at start-up. Parser cases hand strings
 * straight to parse_font_map, while loader cases go through load_font_map with real paths. A
 * refusal has to return false, say why in the error string and, where the test starts from the
 * identity map, leave that map as it was. FontChoice works on the process environment, which
 * choose_font_map both reads and writes, so the fixture saves and restores the variable around
 * each test.
 */
#include "platform/font_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/temp_dir.h"
#include "platform/font_choice.h"

namespace {

struct BadMap {
    const char* name;
    const char* text;
    const char* fault;  // part of the message
};

class BadMapText : public testing::TestWithParam<BadMap> {};

TEST_P(BadMapText, IsRefusedWithTheLine)
{
    // The identity map holds U+0080 at 0x80, a value no row asks for. In byte_twice the first line
    // is good and only the second is refused, so a parser that stored entries as it went would
    // leave U+1200 here.
    FontMap map = identity_font_map();
    std::string error;
    EXPECT_FALSE(parse_font_map(GetParam().text, map, error));
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
    EXPECT_EQ(map.code_points[0x80], U'\x80');  // unchanged
}

const BadMap kBadMaps[] = {
    {"no_code_point", "# c\n0x80\n", "line 2"},
    {"byte_not_hex", "0xZZ U+1200\n", "byte"},
    {"byte_too_big", "0x100 U+1200\n", "byte"},
    {"no_0x", "80 U+1200\n", "byte"},
    {"code_point_not_hex", "0x80 U+12G0\n", "code point"},
    {"code_point_no_u", "0x80 1200\n", "code point"},
    {"control_code_point", "0x80 U+001B\n", "control"},
    {"c1_control", "0x80 U+009B\n", "control"},
    {"surrogate", "0x80 U+D800\n", "not a character"},
    {"too_big", "0x80 U+110000\n", "not a character"},
    {"byte_twice", "0x80 U+1200\n0x80 U+1201\n", "listed twice"},
    {"code_point_twice", "0x80 U+1200\n0x81 U+1200\n", "listed twice"},
    {"trailing_text", "0x80 U+1200 x\n", "unexpected"},
};
// The name becomes the suffix of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Parse, BadMapText, testing::ValuesIn(kBadMaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontMap, ParsesCommentsBlankLinesAndCr)
{
    FontMap map{};
    std::string error;
    // The first entry ends in a comment and a CR before the LF; the second is indented and has a
    // tab between its fields.
    ASSERT_TRUE(parse_font_map("# head\n\n0x80 U+1200  # ha\r\n  0x41\tU+124B\n", map, error)) << error;
    EXPECT_EQ(map.code_points[0x80], U'\u1200');
    EXPECT_EQ(map.code_points[0x41], U'\u124B');
    // Byte 0x42 has no line in the text and still stands for itself.
    EXPECT_EQ(map.code_points[0x42], U'B');
}

// The table exists twice, in the program and in the data file, so an edit to one must be made in
// the other too. OVREL_DATA_SOURCE_DIR has to come from the build as a string.
TEST(FontMap, BuiltInMapMatchesTheShippedFile)
{
    FontMap file{};
    std::string error;
    ASSERT_TRUE(load_font_map(std::string(OVREL_DATA_SOURCE_DIR) + "/ethiopic-font.map", file, error)) << error;
    EXPECT_EQ(file.code_points, ethiopic_font_map().code_points);
}

TEST(FontMap, LatinFileKeepsAscii)
{
    FontMap latin{};
    std::string error;
    ASSERT_TRUE(load_font_map(std::string(OVREL_DATA_SOURCE_DIR) + "/ethiopic-latin.map", latin, error)) << error;
    // Only the lower half differs from the built-in map: 0x00 to 0x7F stand for themselves, and
    // 0x80 to 0xFF must follow any change made to the Ethiopic table.
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(latin.code_points[b], static_cast<char32_t>(b));
    for (int b = 0x80; b < 0x100; ++b)
        EXPECT_EQ(latin.code_points[b], ethiopic_font_map().code_points[b]);
}

TEST(FontMap, MissingFileNamesIt)
{
    FontMap map{};
    std::string error;
    EXPECT_FALSE(load_font_map("/no/such/map", map, error));
    EXPECT_NE(error.find("/no/such/map"), std::string::npos);
}

// What is not a small regular file is refused with a message that says so,
// at once: a device would be read for ever, a FIFO with no writer waited on.
struct UnfitMap {
    const char* name;
    const char* fault;  // part of the message
};

class UnfitMapFile : public testing::TestWithParam<UnfitMap> {};

TEST_P(UnfitMapFile, IsRefusedAtOnce)
{
    TempDir dir;
    std::string path = dir.file("map");
    // The name decides what is put at path, so the rows below and these branches must agree; a
    // name not listed here falls through to the oversized file.
    const std::string name = GetParam().name;
    if (name == "fifo") {
        // No process opens the other end, so a plain blocking open for reading would hang the test
        // instead of failing it.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (name == "directory") {
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    } else if (name == "device") {
        path = "/dev/zero";
    } else {
        // Every line a comment: a well-formed map, only far too long.
        std::string text;
        // Stops at the first length of 1 MiB (1048576 bytes) or more, so it overshoots by less
        // than one line.
        while (text.size() < (1u << 20))
            text += "# a comment line that says nothing at all, many times over\n";
        write_bytes(path, text);
    }
    FontMap map = identity_font_map();
    std::string error;
    EXPECT_FALSE(load_font_map(path, map, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
    EXPECT_EQ(map.code_points[0x80], 0x80u);   // unchanged
}

INSTANTIATE_TEST_SUITE_P(Files, UnfitMapFile,
                         testing::Values(UnfitMap{"fifo", "not a regular file"},
                                         UnfitMap{"directory", "not a regular file"},
                                         UnfitMap{"device", "not a regular file"},
                                         UnfitMap{"huge", "too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConversionCase {
    const char* utf8;
    const char* bytes;
    bool representable;
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, Utf8ToCodePage)
{
    // The expected bytes are a C string that ends at its first NUL, so no row can ask for a zero
    // byte.
    EXPECT_EQ(utf8_to_code_page(GetParam().utf8), GetParam().bytes);
    EXPECT_EQ(code_page_representable(GetParam().utf8), GetParam().representable);
}

// A character without a byte gives one '?' and is not representable; the two bytes of the
// cut-short sequence also give one '?', not two. The third row shows that a syllable may own an
// ASCII byte: its last letter becomes 'm'.
const ConversionCase kConversions[] = {
    {"ሰ", "\xF6", true},
    {"%d", "%d", true},  // ASCII stays ASCII though the map draws d as a syllable
    {"ሰላም", "\xF6\xCA" "m", true},
    {"é", "?", false},
    {"\xe1\x88", "?", false},  // cut short
    {"\xff", "?", false},
    {"", "", true},
};
INSTANTIATE_TEST_SUITE_P(Default, Conversion, testing::ValuesIn(kConversions));

// The choice of map from the command line and the environment.
class FontChoice : public testing::Test {
protected:
    // The value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv. had_ keeps a variable that was unset apart from one that was set but empty.
    void SetUp() override
    {
        const char* saved = std::getenv("OVRELWRITE_FONT");
        had_ = saved != nullptr;
        if (had_)
            saved_ = saved;
        unsetenv("OVRELWRITE_FONT");
    }
    void TearDown() override
    {
        if (had_)
            setenv("OVRELWRITE_FONT", saved_.c_str(), 1);
        else
            unsetenv("OVRELWRITE_FONT");
    }
    bool choose(std::vector<std::string> args, FontMap& map, std::string& error)
    {
        // The strings are moved into the member first and the pointers taken afterwards, since a
        // short string may keep its characters inside the object itself. Both vectors outlive the
        // call so that a test can look at what is left in argv_.
        args_ = std::move(args);
        argv_.clear();
        for (auto& a : args_)
            argv_.push_back(a.data());
        // The closing null is not counted in argc_, as with the arguments of main.
        argv_.push_back(nullptr);
        argc_ = static_cast<int>(args_.size());
        return choose_font_map(argc_, argv_.data(), map, error);
    }
    std::vector<std::string> args_;
    std::vector<char*> argv_;
    int argc_ = 0;
    bool had_ = false;
    std::string saved_;
};

TEST_F(FontChoice, DefaultIsEthiopicAndExported)
{
    FontMap map{};
    std::string error;
    ASSERT_TRUE(choose({"ovrelwrite", "a.txt"}, map, error)) << error;
    EXPECT_EQ(map.code_points, ethiopic_font_map().code_points);
    // The choice is written back to the environment, where a program started later inherits it.
    EXPECT_STREQ(std::getenv("OVRELWRITE_FONT"), "ethiopic");
    EXPECT_EQ(argc_, 2);
}

TEST_F(FontChoice, OptionWinsOverEnvironmentAndIsTakenOut)
{
    // This path could not be loaded, so success below proves that the option was used in its
    // place.
    setenv("OVRELWRITE_FONT", "/no/such", 1);
    FontMap map{};
    std::string error;
    ASSERT_TRUE(choose({"ovrelwrite", "--font=latin", "a.txt"}, map, error)) << error;
    EXPECT_EQ(map.code_points['A'], U'A');
    // Three arguments become two: "a.txt" moves from index 2 to 1 and the null follows it, so code
    // that walks argv_ up to the null agrees with argc_.
    EXPECT_EQ(argc_, 2);
    EXPECT_STREQ(argv_[1], "a.txt");
    EXPECT_EQ(argv_[2], nullptr);
    EXPECT_STREQ(std::getenv("OVRELWRITE_FONT"), "latin");
}

TEST_F(FontChoice, EnvironmentChoosesLatin)
{
    setenv("OVRELWRITE_FONT", "latin", 1);
    FontMap map{};
    std::string error;
    ASSERT_TRUE(choose({"ovrelwrite"}, map, error)) << error;
    EXPECT_EQ(map.code_points['s'], U's');
}

TEST_F(FontChoice, BadPathIsAnError)
{
    FontMap map{};
    std::string error;
    EXPECT_FALSE(choose({"ovrelwrite", "--font=/no/such"}, map, error));
    EXPECT_NE(error.find("/no/such"), std::string::npos);
    // An empty value is refused; it does not mean the default map.
    EXPECT_FALSE(choose({"ovrelwrite", "--font="}, map, error));
}

} // namespace
