// The player's commands as the force turn's service.

#include <gtest/gtest.h>

#include <memory>

#include "commands/phase/command_phase.h"
#include "commands/phase/player_commands.h"
#include "game/world/records/force_data.h"
#include "tests/fixtures/two_realms.h"
#include "tests/game/flow/probe.h"

namespace {

TEST(PlayerCommands, WhileInstalledEveryPlayersTurnIsACommandPhase) {
    fixtures::TwoRealms realms;
    flowtest::Probe parent;
    // Keeps the service found before the install, which answers with null, so that its address can
    // be compared at the end.
    IPlayerCommands& none = platform::Service<IPlayerCommands>::Get();
    EXPECT_EQ(none.NewCommandPhase(&parent, realms.a, false), nullptr);
    {
        // The install lasts until this block closes. The turns are made and destroyed inside the
        // loop, so none outlives it.
        CPlayerCommandsInstall install;
        for (bool resumed : {false, true}) {
            std::unique_ptr<CPlayerTurnProcess> turn(
                platform::Service<IPlayerCommands>::Get().NewCommandPhase(&parent, realms.a,
                                                                          resumed));
            // The service returns the base type. The cast gives null for any other process, and
            // the ASSERT stops the test before phase is used.
            auto* phase = dynamic_cast<CCommandPhase*>(turn.get());
            ASSERT_NE(phase, nullptr);
            EXPECT_EQ(phase->GetParent(), &parent);
            EXPECT_EQ(phase->GetForce(), realms.a);
            EXPECT_EQ(phase->IsResumed(), resumed);
            EXPECT_EQ(phase->GetState(), kStateStart);
            EXPECT_EQ(phase->GetSelectedObject(), nullptr);
        }
    }
    EXPECT_EQ(&platform::Service<IPlayerCommands>::Get(), &none) << "the previous one is back";
}

}  // namespace
