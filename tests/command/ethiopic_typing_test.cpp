// Ethiopic input through the fake host's keyboard: every letter in a UTF-8
// buffer, the code page's own table kept in a code-page buffer.
#include <gtest/gtest.h>

#include <string>

#include "command/transliteration.h"
#include "editor_state.h"
#include "platform/font_map.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

std::string utf8_of(char32_t cp)
{
    std::string out;
    append_utf8(out, cp);
    return out;
}

// Keys as the examples write them: one key per character, spaces between.
std::string keys_of(std::string_view spaced)
{
    std::string out;
    for (char c : spaced)
        if (c != ' ')
            out += c;
    return out;
}

class EthiopicTyping : public EditorTest {
protected:
    void use_utf8() { current_buffer()->encoding = Encoding::Utf8; }
    // An empty buffer again, its changes given up without a question.
    void empty(Encoding encoding = Encoding::CodePage)
    {
        current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        load_buffer("");
        current_buffer()->encoding = encoding;
        g_editor.command.typing = {};
    }
    // The code-page buffer's bytes read through the Ethiopic map.
    std::string code_page_text() const
    {
        std::string out;
        for (unsigned char c : buffer_text())
            append_utf8(out, ethiopic_font_map().code_points[c]);
        return out;
    }
};

struct Example {
    const char* name;
    const char* keys;
    const char* utf8;        // what a UTF-8 buffer holds
    const char* code_page;   // what a code-page buffer holds, read through its map
    int code_page_bells;     // letters the code page lacks
};

const Example kExamples[] = {
    {"ityopya", "a i t I o P I a", "ኢትዮጵያ", "ኢትዮጠያ", 0},
    {"alem", "` a l e m", "ዓለም", "ለም", 1},
    {"qwanqwa", "q W a n q W a", "ቋንቋ", "ቋንቋ", 0},
    {"gwadenya", "g W a d e u a", "ጓደኛ", "ጓደኛ", 0},
    {"habesha_fourth", "H a b e x a", "ሓበሻ", "ሹእበሻ", 0},
    {"habesha_first", "H e b e x a", "ሐበሻ", "ሹጭበሻ", 0},
    {"sira", "` s r a", "ሥራ", "ራ", 1},
    {"tsehay", "` o e H a i", "ፀሓይ", "ሹኢ", 1},
    {"selam_fullstop", "s e l a m : :", "ሰላም።", "ሰላም", 1},
    {"one_twenty", "` 1 ` 2 0", "፩፳", "", 2},
    {"hundred", "` 1 0 0", "፻", "", 1},
    {"hwala", "h W a l a", "ኋላ", "ኋላ", 0},
    {"mwach", "m W a c", "ሟች", "ች", 1},
};

class Examples : public EthiopicTyping, public testing::WithParamInterface<Example> {};

TEST_P(Examples, GiveTheirTextInAUtf8Buffer)
{
    use_utf8();
    type(keys_of(GetParam().keys));
    EXPECT_EQ(buffer_text(), GetParam().utf8);
    EXPECT_EQ(host.beeps(), 0);
}

TEST_P(Examples, KeepTheCodePageTableAndRefuseWhatItLacks)
{
    type(keys_of(GetParam().keys));
    EXPECT_EQ(code_page_text(), GetParam().code_page);
    EXPECT_EQ(host.beeps(), GetParam().code_page_bells);
}

INSTANTIATE_TEST_SUITE_P(Ethiopic, Examples, testing::ValuesIn(kExamples),
                         [](const auto& i) { return std::string(i.param.name); });

