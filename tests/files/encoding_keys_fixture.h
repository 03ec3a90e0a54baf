#pragma once
#include <string>

#include "editor_state.h"
#include "files/temp_dir.h"
#include "platform/font_map.h"
#include "support/editor_fixture.h"
#include "support/font_scope.h"
#include "text/buffer.h"

// Files of either encoding opened and changed by typed keys, in a directory
// of the test's own, the code page drawn with the Ethiopic map; the read
// settings a test changes are put back.
class EncodingKeys : public LatinEditorTest {
protected:
    void SetUp() override
    {
        LatinEditorTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(here.ok());
    }
    void TearDown() override
    {
        g_editor.text.detect_encoding = true;
        g_editor.text.default_encoding = Encoding::CodePage;
        LatinEditorTest::TearDown();
    }
    TempDir dir;
    WorkingDirectory here{dir.path()};
    FontScope font{ethiopic_font_map()};
};
