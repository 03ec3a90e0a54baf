/*
 * Sets TMP and SHELL before the base fixture starts the editor, and deletes the directory only
 * after the base has been torn down.
 */
#include "support/shell_fixture.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

void ShellEditorTest::SetUp()
{
    tmp = fs::temp_directory_path() / ("ovrel-shell-" + std::to_string(getpid()));
    // Process ids come round again, so an earlier run may have left files here.
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    setenv("TMP", tmp.c_str(), 1);
    setenv("SHELL", "/bin/sh", 1);
    unsetenv("COMSPEC");
    before_editor();
    LatinEditorTest::SetUp();
}

void ShellEditorTest::TearDown()
{
    LatinEditorTest::TearDown();
    unsetenv("TMP");
    fs::remove_all(tmp);
}
