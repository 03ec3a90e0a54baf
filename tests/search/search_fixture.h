#pragma once
// The search tests' editor: the real editor opened over a scripted terminal.
// Replies to prompts and answer keys are queued in the order they are read;
// a read that finds the queue empty gets the abort key and marks the test
// as starved.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editor_state.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "support/hand_built.h"
#include "support/scripted_keys.h"
#include "text/buffer.h"
#include "text/window.h"

namespace search_test {

class SearchTest : public EditorStateTest {
protected:
    void SetUp() override;

    // Replaces the text; '\n' separates lines. Point goes to the start.
    void load(const std::string& text);
    std::string text() const;
    // Point as (line index, offset); (-1, 0) at the end of the buffer.
    std::pair<int, int> point() const;
    void set_point(int line, int offset);
    void set_modes(int modes);
    // A reply to a string prompt, ended by the search terminator (ESC);
    // "\a" answers with the abort key.
    void reply(const std::string& answer);
    void keys(const std::string& raw)
    {
        for (unsigned char c : raw)
            key_script().bytes.push_back(c);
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
        const std::string end = std::string(msg(Msg::EndWithMeta)) + ": ";
        size_t at = m.find(end);
        return at == std::string::npos ? m : m.substr(at + end.size());
    }
};

} // namespace search_test
