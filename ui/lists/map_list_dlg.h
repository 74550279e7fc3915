#pragma once
// CMapListDlg: the city and force lists with their map view, a small map
// of the records' marks (made by the map screen) over a summary panel of
// the record under the pointer. In the normal skin whether the map view
// shows is remembered in "FlagData" (its bit set while the view is off);
// in the front end's skin the list always opens on the map and leaves the
// word alone.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/lists/kind_list_dlg.h"
#include "ui/text/keld_text.h"

class CVisualObject;

class CMapListDlg : public CKindListDlg {
public:
    // The "FlagData" bits kept clear while each list's map view shows.
    static constexpr std::int32_t kCityMapViewOffBit = 0x8000;
    static constexpr std::int32_t kForceMapViewOffBit = 0x2000;
    static constexpr int kCityBackdrop = 1169;
    static constexpr int kForceBackdrop = 1168;
    static constexpr int kSummaryLayer = 4;

    // |kind| is the city or the force list.
    CMapListDlg(int kind, const CKeldDataList& records, int maximum, int promptId, int mode,
                const ListColumnPage* extra);
    ~CMapListDlg() override;

    int GetMapBackdrop() const override;
    // Only while a small map exists.
    int IsMapViewShown() const override;
    void SetMapViewShown(int shown) override;
    void RebuildSummaryPanel() override;
    int CreateItems() override;

    // The panel's texts, in entry order; empty while no panel shows.
    const std::vector<std::unique_ptr<CKeldText>>& GetSummaryLabels() const { return labels_; }
    const std::vector<std::unique_ptr<CKeldText>>& GetSummaryValues() const { return values_; }
    // A label's object, then its value's, for each entry.
    const std::vector<CVisualObject*>& GetSummaryObjects() const { return objects_; }
    std::span<const std::uint8_t> GetSummaryCodes() const;
    // A value of the panel: the parameter's text, or with |pairs| the codes
    // 55, 51 and 53 as "value/limit" with the limit in the next code.
    static std::string SummaryValueText(const CGameData& record, int code, bool pairs);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    bool IsCityList() const { return GetKind() == kCityListKind; }
    std::int32_t& MapViewFlag() const;
    void RemoveSummaryPanel();
    // The record's values in the panel, or every value emptied for null.
    void ShowSummaryOf(const CGameData* record);
    int ValueAlignment(std::size_t entry) const;

    std::vector<std::unique_ptr<CKeldText>> labels_;
    std::vector<std::unique_ptr<CKeldText>> values_;
    std::vector<CVisualObject*> objects_;
};
