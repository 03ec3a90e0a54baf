// The catalogue texts that are formats must take exactly the arguments the
// code gives them: a directive of the wrong kind, or one too many, shows
// nothing where the user expects a number or a name.
#include <gtest/gtest.h>

#include <string>

#include "screen/message_catalogue.h"

namespace {

// The "%" directives of a text in order, "%%" left out.
std::string directives(const std::string& text)
{
    std::string out;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        if (text[k] != '%')
            continue;
        if (text[k + 1] != '%')
            out += text.substr(k, 2);
        ++k;
    }
    return out;
}

struct FormatCase {
    Msg role;
    const char* directives;  // what the code that writes the role passes
};

const FormatCase kFormats[] = {
    {Msg::CannotSplit, "%d"},
    {Msg::StartupHint, "%s"},
    {Msg::ClipboardTooLarge, "%D%D"},
    {Msg::NotInCodePage, "%s"},
    {Msg::SavingBuffer, "%s"},
    {Msg::MarkSet, "%d"},
    {Msg::MarkRemoved, "%d"},
    {Msg::NoMarkInWindow, "%d"},
    {Msg::FillColumnSet, "%d"},
    {Msg::BufferPosition, "%s%s%s%s"},
    {Msg::CountWords, "%D%D%D%f"},
    {Msg::FilePermissionDenied, "%s"},
    {Msg::FileDiskFull, "%s"},
    {Msg::FileCannotRead, "%s"},
    {Msg::FileIsFifo, "%s"},
    {Msg::ShellCannotStart, "%s"},
    {Msg::FileIsDevice, "%s"},
    {Msg::FileNotRegular, "%s"},
    {Msg::FileCannotWrite, "%s"},
    {Msg::FileCannotOpenWrite, "%s"},
    {Msg::FileCannotClose, "%s"},
    {Msg::FileNoRoomForCopy, "%s"},
    {Msg::FileOldTextKeptIn, "%s"},
    {Msg::FileEmergencyCopyFound, "%s"},
    {Msg::StartupFileMissing, "%s"},
    {Msg::OptionNoSuchVariable, "%s"},
    {Msg::OptionNoValue, "%s"},
    {Msg::MacroNoSuchVariable, "%s"},
    {Msg::MacroFileNotFound, "%s"},
    {Msg::FileChangedOnDisk, "%s"},
    {Msg::FileNotOverwritten, "%s"},
    {Msg::StartupAskRun, "%s"},
    {Msg::StartupNotRun, "%s"},
    {Msg::EncodingRefused, "%s%s"},
    {Msg::EncodingNote, "%s"},
    {Msg::EncodingInvalidBytes, "%s"},
    {Msg::EncodingConverted, "%s"},
    {Msg::EncodingAlready, "%s"},
    {Msg::EncodingUnknown, "%s"},
    {Msg::CharacterRefused, "%s"},
    {Msg::PasteInvalidBytes, "%s"},
    {Msg::RecoveryCannotRead, "%s"},
    {Msg::RecoveredChanges, "%d"},
    {Msg::RecoveredFrom, "%s"},
    {Msg::RecoveryOtherEditor, "%d"},
    {Msg::RecoveryCannotWrite, "%s"},
    {Msg::RecoveryDamaged, "%d"},
    {Msg::RecoveryOthers, "%s"},
    {Msg::InputMethodNoLibrary, "%s"},
    {Msg::InputMethodNoDatabase, "%s"},
    {Msg::InputMethodNotInstalled, "%s"},
    {Msg::InputMethodChosen, "%s"},
    {Msg::SpellUnavailable, "%s"},
    {Msg::SpellCorrect, "%s"},
    {Msg::SpellNoSuggestions, "%s"},
    {Msg::SpellChoose, "%s"},
    {Msg::SpellReplaced, "%s%s"},
    {Msg::SpellAdded, "%s"},
    {Msg::SpellIgnored, "%s"},
    {Msg::SpellListFailed, "%s"},
    {Msg::SpellNotChecked, "%s"},
    {Msg::SpellBufferDone, "%s"},
};

bool listed(Msg role)
{
    for (const auto& f : kFormats)
        if (f.role == role)
            return true;
    return false;
}

TEST(CatalogueFormats, FormatsTakeTheArgumentsTheyAreGiven)
{
    for (const auto& f : kFormats)
        EXPECT_EQ(directives(msg_source(f.role)), f.directives)
            << "role " << static_cast<int>(f.role) << ": " << msg_source(f.role);
}

TEST(CatalogueFormats, OtherTextsHoldNoDirective)
{
    // Texts written without arguments, or used as parts of a larger text,
    // must not hold a directive that would swallow or misplace one.
    for (int i = 0; i < static_cast<int>(Msg::Count); ++i) {
        Msg role = static_cast<Msg>(i);
        if (!listed(role)) {
            EXPECT_EQ(directives(msg_source(role)), "") << "role " << i << ": " << msg_source(role);
        }
    }
}

} // namespace
