/*
 * Checks the conversion between key codes and their written names: key_name() fills a caller's
 * array of KEY_NAME_SIZE from a code, and parse_key_name() turns such text back into a code. A
 * case table covers each direction, and the last test sends the default bindings through both.
 */
#include "command/key_names.h"

#include <gtest/gtest.h>

#include <string>

#include "command/key_table.h"
#include "editor_state.h"

namespace {

struct NameCase {
    KeyCode code;
    const char* name;
};

const NameCase kNames[] = {
    {0x0158, "^X"},  {0x0558, "^X^X"}, {0x0858, "FNX"},  {0x4041, "A-A"},
    {0x0546, "^X^F"}, {0x2831, "S-FN1"}, {0x025A, "M-Z"}, {0x1061, "MSa"},
    {0x0942, "FN^B"}, {0x0020, " "},    {0x027F, "M-\x7F"},
};

TEST(KeyName, WritesPrefixesInOrder)
{
    for (const NameCase& c : kNames) {
        char text[KEY_NAME_SIZE];
        key_name(c.code, text);
        EXPECT_STREQ(text, c.name) << std::hex << c.code;
    }
}

struct ParseCase {
    const char* name;
    KeyCode code;
};

// A prefix with nothing after it stands for the key itself: "^X" is 0x0158, but "^XF" is 0x0446.
// Letters fold to upper case after ^, ^X and M-, yet keep their case after FN and A-.
const ParseCase kParses[] = {
    {"^X^F", 0x0546},  {"M-x", 0x0258},  {"FN^B", 0x0942}, {"^", '^'},
    {"S-FN0", 0x2830}, {"^X", 0x0158},   {"^XF", 0x0446},  {"m-x", 'm'},
    {"^Xf", 0x0446},   {"FNx", 0x0878},  {"A-a", 0x4061},  {"\x01", 0x0141},
    {"\xE5", 0xE5},    {"M-\xE5", 0x02E5}, {"^a", 0x0141}, {"MS1", 0x1031},
};

TEST(ParseKeyName, EdgeCases)
{
    editor_reset();
    for (const ParseCase& c : kParses)
        EXPECT_EQ(parse_key_name(c.name), c.code) << c.name;
}

TEST(ParseKeyName, ReadsBackEveryDefaultKeyName)
{
    editor_reset();
    for (const KeyBinding* b = key_table(); b->kind != BINDING_END; ++b) {
        char text[KEY_NAME_SIZE];
        key_name(b->code, text);
        EXPECT_EQ(parse_key_name(text), b->code) << text;
    }
}

} // namespace
