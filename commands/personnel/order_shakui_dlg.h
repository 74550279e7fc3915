#pragma once
// COrderShakuiDlg: the order dialog of the noble ranks. Each officer carries
// a tentative rank in his link word (the rank's typed id) while the dialog
// runs; four buttons change the tentative ranks, and a paged table lists the
// officers whose tentative rank differs from their present one, marked up
// or down. Nothing of the records changes here: on execute the changed
// officers keep the typed id of their new rank in their link words for the
// command's process; a cancel puts every link word back.

#include <array>

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CPersonData;
class CShakuiData;

// The table of the changed officers: each visible row may carry a mark
// right of the name, up for a promotion, down for a demotion.
class CShakuiTable : public CKeldParamTable {
public:
    static constexpr int kRows = 10;
    enum Mark { kNoMark = 0, kPromotion = 1, kDemotion = 2 };
    // The marks' two-byte codes in the game's font.
    static constexpr const char* kPromotionGlyph = "\xfa\xcd";
    static constexpr const char* kDemotionGlyph = "\xfa\xce";

    CShakuiTable() = default;

    // Ignores a row outside the table.
    void SetMark(int row, int kind);
    int GetMark(int row) const;
    // The cells and every mark.
    void Clear();
    // Where a row's mark stands, relative to the table.
    int MarkX() const;
    static int MarkY(int row);

    void Draw(int x, int y, const DibRect& clip) override;

private:
    std::array<int, kRows> marks_{};
};

// The change from a person's present rank to a tentative one: 0 none,
// 1 promotion, 2 demotion (CShakuiTable's marks). -1 and 76 are no rank.
int ShakuiChangeKind(int tentative, int present);

// The link word naming a rank: its typed id; kNoNobleRankLink for none.
int ShakuiLinkOf(const CShakuiData* rank);
// The rank index a link word names, -1 for none (or a word naming no rank).
int ShakuiIndexOfLink(int link);

class COrderShakuiDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 14;
    static constexpr int kExplanationMessage = 5832;
    static constexpr int kRowsPerPage = CShakuiTable::kRows;
    // Control ids.
    static constexpr int kAppointButtonId = 1000;
    static constexpr int kFillButtonId = 1001;
    static constexpr int kPromoteButtonId = 1002;
    static constexpr int kDismissButtonId = 1003;
    static constexpr int kPreviousPageId = 1004;
    static constexpr int kNextPageId = 1005;
    static constexpr int kPromotionCaptionId = 1100;
    static constexpr int kDemotionCaptionId = 1101;
    static constexpr int kPagePlateId = 1102;
    static constexpr int kPromotionsPlateId = 1103;
    static constexpr int kDemotionsPlateId = 1104;
    static constexpr int kLabelId = 1105;
    static constexpr int kCountPlateId = 1106;
    static constexpr int kTableId = 2560;

    // The officers who may hold a rank and the ranks that may be given
    // (both copied). Each officer's tentative rank starts as his present
    // one.
    COrderShakuiDlg(const CPersonList& officers, const CShakuiList& ranks);
    ~COrderShakuiDlg() override;

    // After DoModal returned 1: the officers whose rank changes, each with
    // the typed id of his new rank in his link word.
    const CPersonList& GetResultList() const { return result_; }

    const CPersonList& GetChanged() const { return changed_; }
    const CShakuiTable& GetTable() const { return table_; }
    int GetPage() const { return page_; }
    // The buttons' tests: 0 usable, else why not (1 or 2).
    int FillTest() const;
    int PromotionTest() const;
    int DismissalTest() const;

    void OnOK() override;
    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    int CreateControl(CDIB* control, DialogItem* item) override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void AppointOne();
    void FillVacant();
    void PromoteAlongVacant();
    void DismissAll();
    // Drops the changed officers whose tentative rank is the present one;
    // back to the first page.
    void Prune();
    // After a bulk change through |taken|: the changed list from the link
    // words; |taken| keeps the change only when anybody changed.
    void CollectAfterBulk(SavedPersonList& taken);
    void AddChanged(CPersonData* person);
    CShakuiList VacantRanks() const;
    CPersonList UnrankedOfficers() const;
    // The officers holding a rank tentatively, best present rank first.
    CPersonList Holders() const;

    CPersonList result_;
    CKeldCaptionPlateText captions_[2];
    CKeldParamPlateText label_;
    CKeldBasePlateText values_[4];
    CKeldTextPartsBtn buttons_[4];
    COrderDlgCGButton pageButtons_[2];
    CShakuiTable table_;
    CShakuiList ranks_;
    CPersonList changed_;
    CPersonList officers_;
    int page_ = 0;
};