// The code page's whole table: a letter key and a vowel key (or its digit).
// Bytes as they always were in a code-page buffer; in a UTF-8 buffer the
// letters those bytes show.
TEST_F(EthiopicTyping, WholeCodePageTableHoldsInBothEncodings)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxz";
    const std::string vowels = "uiayeo234589";
    for (char l : letters) {
        for (char v : vowels) {
            const int code = syllable_code(l, v);
            ASSERT_GE(code, 0) << l << v;
            empty();
            type(std::string(1, l) + v);
            EXPECT_EQ(buffer_text(), std::string(1, static_cast<char>(code))) << l << v;
            empty(Encoding::Utf8);
            type(std::string(1, l) + v);
            EXPECT_EQ(buffer_text(), utf8_of(ethiopic_font_map().code_points[code])) << l << v;
        }
    }
    EXPECT_EQ(host.beeps(), 0);
}

// A key alone: its own byte in a code-page buffer (capital vowels lowered);
// in a UTF-8 buffer what that byte shows, except the capitals that start
// the added rows.
TEST_F(EthiopicTyping, EveryKeyAloneGivesWhatTheCodePageShows)
{
    const std::string added = "HKPZVQG";
    for (int k = 0x20; k < 0x7F; ++k) {
        if (k == '`' || k == ':')
            continue;  // prefixes: see below
        const std::string key(1, static_cast<char>(k));
        const int lowered = std::string("AEIOUY").find(static_cast<char>(k)) != std::string::npos
                                ? k + 0x20 : k;
        empty();
        type(key);
        EXPECT_EQ(buffer_text(), std::string(1, static_cast<char>(lowered))) << key;
        empty(Encoding::Utf8);
        type(key);
        if (added.find(static_cast<char>(k)) == std::string::npos) {
            EXPECT_EQ(buffer_text(), utf8_of(ethiopic_font_map().code_points[lowered])) << key;
        }
    }
}

struct Typed {
    const char* keys;
    const char* text;
};

