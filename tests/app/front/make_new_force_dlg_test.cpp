// The new-force dialog under SDL's dummy driver, driven as a player drives
// it through its person and city lists: the ruler and city choices that
// call for each other, OK only once a slot differs from the entry, back
// putting the world's saved bytes back (also when a city moved between
// slots), slots without a force record never offered, a founding that
// fails leaving the officer as he was, and the hover help.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/front/make_new_force_dlg.h"
#include "game/world/files/save_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/app/registration_fixture.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using NewForceDlg = CMakeNewForceDlg;

constexpr int kNewForceLine = CGameListDlg::kFirstLineId;
constexpr int kNewForceYear = 190;

class NewForceDlgTest : public registrationtest::RegistrationTest {
protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        world_ = std::make_unique<fixtures::SmallWorld>();
        GetGameState().currentDay = CGameState::DayOf(kNewForceYear, 1, 1);
        // Every force record knows its place, as a loaded scenario's do.
        for (int i = 0; i < kForceCount; ++i) {
            GetForceData(i)->SetIndex(i);
        }
        // A computer realm in force record 0 at city 0; cities 1-3 free.
        CPersonData* ruler = world_->AddPerson(1, kStatusRuler);
        ruler->SetBirthYear(kNewForceYear - 30);
        CForceData* realm = world_->AddForce(0, ruler);
        // An officer of the realm owes the unused force records nothing.
        CPersonData* officer = world_->AddPerson(2, kStatusOfficer);
        officer->SetBirthYear(kNewForceYear - 40);
        City(0, realm)->Garrison().AddOfficer(officer);
        for (int k = 0; k < kForceCount; ++k) {
            officer->SetLoyaltyByte(k, k == 0 ? 90 : 0);
        }
        for (int c = 1; c <= 3; ++c) {
            City(c, nullptr);
        }
        for (int i = 0; i < 3; ++i) {
            CPersonData* officer = world_->AddPerson(kFirstRegisteredPerson + i, kStatusWaiting);
            officer->SetBirthYear(kNewForceYear - 30);
        }
    }
    void TearDown() override {
        world_.reset();
        RegistrationTest::TearDown();
    }

    // City |number|, in the game (its garrison in use), of the owner.
    CCityData* City(int number, CForceData* owner) {
        auto* city =
            static_cast<CCityData*>(world_->AddBuilding(number, owner, -1, 2 + 3 * number, 2, 0));
        city->SetGarrisonState(kUnitNormal);
        if (owner != nullptr) {
            owner->AddCity(city);
        }
        return city;
    }
    static CPersonData* Officer(int i) { return GetPersonData(kFirstRegisteredPerson + i); }

    static std::vector<std::uint8_t> Saved() {
        std::vector<std::uint8_t> bytes;
        SaveTablesToBuffer(bytes, "test");
        return bytes;
    }

    static int RowOf(CKeldListDlg& d, const CGameData* record) {
        for (int i = 0; i < d.GetRowCount(); ++i) {
            if (d.GetRows().GetRecord(i) == record) {
                return i;
            }
        }
        return -1;
    }
    // The player clicks the row of |record|, which the list must show: a
    // list of one choice ends with it.
    static void Click(CKeldListDlg& d, const CGameData* record) {
        const int row = RowOf(d, record);
        ASSERT_GE(row, 0);
        d.NotifyCommand(kNewForceLine + row - d.GetRowRange().GetFirst());
    }
    // The list shows persons (true) or cities (false).
    static bool ListsPersons(CKeldListDlg& d) {
        return d.GetRowCount() > 0 && dynamic_cast<CPersonData*>(d.GetRows().GetRecord(0));
    }
    // A step on the running dialog of class D, never on one that has
    // ended but not yet returned.
    template <class D>
    static void PushRunning(std::function<void(D&)> step) {
        modalsteps::Steps().push_back([step = std::move(step)](CKeldDlg& dialog) {
            auto* d = dynamic_cast<D*>(&dialog);
            if (d == nullptr || !d->ContinuesModal()) {
                return false;
            }
            step(*d);
            return true;
        });
    }
    static void PushDlg(std::function<void(NewForceDlg&)> step) {
        PushRunning<NewForceDlg>(std::move(step));
    }
    static void PushList(std::function<void(CKeldListDlg&)> step) {
        PushRunning<CKeldListDlg>(std::move(step));
    }
    // A button as the player's press sends it, once the step is over.
    static void Press(NewForceDlg& d, int id) {
        VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, static_cast<platform::WPARAM>(id), 0);
    }
    // Ruler |officer| then city |city| for the slot whose ruler button is
    // pressed next.
    static void PushRulerAndCity(int officer, int city) {
        PushList([officer](CKeldListDlg& d) {
            ASSERT_TRUE(ListsPersons(d));
            Click(d, Officer(officer));
        });
        PushList([city](CKeldListDlg& d) {
            ASSERT_FALSE(ListsPersons(d));
            Click(d, GetCityData(city));
        });
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
    // The saved bytes carry the clock's date.
    fixtures::FixedSaveClock clock_;
    platform::ScopedService<ISaveClock> useClock_{clock_};
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> useOptions_{options_};
};

