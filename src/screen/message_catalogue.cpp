/*
 * Turns a message role into its fixed text by searching a constant table from the top. msg and
 * msg_source both end in find_entry, and a role without a row comes out as an empty string. Many
 * of the texts are formats rather than finished messages, so the % letters in a row and the
 * arguments its callers pass have to be changed together. Nothing here is allocated or modified:
 * the answers point into the program's own constants.
 */
#include "screen/message_catalogue.h"


namespace {

// A row pairs a role with a string literal. Literals live as long as the program, so a caller may
// keep the pointer past the next lookup and must not free it. A new role needs a row of its own
// here; leaving it out still compiles, and the message then shows as nothing.
struct CatalogueEntry {
    // The key find_entry compares. Since the search goes by value and not by position, moving a
    // row changes no answer, and the order serves the reader only. Were a role entered twice, the
    // upper row would win and the lower one would never be shown.
    Msg role;
    // Conversions are the ones message_write_args knows. %d keeps only 16 bits, so the byte counts
    // of ClipboardTooLarge use %D: 65536 through %d would show as 0. %f takes a whole number of
    // hundredths, so an average of 4.25 in CountWords is passed as 425. Arguments are taken
    // strictly from left to right, with no way to number them, so a translation must keep the
    // order its callers use: in SpellReplaced the first %s gets the first text passed and the
    // second %s the next, whatever the grammar would prefer.
    const char* text;  // UTF-8 Amharic, or the exact plain-ASCII text
};

// One row per role, in the order of the Msg sections.
constexpr CatalogueEntry kCatalogue[] = {
    // text store
    {Msg::OutOfMemory, "በቂ ማኅደረ ትውስታ የለም"},
    {Msg::TextNotInserted, "ጽሑፉ ሊገባ አልቻለም"},
    {Msg::TextNotOverwritten, "ጽሑፉ በላዩ ሊጻፍ አልቻለም"},
    {Msg::BugLinsert, "bug: linsert"},
    {Msg::DiscardChanges, "ለውጦቹ ይጥፉ"},
    {Msg::BufferDisplayed, "ቋቱ እየታየ ነው"},
    {Msg::SelectBufferPrompt, "ቋት ይምረጡ: "},
    {Msg::DeleteBufferPrompt, "የሚጠፋ ቋት: "},
    {Msg::NewBufferNamePrompt, "አዲስ ስም: "},
    {Msg::ListTitles, "ይዞታ ሁናቴ           መጠን ቋት              ፋይል"},  // over the columns of the dashed line,
    {Msg::GlobalModesLabel, "የጋራ ሁናቴዎች"},
    {Msg::NoSuchWindow, "እንዲህ ያለ መስኮት የለም"},
    {Msg::CannotSplit, "መስኮቱ %d ረድፍ ብቻ ነው፣ ሊከፈል አይችልም"},
    {Msg::OnlyOneWindow, "አንድ መስኮት ብቻ ነው ያለው"},
    {Msg::ImpossibleChange, "ለውጡ አይቻልም"},
    {Msg::NoSavedWindow, "የተቀመጠ መስኮት የለም"},
    {Msg::SizeOutOfRange, "መጠኑ ከክልል ውጭ ነው"},
    {Msg::WidthOutOfRange, "ስፋቱ ከክልል ውጭ ነው"},
    {Msg::BufferRunning, "ቋቱ እየሠራ ነው"},
    {Msg::UndoNothing, "የሚቀለበስ ለውጥ የለም"},
    {Msg::RedoNothing, "የሚደገም ለውጥ የለም"},
    {Msg::UndoOutsideNarrowed, "ለውጡ ከጠባቡ ክፍል ውጭ ነው"},
    {Msg::UndoMismatch, "የለውጥ መዝገቡ ከጽሑፉ ጋር አይስማማም"},
    {Msg::UndoTrimmed, "የቆዩ የለውጥ ደረጃዎች ተሰርዘዋል"},
    {Msg::Undone, "ተቀለበሰ"},
    {Msg::Redone, "ተደገመ"},
    // end text store

    // screen
    {Msg::FileLabel, "ፋይል: "},
    // end screen

    // command loop, keys, prompts
    {Msg::KeyNotBound, "ቁልፉ ከትእዛዝ ጋር አልተያያዘም"},
    {Msg::NotInCodePage, "%s በኮድ ገጹ የለም፣ በUTF-8 ቋት ይገባል (--encoding=utf-8)"},
    {Msg::ReadOnly, "ይህ ቋት ለማየት ብቻ ነው"},
    {Msg::Restricted, "በተገደበ ሁኔታ አይፈቀድም"},
    {Msg::Aborted, "ተቋረጠ"},
    {Msg::ChangedBuffersExist, "የተለወጡ ቋቶች አሉ፣ ቢሆንም ልውጣ"},
    {Msg::SavingBuffer, "%s በማስቀመጥ ላይ"},
    {Msg::MacroActive, "ማክሮ አሁን በሥራ ላይ ነው"},
    {Msg::MacroNotActive, "ማክሮ አልተጀመረም"},
    {Msg::MacroRecordStart, "ማክሮ መቅዳት ተጀመረ"},
    {Msg::MacroRecordEnd, "ማክሮ መቅዳት አበቃ"},
    {Msg::NoSuchFunction, "እንዲህ ያለ ትእዛዝ የለም"},
    {Msg::BindingTableFull, "የቁልፍ ሰንጠረዥ ሞላ"},
    {Msg::NoSuchMacro, "እንዲህ ያለ ማክሮ የለም"},
    {Msg::HelpMissing, "የእገዛ ፋይል አልተገኘም"},
    {Msg::BindingListFailed, "የቁልፍ ዝርዝር ማሳየት አልተቻለም"},
    {Msg::BuildingBindingList, "የቁልፍ ዝርዝር በመሥራት ላይ"},
    {Msg::DescribeKeyPrompt, "ቁልፍ: "},
    {Msg::BindToKeyPrompt, "ከቁልፍ የሚያያዝ ትእዛዝ: "},
    {Msg::UnbindKeyPrompt, "የሚፈታ ቁልፍ: "},
    {Msg::BindingListBuffer, "ቁልፎች"},
    {Msg::AproposPrompt, "በትእዛዞቹ ስም ውስጥ የሚፈለግ: "},
    // end command loop

    // editing
    {Msg::GotoLinePrompt, "የመስመር ቁጥር: "},
    {Msg::EditAborted, "ተቋረጠ"},
    {Msg::MarkSet, "ምልክት %d ተደረገ"},
    {Msg::MarkRemoved, "ምልክት %d ተነሳ"},
    {Msg::NoMarkInWindow, "በዚህ መስኮት ምልክት %d የለም"},
    {Msg::NegativeCount, "አሉታዊ ቁጥር አይፈቀድም"},
    {Msg::InsertStringPrompt, "የሚገባው ጽሑፍ"},
    {Msg::OverwriteStringPrompt, "በላዩ የሚጻፈው ጽሑፍ"},
    {Msg::AddModePrompt, "የሚጨመር ሁናቴ"},
    {Msg::DeleteModePrompt, "የሚወገድ ሁናቴ"},
    {Msg::AddGlobalModePrompt, "የሚጨመር የጋራ ሁናቴ"},
    {Msg::DeleteGlobalModePrompt, "የሚወገድ የጋራ ሁናቴ"},
    {Msg::NoSuchMode, "እንዲህ ያለ ሁናቴ የለም"},
    {Msg::FillColumnSet, "የመሙያ ወሰን %d ሆነ"},
    {Msg::BufferPosition, "መስመር %s ቦታ %s ፊደል %s ኮድ %s"},
    {Msg::MessagePrompt, "መልእክት"},
    {Msg::NoMark, "ምልክት አልተደረገም"},
    {Msg::MarkLost, "ምልክቱ ጠፋ"},
    {Msg::RegionCopied, "ክልሉ ተቀዳ"},
    {Msg::AlreadyNarrowed, "ቋቱ ቀድሞውኑ ጠባብ ነው"},
    {Msg::AtLeastOneLine, "ቢያንስ አንድ ሙሉ መስመር ይምረጡ"},
    {Msg::Narrowed, "ቋቱ ተጠበበ"},
    {Msg::NotNarrowed, "ቋቱ አልተጠበበም"},
    {Msg::Widened, "ቋቱ እንደገና ሙሉ ሆነ"},
    {Msg::FillOutOfMemory, "ለመሙላት በቂ ማኅደረ ትውስታ የለም"},
    {Msg::NoFillColumn, "የመሙያ ወሰን አልተሰጠም"},
    {Msg::CountWords, "ቃላት %D፣ ፊደላት %D፣ መስመሮች %D፣ በአማካይ በቃል %f ፊደላት"},
    // end editing

    // search
    {Msg::SearchPrompt, "ይፈልጉ"},
    {Msg::ReverseSearchPrompt, "ወደ ኋላ ይፈልጉ"},
    {Msg::ReplacePrompt, "ይተኩ"},
    {Msg::QueryReplacePrompt, "እየጠየቁ ይተኩ"},
    {Msg::WithPrompt, "በምን"},
    {Msg::NotFound, "አልተገኘም"},
    {Msg::NoPattern, "የፍለጋ ቃል የለም"},
    {Msg::SearchAborted, "ተቋረጠ"},
    {Msg::EmptyMatch, "ባዶ ግጥሚያ ስለተገኘ ፍለጋው ቆመ"},
    {Msg::DeleteFailed, "መሰረዝ አልተቻለም"},
    {Msg::QueryLeadIn, "ልተካው"},  // last: 'ሰላም'ን በ'ደና' ልተካው?,
    {Msg::QueryJoin, "በ"},
    {Msg::QueryObject, "ን"},  // marks the text to be replaced,
    {Msg::SubstitutionCount, "ቦታ ተተካ"},
    {Msg::SubstitutionCountPlural, "ቦታዎች ተተኩ"},
    {Msg::SearchFailed, "ፍለጋው አልተሳካም"},
    {Msg::CommandTooLong, "ትእዛዙ በጣም ረጅም ነው"},
    {Msg::SearchStringTooLong, "የፍለጋ ቃሉ በጣም ረጅም ነው"},
    {Msg::NoCharactersInClass, "በቅንፉ ውስጥ ፊደል የለም"},
    {Msg::ClassNotEnded, "ቅንፉ አልተዘጋም"},
    {Msg::UnknownElement, "የውስጥ ስህተት"},
    {Msg::ISearchPrompt, "እየተየቡ ይፈልጉ"},
    {Msg::EndWithMeta, "<ኤስኬፕ>"},
    // end search

    // files
    {Msg::FileOldBuffer, "የነበረው ቋት ተመረጠ"},
    {Msg::FileNew, "አዲስ ፋይል"},
    {Msg::FileReading, "ፋይሉ እየተነበበ ነው"},
    {Msg::FileInserting, "ፋይሉ እየገባ ነው"},
    {Msg::FileWriting, "ፋይሉ እየተጻፈ ነው"},
    {Msg::FileNoSuchFile, "ፋይሉ የለም"},
    {Msg::FileCannotCreateBuffer, "ቋት መፍጠር አልተቻለም"},
    {Msg::FileNoFileName, "ቋቱ የፋይል ስም የለውም"},
    {Msg::FileWriteIncomplete, "ፋይሉ ሙሉ አልተነበበም፣ ቢሆንም ይጻፍ"},
    {Msg::FileWriteNarrowed, "ቋቱ ጠባብ ነው፣ ቢሆንም ይጻፍ"},
    {Msg::FileCancelled, "ተተወ"},
    {Msg::FileCountRead, "ተነበበ"},
    {Msg::FileCountReadPlural, "ተነበቡ"},
    {Msg::FileCountInserted, "ገባ"},
    {Msg::FileCountInsertedPlural, "ገቡ"},
    {Msg::FileCountWritten, "ተጻፈ"},
    {Msg::FileCountWrittenPlural, "ተጻፉ"},
    {Msg::FileCountLines, "መስመር"},
    {Msg::FileCountLinesPlural, "መስመሮች"},
    {Msg::FileNoteReadError, "በስህተት ቆመ: "},
    {Msg::FileNoteNoMemory, "ማኅደረ ትውስታ አለቀ: "},
    {Msg::FileNoteCtrlZ, "ከመጨረሻ ምልክቱ በኋላ ያለው አልተነበበም: "},
    {Msg::FileNoteSavedAs, "፣ ጽሑፉ የተቀመጠው እዚህ ነው: "},
    {Msg::FilePermissionDenied, "ፈቃድ የለም: %s"},
    {Msg::FileDiskFull, "ዲስኩ ሞላ: %s"},
    {Msg::FileCannotRead, "ፋይሉን ማንበብ አልተቻለም: %s"},
    {Msg::FileIsFifo, "ፋይሉ ቱቦ (FIFO) ነው እንጂ መደበኛ ፋይል አይደለም: %s"},
    {Msg::FileIsDevice, "ፋይሉ መሣሪያ ነው እንጂ መደበኛ ፋይል አይደለም: %s"},
    {Msg::FileNotRegular, "ፋይሉ መደበኛ ፋይል አይደለም: %s"},
    {Msg::ShellCannotStart, "ሼሉን ማስጀመር አልተቻለም: %s"},
    {Msg::FileCannotWrite, "ፋይሉን መጻፍ አልተቻለም: %s"},
    {Msg::FileCannotOpenWrite, "ፋይሉን ለመጻፍ መክፈት አልተቻለም: %s"},
    {Msg::FileCannotClose, "ፋይሉን መዝጋት አልተቻለም: %s"},
    {Msg::FileNoRoomForCopy, "ለቀድሞው ፋይል ቅጂ ቦታ የለም፣ አልተጻፈም: %s"},
    {Msg::FileOldTextKeptIn, "መጻፍ አልተሳካም፣ የቀድሞው ጽሑፍ እዚህ ነው: %s"},
    {Msg::FileEmergencyCopyFound, "ያልተቀመጠ ጽሑፍ ቅጂ አለ (^x^v ያሳየዋል): %s"},
    {Msg::FileReadPrompt, "የሚነበብ ፋይል"},
    {Msg::FileInsertPrompt, "የሚገባ ፋይል"},
    {Msg::FileFindPrompt, "የሚከፈት ፋይል"},
    {Msg::FileViewPrompt, "የሚታይ ፋይል"},
    {Msg::FileWritePrompt, "የሚጻፍበት ፋይል: "},
    {Msg::FileNamePrompt, "አዲስ የፋይል ስም: "},
    {Msg::FileBufferNamePrompt, "ሌላ የቋት ስም: "},
    {Msg::CryptKeyPrompt, "የምሥጢር ቁልፍ: "},
    {Msg::OptionNoSuchVariable, "'%s' የሚባል ተለዋዋጭ የለም"},
    {Msg::OptionNoValue, "ለ'%s' ዋጋ አልተሰጠም"},
    {Msg::OptionGotoAndSearch, "መሄድና መፈለግ አብረው አይቻሉም"},
    {Msg::OptionBadLine, "የመስመር ቁጥር ስህተት ነው"},
    {Msg::StartupFileMissing, "የማስጀመሪያ ፋይሉ አልተገኘም: %s"},
    {Msg::RecoveryCannotRead, "የመመለሻ ፋይሉን ማንበብ አልተቻለም: %s"},
    {Msg::RecoveryFileChanged, "የመመለሻ ፋይሉ ከተጻፈ በኋላ ፋይሉ ተለውጧል፣ ምንም አልተመለሰም"},
    {Msg::RecoveryMismatch, "የመመለሻ ፋይሉ ከፋይሉ ጋር አይስማማም"},
    {Msg::RecoveredChanges, "%d ለውጦች ተመለሱ"},
    {Msg::RecoveredFrom, "ከ%s ተመለሰ፣ እስኪቀመጥ ድረስ ፋይሉ አልተለወጠም"},
    {Msg::RecoveryOtherEditor, "ሌላ አርታዒ (pid %d) በዚህ ፋይል ላይ እየሠራ ነው"},
    {Msg::RecoveryQuestion, "የመመለሻ ፋይል አለ፦ r ይመልሱ፣ o እንዳለ ይክፈቱ፣ d ያጥፉ? "},
    {Msg::RecoveryDeleted, "የመመለሻ ፋይሉ ተሰረዘ"},
    {Msg::RecoveryNeedsKey, "የመመለሻ ፋይሉ በምሥጢር ቁልፍ ነው፣ የፋይሉን ቁልፍ ይስጡ (-k)"},
    {Msg::RecoveryWrongKey, "ቁልፉ የመመለሻ ፋይሉን አይከፍትም፣ የመመለሻ ፋይሉ ተጠብቋል"},
    {Msg::RecoveryHistoryOff, "የለውጥ መዝገቡ ሁሉንም ለውጦች ስላልያዘ እስኪቀመጥ ድረስ የመመለሻ ፋይል የለም"},
    {Msg::RecoveryCannotWrite, "የመመለሻ ፋይሉን መጻፍ አልተቻለም፣ እስኪቀመጥ ድረስ የለም: %s"},
    {Msg::RecoveryKeyAfter, "ቁልፉ ከለውጦቹ በኋላ ስለተሰጠ እስኪቀመጥ ድረስ የመመለሻ ፋይል የለም"},
    // end files

    // macro language
    {Msg::MacroNoSuchVariable, "'%s' የሚባል ተለዋዋጭ የለም"},
    {Msg::MacroSetPrompt, "ተለዋዋጭ: "},
    {Msg::MacroValuePrompt, "ዋጋ: "},
    {Msg::MacroDisplayPrompt, "የሚታየው ተለዋዋጭ: "},
    {Msg::MacroAborted, "ማክሮው ተቋረጠ"},
    {Msg::MacroOutOfMemory, "በቂ ማኅደረ ትውስታ የለም"},
    {Msg::MacroStoreOutOfMemory, "ሲቀመጥ ማኅደረ ትውስታ አለቀ"},
    {Msg::MacroNoSuchCommand, "ትእዛዙ ወይም ሂደቱ የለም"},
    {Msg::MacroNoSuchProcedure, "ሂደቱ የለም"},
    {Msg::MacroNoSuchBuffer, "ቋቱ የለም"},
    {Msg::MacroNumberNeeded, "የማክሮ ቁጥር ያስፈልጋል"},
    {Msg::MacroNumberRange, "የማክሮ ቁጥሩ ከ1 እስከ 40 ነው"},
    {Msg::MacroCannotCreate, "ማክሮውን መፍጠር አልተቻለም"},
    {Msg::ProcedureCannotCreate, "ሂደቱን መፍጠር አልተቻለም"},
    {Msg::MacroNotDefined, "ማክሮው አልተገለጸም"},
    {Msg::MacroFileNotFound, "'%s' የሚባል ፋይል አልተገኘም"},
    {Msg::ProcedurePrompt, "የሂደት ስም: "},
    {Msg::MacroBufferPrompt, "የቋት ስም: "},
    {Msg::MacroFilePrompt, "የፋይል ስም: "},
    {Msg::MacroTooDeep, "የሂደቶች ጥሪ በጣም ጥልቅ ሆነ"},
    {Msg::VariablesBufferName, "[ተለዋዋጮች]"},
    {Msg::FunctionsBufferName, "[ተግባሮች]"},
    {Msg::ListCannotShow, "ዝርዝሩን ማሳየት አልተቻለም"},
    {Msg::ListBuilding, "ዝርዝሩ እየተዘጋጀ ነው"},
    // end macro language

    // shell and programs
    {Msg::FilterWriteFailed, "የማጣሪያ ፋይሉን መጻፍ አልተቻለም"},
    {Msg::ExecutionFailed, "ፕሮግራሙ አልተሳካም፣ ጽሑፉ አልተለወጠም"},
    {Msg::TempDirFailed, "ጊዜያዊ ማውጫ መፍጠር አልተቻለም"},
    {Msg::FilterNarrowed, "ቋቱ ጠባብ ነው፣ ማጣራት አልተቻለም"},
    // end shell and programs

    // mouse
    // end mouse

    // reliability
    {Msg::FileChangedOnDisk, "ፋይሉ %s ከተነበበ በኋላ በዲስክ ላይ ተለወጠ፣ ይጻፍበት"},
    {Msg::FileNotOverwritten, "አልተጻፈም: %s"},
    {Msg::StartupAskRun, "የማስጀመሪያ ፋይሉ %s ከማይታመን ቦታ ነው፣ ይፈጸም"},
    {Msg::StartupNotRun, "የማስጀመሪያ ፋይሉ %s አልተፈጸመም"},
    // end reliability

    // encodings
    {Msg::EncodingRefused, "%s (መስመር %s) በኮድ ገጹ ውስጥ የለም፣ ምንም አልተለወጠም"},
    {Msg::EncodingNote, "፣ %s"},
    {Msg::EncodingInvalidBytes, "፣ %s ልክ ያልሆኑ ባይቶች ተጠብቀዋል"},
    {Msg::EncodingConverted, "ቋቱ አሁን %s ነው"},
    {Msg::EncodingAlready, "ቋቱ አስቀድሞ %s ነው"},
    {Msg::EncodingPrompt, "ኢንኮዲንግ (utf-8 ወይም codepage): "},
    {Msg::EncodingUnknown, "%s: utf-8 ወይም codepage ይሁን"},
    {Msg::EncodingNarrowed, "ቋቱ ጠባብ ነው፣ መቀየር አልተቻለም"},
    {Msg::CharacterRefused, "%s በኮድ ገጹ ውስጥ የለም፣ አልገባም (convert-encoding utf-8 ይይዘዋል)"},
    {Msg::PasteInvalidBytes, "የተለጠፈው ጽሑፍ %s ልክ ያልሆኑ ባይቶች ነበሩት፣ እንዳሉ ተጠብቀዋል"},
    // end encodings

    // recovery journals
    {Msg::RecoveryDamaged, "የመመለሻ ፋይሉ ተበላሽቷል። ከጉዳቱ በፊት ያሉት %d ለውጦች ብቻ ተመለሱ፤ የመመለሻ ፋይሉ ተጠብቋል።"},
    {Msg::RecoveryOthers, "ሌሎች የመመለሻ ፋይሎችም አሉ፦ %s።"},
    // end recovery journals

    // input methods
    {Msg::InputMethodNoLibrary, "%s መምረጥ አይቻልም፤ libm17n አልተጫነም (apt install libm17n-0 m17n-db)"},
    {Msg::InputMethodNoDatabase, "%s መምረጥ አይቻልም፤ m17n-db አልተጫነም (apt install m17n-db)"},
    {Msg::InputMethodNotInstalled, "%s የሚባል የግብዓት ዘዴ አልተጫነም"},
    {Msg::InputMethodPrompt, "የግብዓት ዘዴ ይምረጡ"},
    {Msg::InputMethodChosen, "የግብዓት ዘዴ፦ %s"},
    {Msg::InputMethodOwn, "የግብዓት ዘዴ፦ የአርታዒው የራሱ"},
    // end input methods

    // comforts
    {Msg::InputEthiopic, "ግዕዝ"},
    {Msg::InputLatin, "ላቲን"},
    {Msg::StartupHint, "እገዛ ለማየት %s ይጫኑ።"},
    {Msg::ClipboardTooLarge, "ቅጂው %D ባይት ነው፤ ከ%D ባይት በላይ ወደ ቅጂ ሰሌዳው አይላክም።"},
    {Msg::CompletionsHeading, "ሊሆኑ የሚችሉ ስሞች፦"},
    // end comforts

    // spelling
    {Msg::SpellUnavailable, "የፊደል ማረሚያ የለም (aspell-am ይጫን)፣ %s"},
    {Msg::SpellNoWord, "እዚህ ቃል የለም"},
    {Msg::SpellCorrect, "%s ትክክል ነው"},
    {Msg::SpellNoSuggestions, "ለ%s ምንም አማራጭ የለም"},
    {Msg::SpellChoose, "%s ቁጥር ይምረጡ: "},
    {Msg::SpellReplaced, "%s በ%s ተተካ"},
    {Msg::SpellNoMisspelling, "የተሳሳተ ቃል የለም"},
    {Msg::SpellWrapped, "ከሌላው ጫፍ ተጀመረ"},
    {Msg::SpellAdded, "%s በግል መዝገበ ቃላት ገባ"},
    {Msg::SpellIgnored, "%s በዚህ ክፍለ ጊዜ አይመረመርም"},
    {Msg::SpellListFailed, "የግል መዝገበ ቃላት አልተጻፈም፣ %s"},
    {Msg::SpellTooLong, "ቃሉ ለመዝገበ ቃላቱ ረጅም ነው"},
    {Msg::SpellNotChecked, "%s አይመረመርም"},
    {Msg::SpellBufferName, "[ፊደል]"},
    {Msg::SpellBufferDone, "%s የተሳሳቱ ቃላት"},
    {Msg::SpellBufferHeading, "መስመር  ብዛት  ቃል"},
    // end spelling
};

// Linear search: a role near the end of the table costs one comparison for each row above it. That
// suits messages shown now and then; a caller that needs the same text many times over can keep
// the pointer, which stays valid. The answer is null when no row has the role, and msg_source is
// where that case is absorbed.
const CatalogueEntry* find_entry(Msg role)
{
    // The loop variable has to be a reference. The address returned below is then that of the row
    // inside kCatalogue; with a copy it would point to a local that is gone once the function
    // returns.
    for (const auto& e : kCatalogue)
        if (e.role == role)
            return &e;
    // Reached when the whole table was walked without a match, for example when a role was added
    // to the enumeration but not given a row.
    return nullptr;
}

} // namespace