// Everything the UTF-8 buffer adds: rows, same-sound letters, -wa forms,
// numerals, punctuation, and what the prefixes leave when nothing follows.
const Typed kUtf8Typing[] = {
    {"H", "ሕ"}, {"Hu", "ሑ"}, {"Hi", "ሒ"}, {"Ha", "ሓ"}, {"Hy", "ሔ"}, {"He", "ሐ"}, {"Ho", "ሖ"},
    {"K", "ኽ"}, {"Ke", "ኸ"}, {"Ko", "ኾ"}, {"P", "ጵ"}, {"Pe", "ጰ"}, {"Pa", "ጳ"},
    {"Z", "ዥ"}, {"Ze", "ዠ"}, {"V", "ቭ"}, {"Ve", "ቨ"}, {"Q", "ቕ"}, {"Qe", "ቐ"},
    {"G", "ጝ"}, {"Ge", "ጘ"}, {"G9", "ጞ"},
    {"`s", "ሥ"}, {"`se", "ሠ"}, {"`su", "ሡ"}, {"`si", "ሢ"}, {"`sa", "ሣ"}, {"`sy", "ሤ"},
    {"`so", "ሦ"}, {"`h", "ኅ"}, {"`he", "ኀ"}, {"`hu", "ኁ"}, {"`hi", "ኂ"}, {"`ha", "ኃ"},
    {"`hy", "ኄ"}, {"`ho", "ኆ"}, {"`o", "ፅ"}, {"`oe", "ፀ"}, {"`ou", "ፁ"}, {"`oi", "ፂ"},
    {"`oa", "ፃ"}, {"`oy", "ፄ"}, {"`oo", "ፆ"},
    {"`e", "ዐ"}, {"`u", "ዑ"}, {"`i", "ዒ"}, {"`a", "ዓ"}, {"`y", "ዔ"}, {"``", "ዕ"}, {"`O", "ዖ"},
    {"`1", "፩"}, {"`2", "፪"}, {"`3", "፫"}, {"`4", "፬"}, {"`5", "፭"}, {"`6", "፮"},
    {"`7", "፯"}, {"`8", "፰"}, {"`9", "፱"}, {"`10", "፲"}, {"`20", "፳"}, {"`90", "፺"},
    {"`100", "፻"}, {"`1000", "፻0"}, {"`10000", "፼"}, {"`10000a", "፼እ"}, {"`200", "፳0"},
    {"`10001", "፻01"}, {"`1001", "፻1"},
    {"`x", "`ሽ"}, {"` ", "` "}, {"`A", "`እ"},
    {"lW", "ሏ"}, {"mW", "ሟ"}, {"rW", "ሯ"}, {"sW", "ሷ"}, {"xW", "ሿ"}, {"bW", "ቧ"},
    {"tW", "ቷ"}, {"cW", "ቿ"}, {"nW", "ኗ"}, {"uW", "ኟ"}, {"aW", "ኧ"}, {"zW", "ዟ"},
    {"dW", "ዷ"}, {"jW", "ጇ"}, {"vW", "ጧ"}, {"eW", "ጯ"}, {"oW", "ጿ"}, {"fW", "ፏ"},
    {"pW", "ፗ"}, {"HW", "ሗ"}, {"`sW", "ሧ"}, {"VW", "ቯ"}, {"ZW", "ዧ"}, {"PW", "ጷ"},
    {"qW", "ቋ"}, {"kW", "ኳ"}, {"gW", "ጓ"}, {"hW", "ኋ"}, {"QW", "ቛ"}, {"KW", "ዃ"},
    {"qWe", "ቈ"}, {"qWi", "ቊ"}, {"qWy", "ቌ"}, {"qWu", "ቍ"},
    {"kWe", "ኰ"}, {"kWi", "ኲ"}, {"kWy", "ኴ"}, {"kWu", "ኵ"},
    {"gWe", "ጐ"}, {"gWi", "ጒ"}, {"gWy", "ጔ"}, {"gWu", "ጕ"},
    {"hWe", "ኈ"}, {"hWi", "ኊ"}, {"hWy", "ኌ"}, {"hWu", "ኍ"},
    {"QWe", "ቘ"}, {"QWi", "ቚ"}, {"QWy", "ቜ"}, {"QWu", "ቝ"},
    {"KWe", "ዀ"}, {"KWi", "ዂ"}, {"KWy", "ዄ"}, {"KWu", "ዅ"},
    {"lWa", "ሏ"}, {"qWa", "ቋ"}, {"lWaa", "ሏእ"}, {"lWe", "ሏጭ"}, {"qWo", "ቋጽ"},
    {"W", "ኜ"}, {"laW", "ላኜ"}, {"wW", "ውኜ"}, {"yW", "ዥኜ"},
    {"::", "።"}, {":,", "፣"}, {":;", "፤"}, {":-", "፦"}, {":?", "፧"}, {":.", "፡"},
    {":x", ":ሽ"}, {": ", ": "}, {":::", "።:"},
    {"tIo", "ትዮ"}, {"mArab", "ምእራብ"}, {"ya", "ዥእ"}, {"yai", "ዥኢ"},
};

class Utf8Typing : public EthiopicTyping, public testing::WithParamInterface<Typed> {};

