/*
 * Passes questions, messages and the call for typed-ahead keys to functions that other layers
 * install in static tables. A wrapper tests its slot before the call and falls back to a refusal,
 * an empty text or nothing when the slot is null. Two guard classes set flags in this file for as
 * long as they live, and answer_is_name and answer_transliterated report them.
 */
#include "base/user_io.h"

UserQuestions& user_questions()
{
    // The braces make every slot null until a layer fills it, and a local static is built on first
    // use, so installing slots does not depend on the order of static initialisation.
    static UserQuestions questions{};
    return questions;
}

UserTyping& user_typing()
{
    static UserTyping typing{};
    return typing;
}

UserMessages& user_messages()
{
    static UserMessages messages{};
    return messages;
}

UserKeyboard& user_keyboard()
{
    static UserKeyboard keyboard{};
    return keyboard;
}

Status ask_yes_no(const char* prompt)
{
    auto& q = user_questions();
    return q.yes_no ? q.yes_no(prompt) : FALSE;
}

Status ask_string(const char* prompt, char* buffer, int size)
{
    return ask_string_until(prompt, buffer, size, CONTROL_FLAG | 'M');  // Enter
}

Status ask_string_until(const char* prompt, char* buffer, int size, KeyCode terminator)
{
    auto& q = user_questions();
    return q.string ? q.string(prompt, buffer, size, terminator) : ABORT;
}

Buffer* ask_buffer(const char* prompt, const char* default_name, bool create)
{
    auto& q = user_questions();
    return q.buffer ? q.buffer(prompt, default_name, create) : nullptr;
}

const char* ask_file_name(const char* prompt)
{
    auto& q = user_questions();
    return q.file_name ? q.file_name(prompt) : nullptr;
}

int get_raw_key()
{
    auto& q = user_questions();
    // This is Control-G as a raw byte, the counterpart of the CONTROL_FLAG | 'G' that get_key
    // returns.
    return q.raw_key ? q.raw_key() : 0x07;
}

KeyCode get_key()
{
    auto& q = user_questions();
    return q.key ? q.key() : CONTROL_FLAG | 'G';
}

bool input_replayed()
{
    auto& q = user_questions();
    return q.replaying && q.replaying();
}

bool answers_scripted()
{
    auto& q = user_questions();
    return q.scripted && q.scripted();
}

void take_typeahead()
{
    if (auto take = user_keyboard().take_typeahead)
        take();
}

void user_message(Msg role)
{
    if (auto say = user_messages().say)
        say(role);
}

void user_message(Msg role, const char* first, const char* second)
{
    if (auto say = user_messages().say_texts)
        say(role, first, second);
}

const char* user_message_text(Msg role)
{
    auto text = user_messages().text;
    return text ? text(role) : "";
}

void user_bell()
{
    if (auto bell = user_messages().bell)
        bell();
}

Status user_read_only()
{
    user_bell();
    user_message(Msg::ReadOnly);
    return FALSE;
}

namespace {
// These flags are shared by all guards of their class, so each guard remembers the value it found.
bool g_answer_is_name = false;
bool g_transliterated = false;
}

// Restoring the saved value instead of false lets guards nest: when an inner one ends, the flag
// stays true for the outer one.
TransliteratedAnswer::TransliteratedAnswer() : saved_(g_transliterated) { g_transliterated = true; }
TransliteratedAnswer::~TransliteratedAnswer() { g_transliterated = saved_; }
bool answer_transliterated() { return g_transliterated; }

NameAnswer::NameAnswer() : saved_(g_answer_is_name) { g_answer_is_name = true; }
NameAnswer::~NameAnswer() { g_answer_is_name = saved_; }
bool answer_is_name() { return g_answer_is_name; }
