#pragma once
// CMakeNewForceDlg: the new forces of a new game. Eight slots, each a
// registered officer as ruler with an unowned city as seat; every edit
// founds or disbands the slot's force in the world at once. OK keeps the
// forces as they now are; back and cancel put back the forces the dialog
// found on entry. The slot tables outlive the dialog, so that the force
// menu can open it again over the same visit.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CCityData;
class CPersonData;

// One new force: its ruler and its seat, either may be null.
struct NewForceSlot {
    CPersonData* ruler = nullptr;
    CCityData* city = nullptr;

    bool operator==(const NewForceSlot&) const = default;
};

class CMakeNewForceDlg : public CStartupDlg {
public:
    static constexpr std::uint32_t kLayoutId = 714;
    static constexpr int kSlotCount = 8;
    // The slot's force number when no force record was handed to it.
    static constexpr int kNoForce = 50;
    static constexpr int kFirstRulerId = 1000;
    static constexpr int kFirstCityId = 1008;
    static constexpr int kFirstClearId = 1016;
    static constexpr int kOkId = 1024;
    static constexpr int kBackId = 1025;
    static constexpr int kFirstRulerTextId = 1100;
    static constexpr int kFirstCityTextId = 1108;
    static constexpr int kOkResult = 24;
    static constexpr int kBackResult = 25;
    static constexpr std::int32_t kTitleMessage = 8427;
    static constexpr std::int32_t kExplanationMessage = 7985;

    using SlotTable = std::array<NewForceSlot, kSlotCount>;

    CMakeNewForceDlg();
    ~CMakeNewForceDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    // Cancel puts the entry state back, as the back button does.
    void OnClose() override;

    // The two tables and the re-entry flag of this run of the program.
    static const SlotTable& GetStartingSlots();
    static const SlotTable& GetCurrentSlots();
    static bool IsReentered();

    int GetForceNumber(int slot) const { return forceNumbers_.at(Index(slot)); }
    bool HasNoFreeCity() const { return noFreeCity_; }
    bool HasNoAvailableOfficer() const { return noAvailableOfficer_; }
    CKeldTextBtn& GetButton(int id);
    const CKeldText& GetText(int id) const;
    CVisualObject* GetFaceObject(int slot) const { return faces_.at(Index(slot)); }

    // The slot's edits, as its buttons run them; each changes the world.
    void EditSlotRuler(int slot);
    void EditSlotCity(int slot);
    void ClearSlot(int slot);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    bool PickSlotRuler(int slot);
    bool PickSlotCity(int slot);
    // Founds or disbands the slot's force when it differs from |before|.
    void ApplySlot(int slot, const NewForceSlot& before);
    void ShowSlotRuler(int slot);
    void ShowSlotCity(int slot);
    void RefreshNewForceButtons();
    // The explanation of the item |id| in its state.
    std::int32_t ExplanationOf(int id);
    // Puts back the forces of the starting table, and what the slots'
    // force records were owed and owed others at the entry.
    void RevertNewForces();
    void KeepTies();
    void ExplainItem(int id);

    std::array<CKeldTextBtn, 3 * kSlotCount + 2> buttons_;
    std::array<CKeldText, 2 * kSlotCount> texts_;
    bool noFreeCity_ = false;
    bool noAvailableOfficer_ = false;
    std::array<CVisualObject*, kSlotCount> faces_{};
    std::array<std::unique_ptr<CFaceDIB>, kSlotCount> faceSprites_;
    std::array<CSprite, kSlotCount> panels_;
    std::array<int, kSlotCount> forceNumbers_{};
    std::array<CKeldText, kSlotCount> labels_;
    // At the entry, for each slot's force record: its relations toward
    // every force, every force's relation toward it and every person's
    // loyalty toward it. Founding a force sets them all; disbanding it
    // leaves them.
    struct Ties {
        std::vector<std::uint8_t> own;
        std::vector<std::uint8_t> others;
        std::vector<std::uint8_t> loyalties;
    };
    std::array<Ties, kSlotCount> ties_;
};

// Runs the dialog modally: 24 after OK, 25 after back or cancel.
int RunNewForceDlg();
