// Every end-to-end test runs on a virtual X server of its own, started before it and stopped after.
#include <gtest/gtest.h>

#include <memory>

#include "support/private_display.hpp"

namespace {

// Tests run side by side: on a shared server another test's window would cover the game's pictures,
// take its keys, or take the focus, which pauses the game.
class OwnDisplay : public ::testing::Environment {
public:
    void SetUp() override { display_ = std::make_unique<testsupport::PrivateDisplay>(); }
    void TearDown() override { display_.reset(); }

private:
    std::unique_ptr<testsupport::PrivateDisplay> display_;
};

[[maybe_unused]] ::testing::Environment* const ownDisplay = ::testing::AddGlobalTestEnvironment(new OwnDisplay);

}  // namespace
