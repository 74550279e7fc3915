#pragma once
// COrderShutsujinDlg: the sortie's order dialog. The player forms a new
// field unit out of the garrison of one facility: up to five executing
// officers (the highest ranked commands), the land formation, the ship used
// on water, the soldiers, the cell of the 3 x 3 formation board each officer
// stands on and the tactic each will use. It shows what the unit will be
// worth on land and on water and what formation and ship cost, and lets the
// order run only when the force can pay.
//
// Opened again from a later step of the sortie, it restores every choice
// from the order it is given. Its choices reach the entry only through the
// order that OnOK fills (GetOrder after a result of 1).
//
// Each candidate's working tactic lives in his link word while the dialog
// runs (GetWorkingTactic); the officer base puts every link word back when
// the dialog goes, executed or cancelled.
//
// The dialogs of the sortie family share its conventions: OnCommand runs
// every command, its own and the frame's, under a DlgRefreshGuard, and the
// explanations of each button are set on every idle step.

#include <array>
#include <cstdint>
#include <string>

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "commands/sorties/shutsujin_jinkei_base.h"
#include "framework/sprite.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/info/shutsujin_jinkei_koma.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_parts_btn.h"
#include "ui/text/layout_record.h"

class CChiikiBuildingData;
class CJinkeiData;
class CPersonData;
class CVisualObject;

// The dialog's own copy of its layout, made before the dialog base reads
// it: the items keep their states.
class ShutsujinDlgLayout {
protected:
    static constexpr int kItemCount = 53;
    ShutsujinDlgLayout();

    std::array<LayoutItem, kItemCount> layoutItems_{};
    std::array<const char*, kItemCount> layoutTexts_{};
    LayoutRecord layoutRecord_;
};

class COrderShutsujinDlg : private ShutsujinDlgLayout, public COrderPersonDlg {
public:
    enum ItemId {
        kOfficersButton = 1000,
        kFormationButton = 1001,
        kShipButton = 1002,
        kSoldiersButton = 1003,
        kFacilityCaption = 1100,
        kFirstLabel = 1101,
        kCommanderValue = 1109,
        kFormationValue = 1110,
        kShipValue = 1111,
        kSoldiersValue = 1112,
        kCostValue = 1113,
        kMoraleValue = 1114,
        // 1115-1124: land and water in turn for attack on units, on the
        // garrison, on walls, defence and mobility.
        kFirstEffectValue = 1115,
        kLandHead = 1125,
        kWaterHead = 1126,
        kBoardText = 1127,
        kLandSightText = 1128,
        kWaterSightText = 1129,
        kDragHint = 1130,
        kRowsHint = 1131,
        kFirstCell = 2050,
        kFormationPicture = 2059,
        kShipPicture = 2060,
        kFirstPiece = 2530,
        kSeparator = 2600,
    };
    static constexpr int kCommandCode = 9;
    static constexpr int kExplanation = 5954;
    static constexpr std::uint32_t kLayoutKey = 210;
    static constexpr int kSlots = CUnitDispatchOrder::kSlots;
    static constexpr int kNoCell = CShutsujinJinkeiKoma::kNoCell;
    static constexpr int kLabelCount = 8;
    static constexpr int kEffectRows = 5;
    static constexpr int kCellCount = CShutsujinJinkeiBase::kCellCount;
    // Layout types of the board's own controls.
    static constexpr int kTypePiece = 66;
    static constexpr int kTypeCell = 67;
    // The formation taken first when the officers can use it.
    static constexpr int kPreferredFormation = 6;
    // The board's background picture, and where it lies in the dialog.
    static constexpr std::int32_t kBoardPicture = 980;
    static constexpr int kBoardX = 232;
    static constexpr int kBoardY = 48;
    // The formation and ship plates show this + the record's icon index.
    static constexpr std::int32_t kIconPictureBase = 968;
    // Layer of a lifted piece.
    static constexpr int kLiftedLayer = 64;
    // Steps of a dropped piece's slide to its cell.
    static constexpr int kSlideSteps = 3;
    // Message ids: captions of the pickers and the explanations.
    static constexpr int kOfficersCaption = 8067;
    static constexpr int kFormationCaption = 8165;
    static constexpr int kShipCaption = 8316;
    static constexpr int kTacticCaption = 8164;

    // The previous order restores the choices when it has officers (the
    // dialog opened again from a later step).
    COrderShutsujinDlg(CChiikiBuildingData* facility, const CPersonList& candidates,
                       const CUnitDispatchOrder& previous);
    ~COrderShutsujinDlg() override;

