// Files and buffers in two encodings: detection on reading, what a save
// writes back, conversion of a buffer, and text moving between buffers of
// different encodings.
#include "support/editor_fixture.h"
#include "support/font_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/commands.h"
#include "editor_state.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "base/utf8.h"
#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "platform/font_map.h"
#include "screen/message_line.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/encoding_convert.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// The code-page bytes of UTF-8 text under the Ethiopic map (the test's own
// way there, independent of the converter).
std::string cp(const std::string& utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        int32_t code = decode_utf8(utf8, i);
        int b = code_page_byte(ethiopic_font_map(), static_cast<char32_t>(code));
        EXPECT_GE(b, 0) << "no byte for U+" << std::hex << code;
        out += static_cast<char>(b);
    }
    return out;
}

// A paragraph of real Amharic in UTF-8: 40 syllables of three bytes.
const std::string kAmharic =
    "ሰላም ለኢትዮጵያ ሕዝብ ይሁን። ቋንቋችን አማርኛ ነው። እኛ ሁላችን ወንድማማቾች ነን። ትምህርት ቤት ሄድን።\n";

class EncodingFiles : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
    }
    void TearDown() override
    {
        g_editor.text.detect_encoding = true;
        g_editor.text.default_encoding = Encoding::CodePage;
        EditorTest::TearDown();
    }
    Status read(const std::string& name) { return read_into_buffer(name.c_str()); }
    static std::string message() { return last_message(); }
    TempDir dir;
    // The code page of the Amharic texts below.
    FontScope font{ethiopic_font_map()};
};

struct DetectCase {
    const char* what;
    std::string bytes;
    Encoding default_encoding;
    Encoding expected;
    const char* note;   // in the read message; "" for none
};

class Detection : public EncodingFiles, public testing::WithParamInterface<DetectCase> {};

TEST_P(Detection, ChoosesTheEncodingTheBytesShow)
{
    const DetectCase& c = GetParam();
    g_editor.text.default_encoding = c.default_encoding;
    std::string f = dir.file("in.txt");
    write_bytes(f, c.bytes);
    ASSERT_EQ(read(f), TRUE);
    EXPECT_EQ(current_buffer()->encoding, c.expected) << c.what;
    if (*c.note) {
        EXPECT_NE(message().find(c.note), std::string::npos) << c.what << ": " << message();
    } else {
        EXPECT_EQ(message().find("utf-8"), std::string::npos) << c.what << ": " << message();
        EXPECT_EQ(message().find("codepage"), std::string::npos) << c.what << ": " << message();
    }
    // Whatever was chosen, the save gives back every byte.
    current_buffer()->flags |= BUFFER_CHANGED;
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    EXPECT_EQ(read_bytes(f), c.bytes) << c.what;
}

const DetectCase kDetectCases[] = {
    {"pure ASCII takes the default (code page)", "hello\r\n", Encoding::CodePage, Encoding::CodePage, ""},
    {"pure ASCII takes the default (UTF-8)", "hello\n", Encoding::Utf8, Encoding::Utf8, ""},
    {"UTF-8 Amharic", kAmharic, Encoding::CodePage, Encoding::Utf8, "፣ utf-8"},
    {"legacy code page with a NUL and CR LF", std::string("\x90\x8E m\0x\r\n\xC8\xC9\xFF\r\n", 13),
     Encoding::Utf8, Encoding::CodePage, "፣ codepage"},
    {"UTF-8 with three stray bytes", "\xFF" + kAmharic + "\x80 ok \xC0\n", Encoding::CodePage,
     Encoding::Utf8, "፣ 3 "},
    {"a byte order mark is kept", "\xEF\xBB\xBF" "abc\n", Encoding::CodePage, Encoding::Utf8, "፣ utf-8"},
};

INSTANTIATE_TEST_SUITE_P(Table, Detection, testing::ValuesIn(kDetectCases));

