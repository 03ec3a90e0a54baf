#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command/key_table.h"
#include "editor_state.h"
#include "macro/command_line.h"
#include "macro/value.h"
#include "macro/variables.h"
#include "text/buffer.h"
#include "text/line.h"

// A fresh editor and buffers of macro lines built directly from records,
// so the language can be tried without the rest of the editor.
class MacroTest : public testing::Test {
protected:
    void SetUp() override { editor_reset(); }

    void TearDown() override
    {
        for (Buffer* b : buffers_) {
            Line* line = b->header_line->next;
            while (line != b->header_line) {
                Line* next = line->next;
                line_release(line);
                line = next;
            }
            line_release(b->header_line);
            delete b;
        }
        editor_reset();
    }

    static Line* make_line(const std::string& text)
    {
        Line* line = static_cast<Line*>(std::malloc(sizeof(Line) + text.size() + 1));
        line->capacity = static_cast<int32_t>(text.size());
        line->length = static_cast<int32_t>(text.size());
        std::memcpy(line->text, text.data(), text.size());
        line->next = line->previous = line;
        return line;
    }

    // A buffer holding the given lines, its point at the first one.
    Buffer* make_buffer(const char* name, const std::vector<std::string>& lines)
    {
        Buffer* b = new Buffer{};
        std::snprintf(b->name, sizeof b->name, "%s", name);
        b->header_line = make_line("");
        for (const std::string& text : lines) {
            Line* line = make_line(text);
            Line* header = b->header_line;
            line->next = header;
            line->previous = header->previous;
            header->previous->next = line;
            header->previous = line;
        }
        b->point_line = b->header_line->next;
        buffers_.push_back(b);
        return b;
    }

    // The value of an expression as a command-line argument.
    static std::string eval(const char* expression)
    {
        set_execution_text(expression);
        char area[128] = {};
        Status status = next_argument(area);
        set_execution_text(nullptr);
        return status == TRUE ? std::string(area) : std::string("<no value>");
    }

    static std::string user(const char* name) { return read_user_variable(name); }

    // Command lines run only where commands can be looked up by name.
    static bool commands_available() { return find_command("set") != nullptr; }

    static int line_index(Buffer* b, const Line* target)
    {
        int i = 0;
        for (Line* l = b->header_line->next; l != b->header_line; l = l->next, ++i) {
            if (l == target) {
                return i;
            }
        }
        return -1;
    }

private:
    std::vector<Buffer*> buffers_;
};

#define REQUIRE_COMMANDS()                                             \
    do {                                                               \
        if (!commands_available()) {                                   \
            GTEST_SKIP() << "command lookup by name not built yet";    \
        }                                                              \
    } while (0)
