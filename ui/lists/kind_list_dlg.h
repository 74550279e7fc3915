#pragma once
// CKindListDlg: a list dialog of one of the sixteen kinds. It owns the
// kind's rows, hands the framework the kind's set-up, keeps the kind's
// place between openings, names the browse title, makes the kind's still
// and, for the kinds whose callers can switch to picking on the map, ends
// the pick with the Map button. The front end's pages put it in the
// alternate skin (and the person list on its aptitude pages alone).

#include <memory>
#include <vector>

#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_kinds.h"

namespace kind_list_detail {
// The rows come before the dialog that shows them.
struct RowStore {
    explicit RowStore(int capacity) : rows(static_cast<std::size_t>(capacity)) {}
    std::vector<ListRow> rows;
};
}  // namespace kind_list_detail

class CKindListDlg : private kind_list_detail::RowStore, public CKeldListDlg {
public:
    // |kind| must be one of the sixteen (FindListKind).
    CKindListDlg(int kind, const CKeldDataList& records, int maximum, int promptId, int mode,
                 const ListColumnPage* extra);
    ~CKindListDlg() override;

    int GetKind() const { return kind_; }
    const ListColumnPage* GetExtraPage() const { return extra_; }
    int GetPromptId() const { return promptId_; }

    void SavePositionTo(const ListPosition& position) override;
    void LoadPositionFrom(ListPosition* position) override;
    const char* GetListTitle() const override;
    std::unique_ptr<CListDlgStill> CreateStill() override;
    const CGameData* GetStillRecord() const override;
    int HasStill() const override;
    int CreateItems() override;
    void OnStart() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    const ListKindInfo& Info() const;

    int kind_;
    int promptId_;
    const ListColumnPage* extra_;
};
