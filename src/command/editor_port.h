#pragma once
#include "base/user_io.h"
#include "command/ethiopic_typing.h"

// The editor's user port: questions from the keyboard (or the executing
// command line), messages on the message line, keys typed as Ethiopic
// input, buffer events and hooks answered by the layers that keep them.
// Installed once at start-up (main, and the tests' support).
class EditorPort : public UserPort {
public:
    Status yes_no(const char* prompt) override;
    Status string(const char* prompt, char* buffer, int size, KeyCode terminator) override;
    Buffer* buffer(const char* prompt, const char* default_name, bool create) override;
    const char* file_name(const char* prompt) override;
    bool scripted() override;
    int raw_key() override;
    KeyCode key() override;
    bool replaying() override;
    KeyCode complete_key(int first) override;
    bool switch_key(KeyCode key) override;
    const char* input_label() override;
    void reset_answer() override;
    bool type_answer_key(KeyCode key, const char* text, int n, bool utf8,
                         AnswerEdit& edit) override;
    int answer_character(char32_t cp, bool utf8, char bytes[4]) override;
    void say(Msg role) override;
    void say_texts(Msg role, const char* first, const char* second) override;
    const char* text(Msg role) override;
    void bell() override;
    void take_typeahead() override;
    Status buffer_first_shown(Buffer* buffer) override;
    bool buffer_running(const Buffer* buffer) override;
    void buffer_deleted(const Buffer* buffer) override;
    Status run_hook(Hook which) override;
    void terminate(int signal) override;

private:
    // The answer that layers below the loop build key by key (incremental search).
    TypingState answer_typing_{};
};

// The one the editor installs.
EditorPort& editor_port();