TEST_F(EncodingFiles, LegacyFileSavesByteIdenticalAfterAnEditElsewhere)
{
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    std::string original = "first\r\n" + bytes + std::string("\0end", 4) + "\r\nlast\r\n";
    std::string f = dir.file("legacy.txt");
    write_bytes(f, original);
    ASSERT_EQ(read(f), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    ASSERT_EQ(line_insert(1, 'X'), TRUE);   // on the first line
    ASSERT_EQ(save_file(FALSE, 1), TRUE);
    EXPECT_EQ(read_bytes(f), "X" + original);
}

TEST_F(EncodingFiles, ForcedEncodingIsTakenWhateverTheBytes)
{
    g_editor.text.detect_encoding = false;
    g_editor.text.default_encoding = Encoding::CodePage;
    std::string f = dir.file("u.txt");
    write_bytes(f, kAmharic);
    ASSERT_EQ(read(f), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
}

TEST_F(EncodingFiles, NewFilesGetTheLineEndsOfTheirEncoding)
{
    struct { Encoding encoding; const char* written; } cases[] = {
        {Encoding::Utf8, "ab\n"}, {Encoding::CodePage, "ab\r\n"}};
    for (const auto& c : cases) {
        g_editor.text.default_encoding = c.encoding;
        std::string f = dir.file(std::string("new-") + encoding_name(c.encoding));
        EXPECT_EQ(read(f), FALSE);   // a new file
        EXPECT_EQ(current_buffer()->encoding, c.encoding);
        ASSERT_EQ(line_insert(1, 'a'), TRUE);
        ASSERT_EQ(line_insert(1, 'b'), TRUE);
        ASSERT_EQ(save_file(FALSE, 1), TRUE);
        EXPECT_EQ(read_bytes(f), c.written);
    }
}

TEST_F(EncodingFiles, ConvertEncodingBothWays)
{
    load_buffer(cp("ሰላም ነው") + "\n" + cp("ቤት"));
    current_window()->point_line = current_buffer()->header_line->next->next;
    current_window()->point_offset = 1;   // after ቤ
    ASSERT_EQ(execute_command_text("convert-encoding utf-8"), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
    EXPECT_EQ(buffer_text(), "ሰላም ነው\nቤት");
    EXPECT_EQ(point(), (Pos{1, 3}));   // still after ቤ
    EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    ASSERT_EQ(execute_command_text("convert-encoding codepage"), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    EXPECT_EQ(buffer_text(), cp("ሰላም ነው") + "\n" + cp("ቤት"));
    EXPECT_EQ(point(), (Pos{1, 1}));
}

TEST_F(EncodingFiles, ConversionToTheCodePageRefusesAndChangesNothing)
{
    current_buffer()->encoding = Encoding::Utf8;
    const std::string text = "ሰላም\nነው። ቤት";
    load_buffer(text);
    current_buffer()->flags &= ~BUFFER_CHANGED;
    EXPECT_EQ(execute_command_text("convert-encoding codepage"), FALSE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
    EXPECT_EQ(buffer_text(), text);
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_NE(message().find("U+1362"), std::string::npos) << message();
    EXPECT_NE(message().find(" 2)"), std::string::npos) << message();   // its line
}

TEST_F(EncodingFiles, EncodingVariableReadsAndConverts)
{
    load_buffer(cp("ሰላም"));
    EXPECT_STREQ(read_environment_variable("encoding"), "codepage");
    ASSERT_EQ(execute_command_text("set $encoding utf-8"), TRUE);
    EXPECT_STREQ(read_environment_variable("encoding"), "utf-8");
    EXPECT_EQ(buffer_text(), "ሰላም");
    EXPECT_NE(execute_command_text("set $encoding latin-1"), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
}

TEST_F(EncodingFiles, RereadWithEncodingReadsTheFileAgainAsChosen)
{
    // A pure-ASCII code-page file ("mn nw" is ምን ነው) opened as UTF-8.
    g_editor.text.default_encoding = Encoding::Utf8;
    std::string f = dir.file("ascii.txt");
    write_bytes(f, "mn nw\n");
    ASSERT_EQ(read(f), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::Utf8);
    ASSERT_EQ(execute_command_text("reread-with-encoding codepage"), TRUE);
    EXPECT_EQ(current_buffer()->encoding, Encoding::CodePage);
    EXPECT_EQ(buffer_text(), "mn nw");
    EXPECT_TRUE(g_editor.text.detect_encoding);   // the choice held for that read only
    EXPECT_EQ(g_editor.text.default_encoding, Encoding::Utf8);
}

// Kills in one buffer, yanks into another of the other encoding.
class MovingText : public EncodingFiles {
protected:
    Buffer* make_buffer(const char* name, Encoding encoding, const std::string& text)
    {
        Buffer* b = buffer_find(name, true, 0);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(buffer_switch(b), TRUE);
        b->encoding = encoding;
        load_buffer(text);
        return b;
    }
    // Kills the whole text of the current buffer.
    void kill_all()
    {
        type("M-<M-.M->");
        type("^W");
    }
};

TEST_F(MovingText, YankConvertsBothWays)
{
    Buffer* cp_buffer = make_buffer("cp", Encoding::CodePage, cp("ሰላም"));
    Buffer* utf8_buffer = make_buffer("utf", Encoding::Utf8, "ቤት\nነው");
    kill_all();
    ASSERT_EQ(buffer_switch(cp_buffer), TRUE);
    type("^Y");
    // The kill ran to the end of the buffer, its last line end with it.
    EXPECT_EQ(buffer_text(), cp("ቤት") + "\n" + cp("ነው") + "\n" + cp("ሰላም"));
    kill_all();
    ASSERT_EQ(buffer_switch(utf8_buffer), TRUE);   // emptied by the first kill
    type("^Y");
    EXPECT_EQ(buffer_text(), "ቤት\nነው\nሰላም");   // whole lines yanked at the end stay whole
}

TEST_F(MovingText, YankRefusesWhatTheCodePageCannotHold)
{
    Buffer* cp_buffer = make_buffer("cp", Encoding::CodePage, cp("ሰላም"));
    make_buffer("utf", Encoding::Utf8, "ቤት\nነው።");
    kill_all();
    ASSERT_EQ(buffer_switch(cp_buffer), TRUE);
    type("^Y");
    EXPECT_EQ(buffer_text(), cp("ሰላም"));
    EXPECT_NE(message().find("U+1362"), std::string::npos) << message();
    EXPECT_NE(message().find(" 2)"), std::string::npos) << message();
}

TEST_F(MovingText, InsertFileConvertsOrRefuses)
{
    std::string utf8_file = dir.file("u.txt");
    write_bytes(utf8_file, "ቤት ነው\n");
    std::string refused_file = dir.file("r.txt");
    write_bytes(refused_file, "ቤት\n፩ ነው\n");
    std::string cp_file = dir.file("c.txt");
    write_bytes(cp_file, cp("ሰላም") + "\r\n");

    make_buffer("cp", Encoding::CodePage, cp("ሰላም"));
    current_buffer()->flags &= ~BUFFER_CHANGED;
    EXPECT_EQ(insert_file_at_point(refused_file.c_str()), FALSE);
    EXPECT_EQ(buffer_text(), cp("ሰላም"));
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
    EXPECT_NE(message().find("U+1369"), std::string::npos) << message();
    EXPECT_NE(message().find(" 2)"), std::string::npos) << message();
    ASSERT_EQ(insert_file_at_point(utf8_file.c_str()), TRUE);
    EXPECT_EQ(buffer_text(), cp("ቤት ነው") + "\n" + cp("ሰላም"));

    make_buffer("utf", Encoding::Utf8, "ቤት");
    ASSERT_EQ(insert_file_at_point(cp_file.c_str()), TRUE);
    EXPECT_EQ(buffer_text(), "ሰላም\nቤት");
}

TEST_F(MovingText, MacroStringsAreConvertedIntoEitherBuffer)
{
    make_buffer("cp", Encoding::CodePage, "");
    ASSERT_EQ(execute_command_text("insert-string \"ab ሰላም\""), TRUE);
    EXPECT_EQ(buffer_text(), "ab " + cp("ሰላም"));   // ASCII stays the macro's own
    EXPECT_NE(execute_command_text("insert-string \"።\""), TRUE);
    EXPECT_EQ(buffer_text(), "ab " + cp("ሰላም"));
    make_buffer("utf", Encoding::Utf8, "");
    ASSERT_EQ(execute_command_text("insert-string \"ab ሰላም።\""), TRUE);
    EXPECT_EQ(buffer_text(), "ab ሰላም።");
}

// Every byte survives code page to UTF-8 and back under both shipped maps.
TEST(CodePageRoundTrip, All256BytesUnderBothMaps)
{
    FontMap latin{};
    std::string error;
    ASSERT_TRUE(load_font_map(std::string(OVREL_TEST_SOURCE_DIR) + "/../data/ethiopic-latin.map", latin, error))
        << error;
    FontMap ethiopic{};
    ASSERT_TRUE(load_font_map(std::string(OVREL_TEST_SOURCE_DIR) + "/../data/ethiopic-font.map", ethiopic,
                              error))
        << error;
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const FontMap* map : {&ethiopic, &latin}) {
        FontScope font(*map);
        std::string utf8 = code_page_to_utf8(all);
        EXPECT_TRUE(utf8_valid(reinterpret_cast<const unsigned char*>(utf8.data()),
                               static_cast<int64_t>(utf8.size())));
        std::string back;
        ConversionFault fault;
        ASSERT_TRUE(utf8_to_code_page_exact(utf8, back, fault)) << fault_character_name(fault);
        EXPECT_EQ(back, all);
    }
}

TEST(Evidence, ABigCodePageTextSettlesEarly)
{
    std::string text(5000, '\x90');
    Utf8Evidence e;
    add_utf8_evidence(reinterpret_cast<const unsigned char*>(text.data()), 4000, e);
    EXPECT_FALSE(evidence_settled(e));
    add_utf8_evidence(reinterpret_cast<const unsigned char*>(text.data()), 1000, e);
    EXPECT_TRUE(evidence_settled(e));
    EXPECT_EQ(encoding_from_evidence(e, Encoding::Utf8), Encoding::CodePage);
}

TEST(Evidence, DecidesOnTheBytes)
{
    struct { const char* what; std::string text; Encoding expected; } cases[] = {
        {"nothing above 0x7F", "mn nw", Encoding::Utf8},
        {"valid UTF-8", "ሰላም", Encoding::Utf8},
        {"code-page bytes", "\x90\x8E\xC8", Encoding::CodePage},
        {"one chance sequence among code-page bytes", "\xD1\x9A \x90\x8E\xC8\x91", Encoding::CodePage},
        {"many stray bytes in UTF-8", "ሰላም\xFF\xFF", Encoding::CodePage},
    };
    for (const auto& c : cases) {
        Utf8Evidence e;
        add_utf8_evidence(reinterpret_cast<const unsigned char*>(c.text.data()),
                          static_cast<int64_t>(c.text.size()), e);
        EXPECT_EQ(encoding_from_evidence(e, Encoding::Utf8), c.expected) << c.what;
    }
}

} // namespace

namespace {

// Weighs text as add_utf8_evidence does and as decoding one character at a
// time does: the two must agree.
void expect_evidence_as_decoded(const std::string& text, int round)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<int64_t>(text.size());
    Utf8Evidence want;
    for (int64_t i = 0; i < n;) {
        Utf8Char c = utf8_decode(p + i, n - i > 4 ? 4 : static_cast<int32_t>(n - i));
        if (!c.valid)
            ++want.invalid;
        else if (c.length > 1)
            ++want.characters;
        i += c.length;
    }
    Utf8Evidence got;
    add_utf8_evidence(p, n, got);
    ASSERT_EQ(got.characters, want.characters) << round;
    ASSERT_EQ(got.invalid, want.invalid) << round;
}

// The fast path of the evidence (eight bytes at a time) must count exactly
// what decoding one character at a time counts, whatever the bytes.

TEST(Evidence, FastPathAgreesWithDecodingCharacterByCharacter)
{
    const unsigned char pieces[][4] = {
        {'a'}, {' '}, {0xE1, 0x88, 0xB0}, {0xE1, 0x8D, 0xA2}, {0xC3, 0xA4}, {0xF0, 0x9F, 0x98, 0x80},
        {0xE4, 0xB8, 0x96}, {0xED, 0x9F, 0xBF}, {0xED, 0xA0, 0x80}, {0xE0, 0x80, 0x80}, {0xE0, 0xA0, 0x80},
        {0xF4, 0x8F, 0xBF, 0xBF}, {0xF4, 0x90, 0x80, 0x80}, {0xC0, 0x80}, {0xC1}, {0xF5}, {0xFF},
        {0x80}, {0xBF}, {0xE1}, {0xE1, 0x88}, {0xF1, 0x80}};
    const int sizes[] = {1, 1, 3, 3, 2, 4, 3, 3, 3, 3, 3, 4, 4, 2, 1, 1, 1, 1, 1, 1, 2, 2};
    uint32_t seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245 + 12345; return (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int count = static_cast<int>(next() % 40);
        // Mostly valid Ethiopic, now and then one of the other pieces.
        for (int k = 0; k < count; ++k) {
            int piece = next() % 4 == 0 ? static_cast<int>(next() % std::size(sizes)) : static_cast<int>(next() % 4);
            text.append(reinterpret_cast<const char*>(pieces[piece]), static_cast<size_t>(sizes[piece]));
        }
        expect_evidence_as_decoded(text, round);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

namespace {

// Code-page text (mostly bytes that start no sequence, chance sequences
// among them, every lead and cut sequence at the very end) is weighed as
// decoding one character at a time weighs it.
TEST(Evidence, CodePageBytesAgreeWithDecodingCharacterByCharacter)
{
    uint32_t seed = 777;
    auto next = [&seed] { seed = seed * 1103515245 + 12345; return (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int count = static_cast<int>(next() % 60);
        for (int k = 0; k < count; ++k) {
            unsigned r = next() % 4;
            if (r == 0)
                text += static_cast<char>('a' + next() % 26);
            else if (r == 1 && next() % 2)
                text += "\xE1\x88\xB0";
            else
                text += static_cast<char>(0x80 + next() % 0x80);
        }
        expect_evidence_as_decoded(text, round);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// A line far longer than the fast path's counters hold between sums still
// counts every character, and one bad byte at its very end is still seen.
TEST(Evidence, LongEthiopicLineCountsEveryCharacter)
{
    struct { const char* what; int syllables; std::string tail; int64_t characters; int64_t invalid; } cases[] = {
        {"exactly one block of counts", 255 * 16 / 3, "", 255 * 16 / 3, 0},
        {"many blocks", 10000, "", 10000, 0},
        {"a cut sequence at the end", 10000, "\xE1\x88", 10000, 2},
        {"a blank and a code-page byte at the end", 10000, " \x90", 10000, 1},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int k = 0; k < c.syllables; ++k)
            text += (k % 7 == 6) ? "\xE1\x8D\xA2" : "\xE1\x88\xB0";
        text += c.tail;
        Utf8Evidence e;
        add_utf8_evidence(reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int64_t>(text.size()), e);
        EXPECT_EQ(e.characters, c.characters) << c.what;
        EXPECT_EQ(e.invalid, c.invalid) << c.what;
    }
}

} // namespace

namespace {

// The reader checks its lines in batches: the counts must be those of
// checking each line alone, whatever a line ends with (a cut sequence, a
// stray byte), however long it is (one longer than the batch holds), and
// whether a batch fills in the middle of the lines.
TEST(Evidence, BatchOfLinesCountsAsEachLineAlone)
{
    const std::string pieces[] = {"a", " ", "\xE1\x88\xB0", "\xE1\x8D\xA2", "\xC3\xA4", "\xF0\x9F\x98\x80",
                                  "\xE1", "\xE1\x88", "\xF0\x9F\x98", "\x80", "\xFF", "\xED\xA0\x80"};
    uint32_t seed = 2026;
    auto next = [&seed] { seed = seed * 1103515245 + 12345; return (seed >> 16) & 0x7FFF; };
    std::vector<std::string> lines;
    for (int k = 0; k < 3000; ++k) {
        std::string line;
        const int count = static_cast<int>(next() % 60);
        for (int p = 0; p < count; ++p)
            line += pieces[next() % 3 == 0 ? next() % std::size(pieces) : 2 + next() % 2];
        lines.push_back(line);
    }
    std::string longest;
    for (int k = 0; k < 20000; ++k)
        longest += "\xE1\x88\xB0";
    lines.insert(lines.begin() + 1500, longest + "\xE1\x88");
    lines.insert(lines.begin() + 10, "");

    Utf8Evidence alone;
    for (const std::string& l : lines)
        add_utf8_evidence(reinterpret_cast<const unsigned char*>(l.data()),
                          static_cast<int64_t>(l.size()), alone);
    Utf8Evidence batched;
    {
        Utf8EvidenceBatch batch(batched);
        for (const std::string& l : lines)
            batch.add(reinterpret_cast<const unsigned char*>(l.data()), static_cast<int64_t>(l.size()));
    }
    EXPECT_GT(alone.invalid, 0);
    EXPECT_EQ(batched.characters, alone.characters);
    EXPECT_EQ(batched.invalid, alone.invalid);
}

} // namespace

namespace {

// A long text is weighed a piece at a time: pieces cut inside a character
// (every offset of a three-byte and a four-byte one at the cut), or inside a
// run of stray continuation bytes, count as the whole text does; a long
// code-page line is looked at only until it is settled, with the same result.
TEST(Evidence, LongTextWeighedInPiecesCountsAsWhole)
{
    const std::string repeated[] = {"\xE1\x88\xB0", "a\xF0\x9F\x98\x80", "\xE1\x88\xB0\x80\x80\x80\x80",
                                    "ab\xE1\x88", "\xC3\xA4 "};
    for (const std::string& unit : repeated)
        for (int shift = 0; shift < 5; ++shift) {
            std::string text(static_cast<size_t>(shift), 'x');
            while (text.size() < 300 * 1024)
                text += unit;
            const auto* p = reinterpret_cast<const unsigned char*>(text.data());
            const auto n = static_cast<int64_t>(text.size());
            Utf8Evidence whole;
            add_utf8_evidence(p, n, whole);
            Utf8Evidence pieces;
            add_utf8_evidence_until_settled(p, n, pieces);
            if (evidence_settled(pieces)) {
                EXPECT_EQ(encoding_from_evidence(pieces, Encoding::Utf8),
                          encoding_from_evidence(whole, Encoding::Utf8)) << unit.size() << " " << shift;
                continue;
            }
            EXPECT_EQ(pieces.characters, whole.characters) << unit.size() << " " << shift;
            EXPECT_EQ(pieces.invalid, whole.invalid) << unit.size() << " " << shift;
        }

    std::string code_page;
    while (code_page.size() < 1000 * 1000)
        code_page += "abc\x90 d\xA0\xB0";
    Utf8Evidence e;
    add_utf8_evidence_until_settled(reinterpret_cast<const unsigned char*>(code_page.data()),
                                    static_cast<int64_t>(code_page.size()), e);
    EXPECT_TRUE(evidence_settled(e));
    EXPECT_LT(e.invalid, 100 * 1000) << "the whole line was looked at";
    EXPECT_EQ(encoding_from_evidence(e, Encoding::Utf8), Encoding::CodePage);
}

} // namespace