TEST_F(NewForceDlgTest, ARulerCallsForACityAndCancellingBothLeavesTheSlotEmpty) {
    const std::vector<std::uint8_t> before = Saved();
    std::vector<int> listsSeen;
    PushDlg([](NewForceDlg& d) {
        EXPECT_EQ(d.GetForceNumber(0), 1) << "record 0 is the realm's";
        EXPECT_EQ(d.IsItemEnabled(NewForceDlg::kOkId), 0);
        Press(d, NewForceDlg::kFirstRulerId);
    });
    PushList([&](CKeldListDlg& d) {
        listsSeen.push_back(ListsPersons(d) ? 1 : 2);
        Click(d, Officer(1));
    });
    // The city choice comes by itself; cancelled, the ruler choice again.
    PushList([&](CKeldListDlg& d) {
        listsSeen.push_back(ListsPersons(d) ? 1 : 2);
        EXPECT_EQ(d.GetRowCount(), 3) << "the free cities only";
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    PushList([&](CKeldListDlg& d) {
        listsSeen.push_back(ListsPersons(d) ? 1 : 2);
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    PushDlg([](NewForceDlg& d) {
        EXPECT_EQ(NewForceDlg::GetCurrentSlots()[0], NewForceSlot{});
        EXPECT_EQ(d.GetText(NewForceDlg::kFirstRulerTextId).GetRuns().size(), 0u);
        EXPECT_EQ(d.IsItemEnabled(NewForceDlg::kOkId), 0);
        EXPECT_EQ(d.IsItemEnabled(NewForceDlg::kFirstClearId), 0);
        Press(d, NewForceDlg::kBackId);
    });
    EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kBackResult);
    EXPECT_EQ(listsSeen, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Officer(1)->GetStatus(), kStatusWaiting);
    EXPECT_EQ(Saved(), before);
}

TEST_F(NewForceDlgTest, AnEditFoundsAtOnceAndBackPutsTheWorldBack) {
    const std::vector<std::uint8_t> before = Saved();
    PushDlg([](NewForceDlg& d) { Press(d, NewForceDlg::kFirstRulerId + 2); });
    PushRulerAndCity(0, 2);
    PushDlg([](NewForceDlg& d) {
        const CForceData* force = GetForceData(d.GetForceNumber(2));
        EXPECT_EQ(Officer(0)->GetStatus(), kStatusRuler);
        EXPECT_EQ(force->GetRuler(), Officer(0));
        EXPECT_EQ(GetCityData(2)->GetForce(), force);
        EXPECT_EQ(NewForceDlg::GetCurrentSlots()[2], (NewForceSlot{Officer(0), GetCityData(2)}));
        EXPECT_NE(d.IsItemEnabled(NewForceDlg::kOkId), 0);
        EXPECT_NE(d.IsItemEnabled(NewForceDlg::kFirstClearId + 2), 0);
        // Another ruler for the same slot: the first is disbanded.
        Press(d, NewForceDlg::kFirstRulerId + 2);
    });
    PushList([](CKeldListDlg& d) {
        EXPECT_EQ(RowOf(d, Officer(0)), -1) << "a ruler is not offered again";
        Click(d, Officer(1));
    });
    PushDlg([](NewForceDlg&) {
        EXPECT_EQ(Officer(0)->GetStatus(), kStatusWaiting);
        EXPECT_EQ(Officer(1)->GetStatus(), kStatusRuler);
        EXPECT_EQ(GetCityData(2)->GetForce()->GetRuler(), Officer(1));
        // The player cancels with the Escape key.
        keldtest::PushEscape();
    });
    EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kBackResult);
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(NewForceDlg::IsReentered());
}

TEST_F(NewForceDlgTest, OkKeepsTheForcesAndALaterBackReturnsToThemEvenAfterACityMoved) {
    PushDlg([](NewForceDlg& d) { Press(d, NewForceDlg::kFirstRulerId); });
    PushRulerAndCity(0, 1);
    PushDlg([](NewForceDlg& d) { Press(d, NewForceDlg::kOkId); });
    EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kOkResult);
    const std::vector<std::uint8_t> kept = Saved();
    EXPECT_EQ(Officer(0)->GetStatus(), kStatusRuler);

    // Next visit: slot 0's city goes to a new ruler in slot 1.
    PushDlg([](NewForceDlg& d) {
        EXPECT_EQ(NewForceDlg::GetStartingSlots()[0], (NewForceSlot{Officer(0), GetCityData(1)}));
        EXPECT_EQ(d.IsItemEnabled(NewForceDlg::kOkId), 0);
        Press(d, NewForceDlg::kFirstClearId);
    });
    PushDlg([](NewForceDlg& d) {
        EXPECT_EQ(Officer(0)->GetStatus(), kStatusWaiting);
        EXPECT_FALSE(IsValidData(GetCityData(1)->GetForce()));
        Press(d, NewForceDlg::kFirstCityId + 1);
    });
    PushList([](CKeldListDlg& d) {
        ASSERT_FALSE(ListsPersons(d));
        Click(d, GetCityData(1));
    });
    PushList([](CKeldListDlg& d) {
        ASSERT_TRUE(ListsPersons(d));
        Click(d, Officer(2));
    });
    PushDlg([](NewForceDlg& d) {
        EXPECT_EQ(GetCityData(1)->GetForce()->GetRuler(), Officer(2));
        Press(d, NewForceDlg::kBackId);
    });
    EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kBackResult);
    EXPECT_EQ(Officer(0)->GetStatus(), kStatusRuler);
    EXPECT_EQ(Officer(2)->GetStatus(), kStatusWaiting);
    EXPECT_EQ(Saved(), kept);
}

