/*
 * Defines the view over the layers' globals and resets them in two passes, releases first, then
 * fresh values.
 */
#include "editor_state.h"

#include "input_method/input_method.h"
#include "spell/spell.h"

EditorState g_editor;

void editor_reset()
{
    spell_release();
    input_method_release();
    system_release();
    macro_release();
    files_release();
    search_release();
    edit_release();
    command_release();
    screen_release();
    text_release();
    // Assigned in place, so the references in g_editor stay bound to the same objects.
    g_system = SystemState{};
    g_macro = MacroState{};
    g_files = FilesState{};
    g_search = SearchState{};
    g_edit = EditState{};
    g_command = CommandState{};
    g_screen = ScreenState{};
    g_text = TextState{};
    g_input_method = InputMethodState{};
    g_spell = SpellState{};
}
