/*
 * Supplies the fallback that lets the world's rules send messages without checking whether an
 * application is listening. WorldMessages asks the platform service for the current receiver, and
 * the silent class here is what the service's Null offers.
 */
#include "game/world/records/world_messages.h"

namespace {

class NullWorldMessages : public IWorldMessages {
public:
    void ShowNarration(const WorldMessage&, int, int) override {}
    void ShowPersonMessage(const WorldMessage&, CPersonData*, int, int, int) override {}
    void ShowStillNarrationEventStill(int, const WorldMessage&, int, int) override {}
    void ShowStillNarrationFaceB(int, const WorldMessage&, int, int) override {}
    void ShowNarrationOrQueue(const WorldMessage&, const WorldMessage&, int, CGameData*, CGameData*,
                              int, int) override {}
    void QueueMapMessageInListMode(const WorldMessage&, int, CGameData*, CGameData*) override {}
    void QueueMapPairMessage(const WorldMessage&, CPersonData*, CGameData*, int, int) override {}
    bool AskYesNo(const WorldMessage&, int) override { return false; }
    // Row 0 is returned without looking at the items, so an empty list gives 0 too.
    int RunSelectDlg(const std::vector<std::string>&, const WorldMessage&, int) override {
        return 0;
    }
    void PauseMapSounds() override {}
    void ResumeMapSounds() override {}
};

}  // namespace

template <>
IWorldMessages& platform::Service<IWorldMessages>::Null() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the class holds no state, so callers can share it.
    static NullWorldMessages messages;
    return messages;
}

IWorldMessages& WorldMessages() {
    return platform::Service<IWorldMessages>::Get();
}
