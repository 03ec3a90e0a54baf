// Files that are not regular files (a FIFO, a device, a socket) are named
// for what they are and refused at once: a FIFO with no writer would block
// the open for ever, /dev/zero would fill the memory.
#include "support/editor_fixture.h"

#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/file_commands.h"
#include "files/file_io.h"
#include "files/temp_dir.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"

namespace {

struct SpecialCase {
    const char* name;
    Msg message;
    // Separate from the refusal to read: the FIFO and the device give true here although both are
    // refused as text.
    bool opens;   // what &exists says: whether it can be opened to read
};

// Lets a failing test print the case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const SpecialCase& c) { return out << c.name; }

class SpecialFile : public EditorTest, public testing::WithParamInterface<SpecialCase> {
protected:
    TempDir dir;
    int socket_fd = -1;

    // The descriptor stays -1 unless the case made a socket, so the other cases close nothing.
    void TearDown() override
    {
        if (socket_fd >= 0)
            close(socket_fd);
        EditorTest::TearDown();
    }

    // Creates the special file in the temporary directory, named after its kind, and returns its
    // path. The device case drops that path for the existing /dev/zero, as making a device node
    // needs privileges.
    std::string make()
    {
        const std::string kind = GetParam().name;
        std::string path = dir.file(kind);
        if (kind == "fifo") {
            EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (kind == "socket") {
            // Binding is what creates the socket's entry in the file system. The descriptor is
            // kept in the fixture so the socket stays open for the whole test.
            socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The copy adds no terminator; the zeroed structure supplies it, with one byte held
            // back for it.
            path.copy(address.sun_path, sizeof address.sun_path - 1);
            EXPECT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        } else {
            path = "/dev/zero";
        }
        return path;
    }

    std::string expected_message(const std::string& path) const
    {
        std::string text = msg(GetParam().message);
        // Fills in the path by hand: the two characters of "%s" give way to it.
        text.replace(text.find("%s"), 2, path);
        return text;
    }
};

TEST_P(SpecialFile, ReadingIsRefusedWithWhatItIs)
{
    const std::string path = make();
    EXPECT_EQ(read_into_buffer(path.c_str()), FALSE);
    EXPECT_EQ(last_message(), expected_message(path));
    EXPECT_TRUE(current_buffer()->flags & BUFFER_INCOMPLETE);   // a save asks first
    EXPECT_EQ(buffer_text(), "");
}

TEST_P(SpecialFile, InsertingIsRefusedWithWhatItIs)
{
    const std::string path = make();
    // Text is loaded first so that the last check can show the refused insert left it untouched.
    load_buffer("kept");
    EXPECT_EQ(insert_file_at_point(path.c_str()), FALSE);
    EXPECT_EQ(last_message(), expected_message(path));
    EXPECT_EQ(buffer_text(), "kept");
}

TEST_P(SpecialFile, AskingWhetherItExistsDoesNotWait)
{
    const std::string path = make();
    // A FIFO without a writer must answer true at once; an open that waited would hang the test
    // here.
    EXPECT_EQ(file_exists(path.c_str()), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFile,
                         testing::Values(SpecialCase{"fifo", Msg::FileIsFifo, true},
                                         SpecialCase{"socket", Msg::FileNotRegular, false},
                                         SpecialCase{"device", Msg::FileIsDevice, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
