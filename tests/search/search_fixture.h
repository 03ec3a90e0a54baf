#pragma once
// A small editor for the search tests: one buffer in one window, scripted
// prompt replies and keys. It stands in for the text store and prompts until
// those are on main, through weak definitions in search_fakes_test.cpp.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor_state.h"
#include "screen/message_line.h"
#include "text/buffer.h"
#include "text/window.h"

namespace search_test {

struct World {
    Buffer* buffer = nullptr;
    Window* window = nullptr;
    std::deque<std::string> replies;   // answers to string prompts; "\a" aborts
    std::deque<int> keys;              // raw keys; above 255 a whole KeyCode
    std::string last_prompt;
    int bells = 0;
    bool starved = false;              // a prompt or key read found nothing left
};

World& world();

class SearchTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the text; '\n' separates lines. Point goes to the start.
    void load(const std::string& text);
    std::string text() const;
    // Point as (line index, offset).
    std::pair<int, int> point() const;
    void set_point(int line, int offset);
    void set_modes(int modes);
    void reply(const std::string& answer) { world().replies.push_back(answer); }
    void keys(const std::string& raw)
    {
        for (unsigned char c : raw)
            world().keys.push_back(c);
    }
    // The last message written ($lastmesg), and what followed a prompt.
    std::string message() const
    {
        const char* m = last_message();
        return m ? m : "";
    }
    std::string echo() const
    {
        std::string m = message();
        size_t at = m.find("<META>: ");
        return at == std::string::npos ? m : m.substr(at + 8);
    }
};

} // namespace search_test
