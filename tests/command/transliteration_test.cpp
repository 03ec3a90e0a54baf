/*
 * Checks how a letter and the vowel key after it become one syllable byte, first through
 * syllable_code alone and then through the command loop. The table tests compare each row and
 * column with the expected code, and the typing tests look at the bytes left in the buffer. What
 * matters in the loop is which key counts as the previous letter: a syllable just made, a toggle,
 * an argument or a command key in between keeps the next vowel from combining.
 */
#include "command/transliteration.h"

#include "command_fixture.h"

namespace {

// Every row of the transliteration table, columns u i a y e o.
struct Row {
    char letter;
    int codes[6];
};
// From z to t the codes run on without a gap, six a row: b is the third row, so it starts at 0x80
// + 12 = 0x8C, and b a is 0x8E. From u to x they run downwards, 0x5A to 0x43, which are also the
// ASCII codes of 'Z' to 'C'. There is no row for y, though y is a column.
const Row kTable[] = {
    {'z', {0x80, 0x81, 0x82, 0x83, 0x84, 0x85}},
    {'a', {0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B}},
    {'b', {0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91}},
    {'c', {0x92, 0x93, 0x94, 0x95, 0x96, 0x97}},
    {'d', {0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D}},
    {'e', {0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3}},
    {'f', {0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9}},
    {'g', {0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF}},
    {'h', {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5}},
    {'i', {0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB}},
    {'j', {0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1}},
    {'k', {0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7}},
    {'l', {0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD}},
    {'m', {0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3}},
    {'n', {0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9}},
    {'o', {0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}},
    {'p', {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5}},
    {'q', {0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB}},
    {'r', {0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1}},
    {'s', {0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7}},
    {'t', {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD}},
    {'u', {0x5A, 0x59, 0x58, 0x57, 0x56, 0x55}},
    {'v', {0x54, 0x53, 0x52, 0x51, 0x50, 0x4F}},
    {'w', {0x4E, 0x4D, 0x4C, 0x4B, 0x4A, 0x49}},
    {'x', {0x48, 0x47, 0x46, 0x45, 0x44, 0x43}},
};

TEST(Transliteration, WholeTableHoldsForVowelsAndDigits)
{
    const char vowels[] = "uiayeo";
    // Each digit stands at the same index as the vowel it replaces, so 4 gives the same syllable
    // as a.
    const char digits[] = "234589";
    for (const Row& row : kTable) {
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(syllable_code(row.letter, vowels[k]), row.codes[k])
                << row.letter << vowels[k];
            EXPECT_EQ(syllable_code(row.letter, digits[k]), row.codes[k])
                << row.letter << digits[k];
        }
    }
}

TEST(Transliteration, YAndOtherKeysHaveNoSyllable)
{
    // -1 means no syllable; both keys must be in lower case, and 7 is not among the vowel digits.
    EXPECT_EQ(syllable_code('y', 'a'), -1);
    EXPECT_EQ(syllable_code('b', '7'), -1);
    EXPECT_EQ(syllable_code('b', 'A'), -1);
    EXPECT_EQ(syllable_code('B', 'a'), -1);
}

// Keys typed in the command loop with Ethiopic input on, and the bytes left.
struct TypingCase {
    const char* name;
    // Blanks only separate the key names and are not typed.
    const char* keys;
    const char* text;
};

// In selam, s e gives 0xF2 + 4 = 0xF6 and l a gives 0xC8 + 2 = 0xCA, while m has no vowel after it
// and stays a letter. After ^U 3 the b goes in three times and the a stands alone. In the last
// case neither c nor the j of the command joins with a, which would have made 0x94 from c.
const TypingCase kTyping[] = {
    {"b_a", "b a", "\x8E"},
    {"b_digit_4", "b 4", "\x8E"},
    {"z_u", "z u", "\x80"},
    {"t_o", "t o", "\xFD"},
    {"x_o", "x o", "\x43"},
    {"u_u", "u u", "\x5A"},
    {"syllable_does_not_combine_again", "b a a", "\x8E" "a"},
    {"upper_vowel_is_lowered_alone", "b A", "ba"},
    {"seven_is_not_a_vowel", "b 7", "b7"},
    {"vowel_letter_has_a_row", "a u", "\x86"},
    {"upper_consonant_has_no_row", "B a", "Ba"},
    {"toggle_off_between", "b A-L a", "ba"},
    {"toggle_on_forgets_before", "b A-L A-A a", "ba"},
    {"argument_keys_do_not_become_previous", "^U 3 b a", "bbba"},
    {"y_keeps_the_y_and_the_key", "y a", "ya"},
    {"selam", "s e l a m", "\xF6\xCA" "m"},
    {"letter_after_meta_is_not_in_the_text", "c ^[ j a", "ca"},
};

class Typing : public CommandTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, LeavesTheBytes)
{
    const TypingCase& c = GetParam();
    type(c.keys);
    EXPECT_EQ(buffer_text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Ethiopic, Typing, testing::ValuesIn(kTyping),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CommandTest, EthiopicOffInsertsKeysAsTyped)
{
    // With the input off a capital A stays a capital, whereas with it on "b A" leaves "ba".
    type("A-L b a B A");
    EXPECT_EQ(buffer_text(), "baBA");
}

TEST_F(CommandTest, YRingsTheBell)
{
    type("y e");
    // One bell for the pair, not one for each key.
    EXPECT_EQ(key_script().beeps, 1);
}

} // namespace

namespace {

TEST_F(CommandTest, SyllableOverwritesInOverMode)
{
    ASSERT_EQ(line_insert_string("xyz"), TRUE);
    // Back to the start of the line, so that there is text under point to overwrite.
    current_window()->point_offset = 0;
    current_buffer()->modes |= MODE_OVER;
    type("b");
    EXPECT_EQ(buffer_text(), "byz");
    type("a");
    // The vowel uses up y just as b used up x, and the two then become one byte, so the line
    // shrinks from three bytes to two.
    EXPECT_EQ(buffer_text(), "\x8E" "z");
}

} // namespace
