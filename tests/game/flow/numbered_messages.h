#pragma once
// A game-text engine over an archive whose message i reads "m<i>", so that a
// test sees which message a rule formatted; the service recorders note the
// texts. The messages a test names also show their first text slot (0 when
// empty) and their first two number slots: "m<i>(text,n0,n1)". Installed
// for the fixture's lifetime.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/messages/message_engine.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace flowtest {

class NumberedMessages {
public:
    explicit NumberedMessages(std::initializer_list<int> withArguments = {}) {
        constexpr int kCount = 10000;
        constexpr uint8_t kTextSlot = 101;
        constexpr uint8_t kNumberSlot = 121;
        std::vector<fixtures::MessageCode> messages(static_cast<size_t>(kCount));
        for (int i = 0; i < kCount; ++i) {
            fixtures::MessageCode& code = messages[static_cast<size_t>(i)];
            code.Text("m" + std::to_string(i));
            if (std::find(withArguments.begin(), withArguments.end(), i) != withArguments.end()) {
                code.Text("(").Arg(kTextSlot).Text(",").Arg(kNumberSlot).Text(",");
                code.Arg(kNumberSlot + 1).Text(")");
            }
            code.End();
        }
        const std::string path = (scratch_.path() / "game.qv").string();
        EXPECT_TRUE(fixtures::WriteBytes(path, fixtures::BuildMessageArchive(messages)));
        engine_ = std::make_unique<CMessageEngine>(path.c_str());
        EXPECT_EQ(engine_->Open(0, 100, 0x100000), 1);
        installed_ = std::make_unique<ScopedMessageEngines>(engine_.get(), nullptr);
    }

private:
    fixtures::ScratchFolder scratch_;
    std::unique_ptr<CMessageEngine> engine_;
    std::unique_ptr<ScopedMessageEngines> installed_;
};

}  // namespace flowtest
