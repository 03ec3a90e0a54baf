#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/key_table.h"
#include "editor_state.h"
#include "macro/command_line.h"
#include "macro/value.h"
#include "macro/variables.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/line.h"

// The value of an expression as a command-line argument.
inline std::string evaluate_expression(const char* expression)
{
    set_execution_text(expression);
    char area[128] = {};
    Status status = next_argument(area);
    set_execution_text(nullptr);
    return status == TRUE ? std::string(area) : std::string("<no value>");
}

// A fresh editor and buffers of macro lines built directly from records,
// so the language can be tried without the rest of the editor.
class MacroTest : public EditorStateTest {
protected:
    void TearDown() override
    {
        for (Buffer* b : buffers_)
            free_buffer_records(b);
        EditorStateTest::TearDown();
    }

    // A buffer holding the given lines, its point at the first one.
    Buffer* make_buffer(const char* name, const std::vector<std::string>& lines)
    {
        Buffer* b = make_buffer_records(name, lines);
        b->point_line = b->header_line->next;
        buffers_.push_back(b);
        return b;
    }

    static std::string eval(const char* expression) { return evaluate_expression(expression); }

    static std::string user(const char* name) { return read_user_variable(name); }

    // Command lines run only where commands can be looked up by name.
    static bool commands_available() { return find_command("set") != nullptr; }

private:
    std::vector<Buffer*> buffers_;
};

#define REQUIRE_COMMANDS()                                             \
    do {                                                               \
        ASSERT_TRUE(commands_available());                             \
    } while (0)
