#pragma once

// Every message role of the program. The texts are in the screen's
// message_catalogue.cpp, written as readable Amharic in UTF-8, which the
// screen draws as it is.
// Each subsystem keeps its roles in its own section.
enum class Msg : int {
    // text store
    OutOfMemory,
    TextNotInserted,
    TextNotOverwritten,
    BugLinsert,
    DiscardChanges,
    BufferDisplayed,
    SelectBufferPrompt,
    DeleteBufferPrompt,
    NewBufferNamePrompt,
    ListTitles,
    GlobalModesLabel,
    NoSuchWindow,
    CannotSplit,
    OnlyOneWindow,
    ImpossibleChange,
    NoSavedWindow,
    SizeOutOfRange,
    WidthOutOfRange,
    BufferRunning,
    UndoNothing,
    RedoNothing,
    UndoOutsideNarrowed,
    UndoMismatch,
    UndoTrimmed,
    Undone,
    Redone,
    // end text store

    // screen
    FileLabel,  // mode line: three letters and ": " before the file name
    // end screen

    // command loop, keys, prompts
    KeyNotBound,
    NotInCodePage,  // "U+XXXX": a letter a code-page buffer cannot hold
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
    AproposPrompt,
    // end command loop

    // editing
    GotoLinePrompt,
    EditAborted,
    MarkSet,
    MarkRemoved,
    NoMarkInWindow,
    NegativeCount,
    InsertStringPrompt,
    OverwriteStringPrompt,
    AddModePrompt,
    DeleteModePrompt,
    AddGlobalModePrompt,
    DeleteGlobalModePrompt,
    NoSuchMode,
    FillColumnSet,
    BufferPosition,
    MessagePrompt,
    NoMark,
    MarkLost,
    RegionCopied,
    AlreadyNarrowed,
    AtLeastOneLine,
    Narrowed,
    NotNarrowed,
    Widened,
    FillOutOfMemory,
    NoFillColumn,
    CountWords,
    // end editing

    // search
    SearchPrompt,
    ReverseSearchPrompt,
    ReplacePrompt,
    QueryReplacePrompt,
    WithPrompt,
    NotFound,
    NoPattern,
    SearchAborted,
    EmptyMatch,
    DeleteFailed,
    QueryLeadIn,
    QueryJoin,
    QueryObject,           // after the text to be replaced
    SubstitutionCount,
    SubstitutionCountPlural,
    SearchFailed,
    CommandTooLong,
    SearchStringTooLong,
    NoCharactersInClass,
    ClassNotEnded,
    UnknownElement,
    ISearchPrompt,
    EndWithMeta,           // after a search prompt's [text]: the key that ends it
    // end search

    // files
    FileOldBuffer,
    FileNew,
    FileReading,
    FileInserting,
    FileWriting,
    FileNoSuchFile,
    FileCannotCreateBuffer,
    FileNoFileName,
    FileWriteIncomplete,
    FileWriteNarrowed,
    FileCancelled,
    FileCountRead,         // the verbs come last: "[3 መስመሮች ተነበቡ]"
    FileCountReadPlural,
    FileCountInserted,
    FileCountInsertedPlural,
    FileCountWritten,
    FileCountWrittenPlural,
    FileCountLines,
    FileCountLinesPlural,  // more than one line
    FileNoteReadError,
    FileNoteNoMemory,
    FileNoteCtrlZ,
    FileNoteSavedAs,
    FilePermissionDenied,
    FileDiskFull,
    FileCannotRead,
    FileIsFifo,
    FileIsDevice,
    FileNotRegular,
    ShellCannotStart,
    FileCannotWrite,
    FileCannotOpenWrite,
    FileCannotClose,
    FileNoRoomForCopy,
    FileOldTextKeptIn,
    FileEmergencyCopyFound,
    FileReadPrompt,
    FileInsertPrompt,
    FileFindPrompt,
    FileViewPrompt,
    FileWritePrompt,
    FileNamePrompt,
    FileBufferNamePrompt,
    CryptKeyPrompt,
    OptionNoSuchVariable,
    OptionNoValue,
    OptionGotoAndSearch,
    OptionBadLine,
    StartupFileMissing,
    RecoveryCannotRead,     // the journal's path
    RecoveryFileChanged,    // the file is not the one the journal's changes apply to
    RecoveryMismatch,
    RecoveredChanges,       // how many changes were replayed
    RecoveredFrom,          // the journal's path
    RecoveryOtherEditor,    // the pid of the editor that owns the journal
    RecoveryQuestion,       // the journal's path follows: r, o and d stay as keys
    RecoveryDeleted,
    RecoveryNeedsKey,       // an enciphered journal and a buffer without a key
    RecoveryWrongKey,
    RecoveryHistoryOff,     // a change went unrecorded: no journal until saved
    RecoveryCannotWrite,    // the journal's path
    RecoveryKeyAfter,       // a key given to a buffer whose journal is plain
    // end files

