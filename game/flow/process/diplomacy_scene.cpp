/*
 * Provides the silent diplomacy scene and the accessor through which callers reach whichever scene
 * is in place. The silent one skips event scenes and answers each dialog with a cancel or with
 * default terms. A mission's talk still goes through HoldTalk, so its answers are settled without
 * a screen.
 */
#include "game/flow/process/diplomacy_scene.h"

#include "game/world/forces/data_dialogs.h"

namespace {

class NullDiplomacyScene : public IDiplomacyScene {
public:
    void RunGaikouDlg(int, CForceData*, const WorldMessage&, CPersonData*, const WorldMessage&,
                      CPersonData*) override {}
    void RunGaikouTalk(const DiplomacyTalkScene&, IDiplomacyTalk& talk) override { HoldTalk(talk); }
    int RunHanteiZouteiDlg(CPersonData*, CForceData*, CForceData*, const CGoodsBundle&) override {
        return kDialogNotRun;
    }
    int RunHanteiKankokuDlg(CPersonData*, CForceData*, CForceData*) override {
        return kDialogNotRun;
    }
    DiplomacyTerms RunJoukenYouseiDlg(CPersonData*, CForceData*, CForceData*, CChiikiBuildingData*,
                                      int) override {
        // Default terms carry kAnswerRefuse and demand no captive, gold or item.
        return {};
    }
    int RunHanteiYouseiDlg(CPersonData*, CForceData*, CChiikiBuildingData*, int) override {
        return kDialogNotRun;
    }
    DiplomacyTerms RunJoukenHenkanDlg(CPersonData*, CForceData*, CForceData*,
                                      CPersonData*) override {
        return {};
    }
    int RunHoryoHenkanDlg(CPersonData*, CForceData*, CPersonData*, int) override {
        return kDialogNotRun;
    }
};

}  // namespace

void HoldTalk(IDiplomacyTalk& talk) {
    const int answer = talk.Answer();
    // The texts are dropped here but still asked for, so the talk receives the same calls in the
    // same order as in a shown scene.
    talk.AnswerText(answer);
    // Stays 0 when the answer sets no terms, and ReplyText is then told of no consent.
    int consent = 0;
    if (talk.SetsTerms(answer)) {
        consent = talk.Consent(answer);
        talk.ConsentComment(answer);
    }
    talk.ReplyText(answer, consent);
}

template <>
IDiplomacyScene& platform::Service<IDiplomacyScene>::Null() {
    static NullDiplomacyScene scene;
    return scene;
}

IDiplomacyScene& DiplomacyScene() {
    return platform::Service<IDiplomacyScene>::Get();
}
