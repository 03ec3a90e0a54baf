#pragma once
// A fresh editor whose recovery journals go beside files in a temporary
// directory, or to a private state directory of its own; on the plain
// editor fixture or another (one that runs child programs).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/file_commands.h"
#include "files/recovery.h"
#include "files/temp_dir.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

template <typename Base>
class RecoveryOn : public Base {
protected:
    TempDir dir;
    TempDir state;
    std::string saved_xdg;
    bool had_xdg = false;

    void SetUp() override
    {
        Base::SetUp();
        if (const char* x = std::getenv("XDG_STATE_HOME")) {
            had_xdg = true;
            saved_xdg = x;
        }
        ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
        set_recovery_seconds(2);
        recovery_start();
    }
    void TearDown() override
    {
        recovery_remove_all();
        recovery_set_clock(nullptr);
        if (had_xdg)
            ::setenv("XDG_STATE_HOME", saved_xdg.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        Base::TearDown();
    }

    // What a later editor finds: the file read afresh, the journal replayed.
    std::string recovered(const std::string& file, const std::string& journal)
    {
        recovery_start();  // the earlier run is gone without a word
        current_buffer()->flags &= ~BUFFER_CHANGED;
        set_recover_on_read(true);
        EXPECT_EQ(read_into_buffer(file.c_str()), TRUE);
        set_recover_on_read(false);
        EXPECT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
        // The journal is this run's own now, written again at once.
        EXPECT_EQ(recovery_find(file), journal);
        return this->buffer_text();
    }
};

using Recovery = RecoveryOn<EditorTest>;

// A catalogue text with its directives filled in.
template <typename... Args>
std::string formatted(const char* format, Args... args)
{
    char text[1024];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Whether the message line last said text ($lastmesg keeps only its start).
inline testing::AssertionResult last_said(const std::string& text)
{
    const std::string said = last_message();
    if (!said.empty() && text.compare(0, said.size(), said) == 0 &&
        (said.size() == text.size() || said.size() >= 64))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "said \"" << said << "\", not \"" << text << "\"";
}
