#pragma once
// What the registration dialogs' tests share: dialogs over a running
// application on SDL's dummy driver, messages whose text is their number,
// a world whose registered officers the test places, and modal runs driven
// by steps.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "framework/text_base.h"
#include "game/messages/message_engine.h"
#include "game/world/records/person_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/ui/modal_steps.h"

namespace registrationtest {

// Message n is (n mod 100) letters: a line's glyph count tells the
// message ids of a dialog apart.
class NumberEngines : public IMessageEngines {
public:
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        return std::string(id % 100, 'a');
    }
};

// The id (mod 100) of the message a text shows.
inline int ShownMessage(const CTextBase& text) {
    return static_cast<int>(text.GetRuns().size());
}

class RegistrationTest : public modalsteps::ModalStepsTest {
protected:
    void SetUp() override {
        ModalStepsTest::SetUp();
        ResetWorld();
        ResetTourokuPersons();
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        ResetTourokuPersons();
        ResetWorld();
        ModalStepsTest::TearDown();
    }

    // Registered place |i| in use: a waiting officer with the key, face
    // and names given, copied into person 700 + i.
    static CTourokuPersonData& Officer(int i, int key, int face = 686, const char* family = "ab",
                                       const char* given = "cd") {
        CTourokuPersonData& officer = *GetTourokuPersonData(i);
        officer.InitAsRegistered(i);
        officer.SetKey(key);
        officer.SetFace(face);
        officer.SetStatus(CPersonData::kStatusWaiting);
        officer.SetBirthYear(180);
        officer.SetFamilyNameText(family);
        officer.SetGivenNameText(given);
        officer.ApplyToPersonSlot();
        return officer;
    }

    static void Command(CKeldDlg& dialog, int id) {
        VwSendMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND, static_cast<platform::WPARAM>(id),
                      0);
    }

    NumberEngines engines_;
    platform::ScopedService<IMessageEngines> useEngines_{engines_};
};

}  // namespace registrationtest
