#include <gtest/gtest.h>

#include <cstring>

#include "command/key_table.h"

// The command table must stay sorted: find_command bisects it.
TEST(CommandTable, SortedAndComplete)
{
    int n = 0;
    for (; command_table[n].name; ++n) {
        if (n > 0) {
            EXPECT_LT(std::strcmp(command_table[n - 1].name, command_table[n].name), 0)
                << command_table[n].name;
        }
        EXPECT_NE(command_table[n].function, nullptr) << command_table[n].name;
    }
    EXPECT_EQ(n, 197);
}
