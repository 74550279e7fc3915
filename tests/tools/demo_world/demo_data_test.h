#pragma once
// A test over the demo data this build wrote: its message archives are
// installed and its folder is the one the game reads its files from, for
// the test's scope.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/messages/message_engine.h"
#include "game/world/files/scenario_file.h"

class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines_, error)) << error;
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    }
    void TearDown() override { SetInstalledDataFolder("."); }

    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};
