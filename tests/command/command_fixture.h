#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/key_names.h"
#include "command/key_table.h"
#include "editor_state.h"
#include "screen/display.h"
#include "screen/terminal.h"
#include "support/hand_built.h"
#include "support/scripted_keys.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

// A fresh editor over a scripted terminal of 25 rows and 80 columns.
class CommandTest : public EditorStateTest {
protected:
    void SetUp() override
    {
        EditorStateTest::SetUp();
        key_script() = KeyScript{};
        Terminal& t = terminal();
        t.max_last_row = 24;
        t.last_row = 24;
        t.max_columns = 80;
        t.columns = 80;
        t.get_char = scripted::get_char;
        t.beep = scripted::beep;
        t.put_char = scripted::put_char;
        t.flush = scripted::nothing;
        t.move = scripted::move;
        t.erase_to_eol = scripted::nothing;
        t.erase_page = scripted::nothing;
        ASSERT_EQ(editor_open(0, nullptr), TRUE);
        ASSERT_NE(current_buffer(), nullptr);
        ASSERT_NE(current_window(), nullptr);
        key_script().put.clear();
    }

    void TearDown() override
    {
        EXPECT_FALSE(key_script().starved && !expect_starved_)
            << "a prompt wanted more keys than the test gave";
        EditorStateTest::TearDown();
    }

    // Queues keys given by name, separated by blanks ("^U 3 ^XE"; "SPC" is a blank).
    void queue(const std::string& names)
    {
        std::istringstream in(names);
        std::string name;
        std::vector<int> bytes;
        while (in >> name)
            raw_bytes(name == "SPC" ? ' ' : parse_key_name(name.c_str()), bytes);
        key_script().bytes.insert(key_script().bytes.end(), bytes.begin(), bytes.end());
    }

    // Queues each character of a text as a plain key.
    void queue_text(const std::string& text)
    {
        for (unsigned char c : text)
            key_script().bytes.push_back(c);
    }

    // Runs command-loop passes until the keys are used up or a stop is asked.
    void run()
    {
        while (!key_script().bytes.empty() && !stop_requested())
            command_loop_pass();
    }

    void type(const std::string& names)
    {
        queue(names);
        run();
    }

    void type_text(const std::string& text)
    {
        queue_text(text);
        run();
    }

    // The text of the current buffer, lines joined by "\n".
    std::string buffer_text() const { return buffer_text_of(current_buffer()); }

    bool expect_starved_ = false;
};

// A command that records how it was called.
struct ProbeCall {
    int flag;
    int count;
    char tag;
};

inline std::vector<ProbeCall>& probe_calls()
{
    static std::vector<ProbeCall> calls;
    return calls;
}

template <char Tag>
Status probe(int flag, int count)
{
    probe_calls().push_back({flag, count, Tag});
    return TRUE;
}

// Binds a key to a probe (replacing any binding).
template <char Tag>
void bind_probe(KeyCode key)
{
    ASSERT_EQ(add_binding(key, BINDING_COMMAND, probe<Tag>, nullptr), TRUE);
}