    // macro language
    MacroNoSuchVariable,
    MacroSetPrompt,
    MacroValuePrompt,
    MacroDisplayPrompt,
    MacroAborted,
    MacroOutOfMemory,
    MacroStoreOutOfMemory,
    MacroNoSuchCommand,
    MacroNoSuchProcedure,
    MacroNoSuchBuffer,
    MacroNumberNeeded,
    MacroNumberRange,
    MacroCannotCreate,
    ProcedureCannotCreate,
    MacroNotDefined,
    MacroFileNotFound,
    ProcedurePrompt,
    MacroBufferPrompt,
    MacroFilePrompt,
    MacroTooDeep,
    VariablesBufferName,
    FunctionsBufferName,
    ListCannotShow,
    ListBuilding,
    // end macro language

    // shell and programs
    FilterWriteFailed,
    ExecutionFailed,
    TempDirFailed,
    FilterNarrowed,
    // end shell and programs

    // mouse
    // end mouse

    // reliability
    FileChangedOnDisk,   // the file changed since read or written: write over it?
    FileNotOverwritten,
    StartupAskRun,       // a start-up file from an untrusted place: run it?
    StartupNotRun,
    // end reliability

    // encodings
    EncodingRefused,        // character, line: the code page has no byte for it
    EncodingNote,           // read message: the encoding chosen
    EncodingInvalidBytes,   // read message: how many stray bytes were kept
    EncodingConverted,      // the buffer's text is now in that encoding
    EncodingAlready,
    EncodingPrompt,
    EncodingUnknown,
    EncodingNarrowed,
    CharacterRefused,       // a typed or pasted character the code page lacks
    PasteInvalidBytes,      // how many bytes of a paste were not UTF-8 (kept)
    // end encodings

    // recovery journals
    RecoveryDamaged,        // how many changes were replayed before the damage
    RecoveryOthers,         // the paths of the journals not offered
    // end recovery journals

    // input methods
    InputMethodNoLibrary,     // name: libm17n cannot be loaded
    InputMethodNoDatabase,    // name: m17n-db is not installed
    InputMethodNotInstalled,  // name: no such method is installed
    InputMethodPrompt,
    InputMethodChosen,        // name: Ethiopic input now runs through it
    InputMethodOwn,           // the editor's own scheme again
    // end input methods

    // comforts
    InputEthiopic,          // mode line: Ethiopic input is on
    InputLatin,             // mode line: keys go in as typed
    StartupHint,            // key name: where help is
    ClipboardTooLarge,      // bytes, the limit: not sent to the clipboard
    CompletionsHeading,     // the list of names a prompt could complete
    // end comforts

    // spelling
    SpellUnavailable,       // why: the library or the list cannot be had
    SpellNoWord,
    SpellCorrect,           // the word
    SpellNoSuggestions,     // the word
    SpellChoose,            // the numbered suggestions
    SpellReplaced,          // the old word, the new one
    SpellNoMisspelling,
    SpellWrapped,
    SpellAdded,             // the word
    SpellIgnored,           // the word
    SpellListFailed,        // the list and why
    SpellTooLong,
    SpellNotChecked,        // the word: no list for its script, or skipped
    SpellBufferName,
    SpellBufferDone,        // how many misspelled words
    SpellBufferHeading,
    // end spelling

    Count  // not a message
};
