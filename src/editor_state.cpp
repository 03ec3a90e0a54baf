#include "editor_state.h"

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
    g_editor = EditorState{};
}
