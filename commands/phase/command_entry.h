#pragma once
// The base of every player command entry: the process that carries one
// chosen command from the command menu to its execution process. The entry
// checks that the command may be given now, runs the command's order
// dialogs (in MakeProcess) and links the execution process they yield.
//
// The shared model of the entries by code lives here too: the refusal ids
// each code's filter turns into text, the garrison test most building
// commands begin with, and the creator's run of an order dialog.

#include <cstdint>
#include <string>

#include "game/ai/command_issuer.h"

class CChiikiBuildingData;
class CCommandPhase;
class CForceData;
class CKeldDataList;
class CMapObjectData;

// The refusal text of an entry whose force is no longer the player's:
// "※ユーザー軍団ではない", code page 932 bytes like kInvalidActorText.
inline constexpr char kNotPlayerForceText[] =
    "\x81\xA6\x83\x86\x81\x5B\x83\x55\x81\x5B\x8C\x52\x92\x63\x82\xC5\x82\xCD\x82\xC8\x82\xA2";

class CCommandEntry : public CCommandIssuer {
public:
    // The phase is the entry's parent.
    CCommandEntry(CCommandPhase* phase, int32_t kind, CForceData* actor);

    // Keeps the map's centre, runs one issue step, and scrolls back when the
    // dialogs moved the map far away.
    void Step() override;
    // The actor force is valid and player-controlled, and the entry's map
    // object, when it has one, is the actor's own.
    int IsAvailable() override;
    // The entry's refusal filter: the message of an id of the common set or
    // of the entry's own code; any other id leaves the text as it is.
    void FormatReason(std::string& text, int32_t messageId) override;

    CForceData* GetActorForce() const;

    // The city, building or unit the entry acts from or on, as the command
    // factory took it from the selection; null for an entry of the whole
    // force. The menu opens on any object, but a force orders only what it
    // holds itself: the army, officers and treasury of another realm, or of
    // a corps of its own realm, take orders from their own force alone. The
    // targets an entry offers may still be anyone's.
    void SetCommandObject(const CMapObjectData* object) { object_ = object; }

    // The refusal reason: a message id, or a formatted text the entry keeps
    // (it must outlive the process, so the entry holds it).
    void SetRefusalReason(int32_t messageId) { SetRefusalMessageId(messageId); }
    void SetRefusalReasonText(std::string text);

    // The garrison test of a building command, one step at a time; each
    // stores its refusal and answers false when it fails.
    // G1: the garrison is not confused (5929).
    bool CheckGarrisonNotConfused(const CChiikiBuildingData* building);
    // G2: the garrison is not engaged in combat (5930).
    bool CheckGarrisonNotEngaged(const CChiikiBuildingData* building);
    // G3: `officers` gets the garrison's officers that have not acted this
    // turn; none refuses (5900).
    bool CollectIdleGarrisonOfficers(const CChiikiBuildingData* building, CKeldDataList& officers);
    // G1, G2 and G3 in that order.
    bool CheckGarrison(const CChiikiBuildingData* building, CKeldDataList& officers);

    // The creator's run of an order dialog: the dialog on the caller's stack
    // runs modally; only the execute result (1) makes the process.
    template <class Dialog, class Make>
    static CProcess* RunOrderDialog(Dialog& dialog, Make make) {
        if (dialog.DoModal() != 1) {
            return nullptr;
        }
        return make(dialog);
    }

private:
    std::string refusalText_;
    const CMapObjectData* object_ = nullptr;
};

// The refusal ids every entry's filter turns into text.
bool IsCommonRefusalId(int32_t messageId);
// The ids of the code's own filter (the ready id among them); false for a
// code without an entry of its own.
bool IsOwnRefusalId(int code, int32_t messageId);
