#pragma once
// CPersonInfoDlg: the information window of an officer. Above, the large
// face, the four abilities (a radar chart and four lines that show a
// changed ability as its base and the change) and the name; below, one of
// two pages: the status page (the person's values and biography) and the
// tactics page (a chip per tactic, lit where the person can use it). The
// "寶物" button ends the window with its id so that the caller can list
// the person's items.

#include <array>
#include <cstdint>

#include "ui/info/info_dlg.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/pictures/radar_chart_ctrl.h"
#include "ui/text/keld_text.h"

class CHeihouChip;

class CPersonInfoDlg : public CInfoDlg {
public:
    enum ItemId {
        kItemsId = 1000,
        kStatusId = 1001,
        kTacticsId = 1002,
    };
    enum Page { kStatusPage = 0, kTacticsPage = 1 };
    // The groups of the visuals: always shown, status page, tactics page.
    static constexpr std::uint32_t kGroupStatus = 2;
    static constexpr std::uint32_t kGroupTactics = 3;
    static constexpr int kTacticCount = 41;
    static constexpr int kLineCount = 34;
    // The biography's box on the status page, in the 16-pixel font 1.
    static constexpr int kBiographyWidth = 304;
    static constexpr int kBiographyHeight = 80;
    static constexpr int kBiographyFont = 1;

    CPersonInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CPersonInfoDlg() override;
    CPersonInfoDlg(const CPersonInfoDlg&) = delete;
    CPersonInfoDlg& operator=(const CPersonInfoDlg&) = delete;

    void BuildPanel() override;
    int ShowRecord() override;
    int GetExplanationId(int item, bool enabled) override;
    CDIB* GetItemImage(int id) override;
    int CreateItems() override;

    // Shows the visuals of the page's group and hides the other's.
    void SelectPage(int page);

    int GetPage() const { return page_; }
    int GetPressedId() const { return pressed_; }
    const CGameData* GetShownRecord() const { return shown_; }
    const CRadarChartCtrl& GetRadarChart() const { return radar_; }
    const CKeldText& GetBiography() const { return biography_; }
    // Null for a tactic without a chip.
    CVisualObject* GetChip(int tactic) const;
    CVisualObject* GetLargeFace() const { return largeFace_; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // The line texts of the lines first..first + count - 1 join the group.
    void SetLinesGroup(int first, int count, std::uint32_t group);
    void ShowAbilities(const CPersonData& person);
    void ShowChips(const CPersonData& person);
    void ShowLargeFace(const CPersonData& person);

    const CGameData* shown_ = nullptr;
    int pressed_ = 0;
    CListDlgButton itemsButton_;
    CListDlgButton statusButton_;
    CListDlgButton tacticsButton_;
    int page_ = kStatusPage;
    CRadarChartCtrl radar_;
    CKeldText biography_;
    CVisualObject* largeFace_ = nullptr;
    std::array<CVisualObject*, kTacticCount> chips_{};
};