    // The order after a result of 1: no unit, formation, ship, soldiers, no
    // work, the officers in rank order with their cells and tactics.
    const CUnitDispatchOrder& GetOrder() const { return result_; }

    // The choices while the dialog runs.
    const CPersonList& GetChosenOfficers() const { return officers_; }
    const CJinkeiList& GetFormationList() const { return formations_; }
    const CJinkeiList& GetShipList() const { return ships_; }
    CJinkeiData* GetFormation() const { return formation_; }
    CJinkeiData* GetShip() const { return ship_; }
    int GetSoldiers() const { return soldiers_; }
    int GetLimit() const { return limit_; }
    // The officer of a slot (null: empty) and its cell (0..8, 9: none).
    CPersonData* GetSlotOfficer(int slot) const;
    int GetSlotCell(int slot) const;
    // The funds of the facility's top force, and what formation and ship
    // cost.
    int GetFunds() const;
    int GetCost() const;

    // The board's controls, for the tests' eyes.
    const CShutsujinJinkeiBase& GetCell(int cell) const;
    const CShutsujinJinkeiKoma& GetPiece(int piece) const;

    // The order dialog's slots.
    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    int CreateControl(CDIB* control, DialogItem* item) override;
    void OnOK() override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    struct Slot {
        CPersonData* officer = nullptr;
        int cell = kNoCell;
    };

    // The commands.
    void ChooseOfficers();
    void AfterOfficerChoice();
    void ChooseFormation();
    void ChooseShip();
    void EnterSoldiers();
    void FillFormationLists();
    void SetCommanderAndLimit();
    // Every slot empty, on the cells of the formation.
    void ClearSlots();
    // Slot i takes the i-th chosen officer.
    void SeatInRankOrder();

    // The board.
    void LayOutBoard();
    void OnLButtonDown(int x, int y);
    // False while a piece is dragged: the move goes no further.
    bool OnMouseMove(std::uint32_t keys, int x, int y);
    void OnLButtonUp(int x, int y);
    void OnLButtonDblClk(int x, int y);
    void ClearHoverTip();
    // Where a piece sits centred in the cell.
    CIntPoint CellOrigin(int cell);
    // The cell states of the formation: normal, its five cells marked.
    void MarkFormationCells();
    // The piece an object shows when it is an item of type 66; else null.
    CShutsujinJinkeiKoma* PieceOfObject(CVisualObject* object);
    CVisualObject* ObjectOfItem(int id);
    // The last slot holding the officer, or whose cell is |cell|; 0 when
    // none does.
    int SlotOfOfficer(const CPersonData* officer) const;
    int SlotOfCell(int cell) const;
    // Slides the objects from their places to their ends in three steps.
    void Slide(CVisualObject* dropped, const CIntPoint& droppedEnd, CVisualObject* other,
               const CIntPoint& otherEnd);

    CChiikiBuildingData* facility_ = nullptr;
    CPersonList candidates_;
    // Highest rank first: the first is the commander.
    CPersonList officers_;
    CJinkeiList formations_;
    CJinkeiList ships_;
    CJinkeiData* formation_ = nullptr;
    CJinkeiData* ship_ = nullptr;
    std::int32_t soldiers_ = 0;
    std::int32_t limit_ = 0;
    std::array<Slot, kSlots> slots_{};
    CUnitDispatchOrder result_;

    std::array<CKeldTextPartsBtn, 4> buttons_;
    CKeldCaptionPlateText facilityCaption_;
    std::array<CKeldCaptionPlateText, kLabelCount> labels_;
    CKeldBasePlateText commanderValue_;
    CKeldBasePlateText formationValue_;
    CKeldBasePlateText shipValue_;
    CKeldBasePlateText soldiersValue_;
    CKeldBasePlateText costValue_;
    CKeldBasePlateText moraleValue_;
    std::array<CKeldBasePlateText, 2 * kEffectRows> effectValues_;
    CKeldParamPlateText landHead_;
    CKeldParamPlateText waterHead_;
    CKeldText boardText_;
    CKeldText landSightText_;
    CKeldText waterSightText_;
    CKeldText dragHint_;
    CKeldText rowsHint_;
    std::array<CShutsujinJinkeiBase, kCellCount> cells_;
    CKeldPlateCtrl formationPicture_;
    CKeldPlateCtrl shipPicture_;
    std::array<CShutsujinJinkeiKoma, kSlots> pieces_;
    COrderDlgSeparator separator_;
    CSprite background_;
};