TEST_P(Utf8Typing, GivesTheLetters)
{
    use_utf8();
    type(GetParam().keys);
    EXPECT_EQ(buffer_text(), GetParam().text) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(Ethiopic, Utf8Typing, testing::ValuesIn(kUtf8Typing));

TEST_F(EthiopicTyping, YAndAVowelRingTheBellInAUtf8Buffer)
{
    use_utf8();
    type("ya");
    EXPECT_EQ(host.beeps(), 1);
}

TEST_F(EthiopicTyping, RefusalNamesTheLetterAndTheWayToUtf8)
{
    type("`s");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(host.beeps(), 1);
    const std::string message = last_message();
    EXPECT_NE(message.find("U+1225"), std::string::npos) << message;
    EXPECT_NE(message.find("UTF-8"), std::string::npos) << message;
}

// A refused sequence leaves nothing: not its prefix, not the letter it
// would have changed, not the keys that go on combining with it; the next
// sequence starts clean.
struct Refused {
    const char* name;
    const char* keys;
    const char* code_page;
};

const Refused kRefused[] = {
    {"fullstop_after_word", "s e l a m : :", "ሰላም"},
    {"same_sound_with_vowel", "` s e", ""},
    {"wa_form_and_its_a", "l W a", ""},
    {"ten", "` 1 0", ""},
    {"myriad", "` 1 0 0 0 0", ""},
    {"glottal_then_word", "` a b e t", "በት"},
    {"numeral_then_digit_key", "` 2 3", "3"},
    {"labial_series_vowel", "k W e l", "ል"},
};

class RefusedSequences : public EthiopicTyping, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedSequences, LeaveNothingBehind)
{
    type(keys_of(GetParam().keys));
    EXPECT_EQ(code_page_text(), GetParam().code_page);
    EXPECT_EQ(host.beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ethiopic, RefusedSequences, testing::ValuesIn(kRefused),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EthiopicTyping, OffInAUtf8BufferTypesLatin)
{
    use_utf8();
    type("A-Lselam A`s::W");
    EXPECT_EQ(buffer_text(), "selam A`s::W");
}

TEST_F(EthiopicTyping, MovingAwayEndsTheCombining)
{
    use_utf8();
    type("s^Aa");
    EXPECT_EQ(buffer_text(), "እስ");
    empty(Encoding::Utf8);
    type("`^A^E1");
    EXPECT_EQ(buffer_text(), "`1");
}

TEST_F(EthiopicTyping, CombiningReplacesTheWholeCharacterBeforePoint)
{
    load_buffer("ab");
    use_utf8();
    type("^Fse");
    EXPECT_EQ(buffer_text(), "aሰb");
    type("^E");
    EXPECT_EQ(point(), (Pos{0, 5}));
}

// Characters that arrive as themselves (a system Amharic keyboard, a
// paste) go in as they are: no key of the table touches them.
struct Arrived {
    const char* name;
    const char* text;       // arriving UTF-8
    const char* code_page;  // what a code-page buffer holds, read through its map
    int bells;
};

const Arrived kArrived[] = {
    {"word", "ትእዛዝ", "ትእዛዝ", 0},
    {"qwa_is_not_the_a_key", "ቋ", "ቋ", 0},
    {"vowel_letter_after_a_letter", "ሰኣ", "ሰኣ", 0},
    {"letter_the_code_page_lacks", "ሰላም።ሐ፩ሰ", "ሰላምሰ", 3},
    {"latin_letter", "é", "", 1},
};

class ArrivedCharacters : public EthiopicTyping, public testing::WithParamInterface<Arrived> {};

TEST_P(ArrivedCharacters, GoInAsThemselvesInAUtf8Buffer)
{
    use_utf8();
    host.push_utf8(GetParam().text);
    type("");
    EXPECT_EQ(buffer_text(), GetParam().text);
    empty(Encoding::Utf8);
    host.push_utf8(GetParam().text, true);
    type("");
    EXPECT_EQ(buffer_text(), GetParam().text);
    EXPECT_EQ(host.beeps(), 0);
}

TEST_P(ArrivedCharacters, GoInAsTheirBytesOrAreRefusedInACodePageBuffer)
{
    host.push_utf8(GetParam().text);
    type("");
    EXPECT_EQ(code_page_text(), GetParam().code_page);
    EXPECT_EQ(host.beeps(), GetParam().bells);
}

INSTANTIATE_TEST_SUITE_P(Ethiopic, ArrivedCharacters, testing::ValuesIn(kArrived),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EthiopicTyping, AKeyAfterAnArrivedLetterDoesNotCombine)
{
    use_utf8();
    host.push_utf8("ሰ");
    type("a");
    EXPECT_EQ(buffer_text(), "ሰእ");
    empty();
    host.push_utf8("ሰ");
    type("a");
    EXPECT_EQ(code_page_text(), "ሰእ");
}

} // namespace