TEST_F(NewForceDlgTest, SlotsWithoutAForceRecordAreNeverOffered) {
    // Records 0-44 hold realms: five records are left for eight slots.
    for (int i = 1; i < 45; ++i) {
        world_->AddForce(i, world_->AddPerson(i + 10, kStatusRuler));
    }
    PushDlg([](NewForceDlg& d) {
        for (int slot = 0; slot < NewForceDlg::kSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            const bool usable = slot < 5;
            EXPECT_EQ(d.GetForceNumber(slot), usable ? 45 + slot : NewForceDlg::kNoForce);
            for (int first : {NewForceDlg::kFirstRulerId, NewForceDlg::kFirstCityId}) {
                EXPECT_EQ(d.IsItemEnabled(first + slot) != 0, usable);
            }
            EXPECT_EQ(d.IsItemEnabled(NewForceDlg::kFirstClearId + slot), 0);
        }
        Press(d, NewForceDlg::kBackId);
    });
    EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kBackResult);
}

TEST_F(NewForceDlgTest, AFailedFoundingLeavesTheOfficerWaitingAndIsReported) {
    fixtures::DiagnosticRecorder diagnostics;
    PushDlg([this](NewForceDlg& d) {
        // Every force record is taken after the dialog has counted them.
        for (int i = 1; i < kForceCount; ++i) {
            world_->AddForce(i, world_->AddPerson(i + 10, kStatusRuler));
        }
        Press(d, NewForceDlg::kFirstRulerId);
    });
    PushRulerAndCity(0, 3);
    PushDlg([](NewForceDlg& d) {
        EXPECT_EQ(Officer(0)->GetStatus(), kStatusWaiting);
        EXPECT_EQ(NewForceDlg::GetCurrentSlots()[0].ruler, nullptr);
        EXPECT_FALSE(IsValidData(GetCityData(3)->GetForce()));
        Press(d, NewForceDlg::kBackId);
    });
    EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kBackResult);
    EXPECT_EQ(diagnostics.Errors().size(), 1u);
}

}  // namespace

namespace {

// The pointer moved to (x, y) with no button down.
void PushPointer(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = keldtest::MainSdlWindowId();
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST_F(NewForceDlgTest, HoverHelpSaysWhatASlotLacks) {
    struct Case {
        const char* world;
        int x, y;
        std::int32_t message;
    };
    // Slot 0's ruler, city and clear buttons, then the title band.
    const Case cases[] = {
        {"no free city", 210, 100, 8194}, {"no free city", 210, 155, 8194},
        {"no officer", 210, 100, 8193},   {"no officer", 210, 155, 8193},
        {"no officer", 210, 200, 8288},   {"both", 210, 100, 7986},
        {"both", 210, 155, 7987},         {"both", 600, 40, 7985},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.message));
        for (int city = 1; city <= 3; ++city) {
            City(city, std::string(c.world) == "no free city" ? GetForceData(0) : nullptr);
        }
        for (int i = 0; i < 3; ++i) {
            Officer(i)->SetStatus(std::string(c.world) == "no officer" ? kStatusRuler
                                                                       : kStatusWaiting);
        }
        PushDlg([c](NewForceDlg&) { PushPointer(c.x, c.y); });
        PushRunning<NewForceDlg>([](NewForceDlg&) {});
        modalsteps::Steps().push_back([c](CKeldDlg& dialog) {
            auto* d = dynamic_cast<NewForceDlg*>(&dialog);
            if (d == nullptr ||
                !d->IsExplanationShown(
                    c.message,
                    c.message == 8194 || c.message == 8193 || c.message == 8288 ? 0 : 1)) {
                return false;
            }
            Press(*d, NewForceDlg::kBackId);
            return true;
        });
        EXPECT_EQ(RunNewForceDlg(), NewForceDlg::kBackResult);
    }
}

}  // namespace
