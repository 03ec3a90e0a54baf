#pragma once
#include <string>
#include <vector>

struct Buffer;
struct Window;

// The names a prompt could still complete to, listed in a window of their
// own (the lower half of a single window, else the window below), as
// Emacs's completion list. The list goes with the prompt: whatever it
// changed is put back when the object ends.
class CompletionList {
public:
    CompletionList() = default;
    CompletionList(const CompletionList&) = delete;
    CompletionList& operator=(const CompletionList&) = delete;
    ~CompletionList() { close(); }

    // Shows the names (UTF-8) under a heading; the screen is brought up to
    // date and the cursor goes back to the prompt. False when there is no
    // room or memory for it.
    bool show(const std::vector<std::string>& names);
    void close();
    bool shown() const { return window_ != nullptr; }

private:
    Buffer* buffer_ = nullptr;
    Window* window_ = nullptr;     // the window showing the list
    Window* prompting_ = nullptr;  // the window current when the list came
    Buffer* replaced_ = nullptr;   // what window_ showed before, unless split off for the list
};

// Names of candidates that begin with the n bytes of prefix.
std::vector<std::string> names_beginning(const std::vector<std::string>& names, const char* prefix,
                                         int n);
