#pragma once
// The demo data's message archives, installed for a test's scope: a
// recorded text formatted with the records and numbers the game passed, as
// the player would read it, in UTF-8.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "game/messages/message_engine.h"
#include "platform/codepage950.h"
#include "tests/fixtures/world_recorder.h"

namespace eventtest {

class DemoTexts {
public:
    DemoTexts() {
        std::string error;
        EXPECT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines_, error)) << error;
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
    }

    static std::string Of(const fixtures::WorldCall& call) {
        std::array<int, 5> numbers{};
        std::copy_n(call.numbers.begin(), std::min(call.numbers.size(), numbers.size()),
                    numbers.begin());
        const std::string text =
            FormatMessageTextExV(nullptr, numbers.data(), call.id,
                                 static_cast<int>(call.records.size()), call.records.data());
        return platform::Cp950ToUtf8(text).value_or("?");
    }

private:
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};

}  // namespace eventtest