// Gives the text exactly as the row holds it, conversions, colons and trailing blanks included:
// Msg::BugLinsert gives "bug: linsert", and Msg::FileLabel keeps the blank after its colon, so a
// name can follow directly. Limits and key names inside a text, such as the 1 to 40 of
// MacroNumberRange or the r, o and d of RecoveryQuestion, are plain words; they follow no constant
// and must be edited by hand when the behaviour they describe changes.
const char* msg_source(Msg role)
{
    // Looked up afresh at each call; no earlier answer is cached, so there is no state to reset
    // and the order of calls does not matter.
    const CatalogueEntry* e = find_entry(role);
    // The empty string keeps the result non-null, so callers can pass it on to strlen or
    // message_write without a test. As no row has an empty text, an empty answer means the role is
    // missing. Written as a message, it clears the message line and empties $lastmesg instead of
    // leaving the previous message standing.
    return e ? e->text : "";
}

// The form that message_line.cpp uses. It returns the same pointer as msg_source, so the result is
// still a format: message_say passes it with no arguments, which suits rows without conversions,
// while a row such as OptionNoSuchVariable needs its name supplied, as message_say_texts does.
// With the argument left out, the %s draws nothing and the quotes around it stay empty.
const char* msg(Msg role)
{
    // The screen draws UTF-8 as it is: the text needs no conversion.
    return msg_source(role);
}
