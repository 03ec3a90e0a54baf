#pragma once

// Every message role of the program. The texts are in message_catalogue.cpp,
// written as readable Amharic and stored as code-page bytes.
// Each subsystem keeps its roles in its own section.
enum class Msg : int {
    // text store
    OutOfMemory,
    // end text store

    // screen
    // end screen

    // command loop, keys, prompts
    KeyNotBound,
    ReadOnly,
    Restricted,
    Aborted,
    ChangedBuffersExist,
    SavingBuffer,
    MacroActive,
    MacroNotActive,
    MacroRecordStart,
    MacroRecordEnd,
    NoSuchFunction,
    BindingTableFull,
    NoSuchMacro,
    HelpMissing,
    BindingListFailed,
    BuildingBindingList,
    DescribeKeyPrompt,
    BindToKeyPrompt,
    UnbindKeyPrompt,
    BindingListBuffer,
    StartupUntrusted,
    // end command loop

    // editing
    // end editing

    // search
    // end search

    // files
    // end files

    // macro language
    // end macro language

    // shell and programs
    // end shell and programs

    // mouse
    // end mouse

    Count  // not a message
};

// The text of a message role in code-page bytes (a message_write format).
const char* msg(Msg role);
// The catalogue text of a role as written in the source (UTF-8).
const char* msg_source(Msg role);
