// Every test starts with a fresh fake terminal and the editor's user port
// installed, as the editor's start-up installs them, so code that writes a
// message or reads a key never runs without a host; fixtures that need their
// own install it in SetUp, after this.
#include <gtest/gtest.h>

#include <memory>

#include "command/editor_port.h"
#include "platform/host.h"
#include "support/host_fake.h"

namespace {

class DefaultHost : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        host_ = std::make_unique<HostFake>(25, 80);
        set_host(host_.get());
        install_user_port(&editor_port());
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (current_host() == host_.get())
            set_host(nullptr);
    }

private:
    std::unique_ptr<HostFake> host_;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DefaultHost);
    return true;
}();

} // namespace
