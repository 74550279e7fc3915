#pragma once
// CSelectScenarioDlg: the scenario chooser of a new game over the start-up
// view. Up to 30 scenarios, ten a page; the page row above the buttons
// turns the pages. The scenario under the pointer (or with the focus) shows
// its title, its description and the owners of its cities at once, without
// a click; a click on it ends the run with its number. A scenario whose
// file is there but cannot be read is listed as damaged and cannot be
// chosen; pointing at it shows why, and no owners.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/front/startup_choice_list.h"
#include "app/front/startup_city_map.h"
#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/text/keld_text_btn.h"

// One scenario of the chooser: its head block, texts and number.
struct ScenarioEntry {
    std::vector<std::uint8_t> head;
    std::string name;
    // A damaged one's: why it cannot be chosen.
    std::string description;
    int number = 0;
    int valid = 0;
    // Its file is there but cannot be read: listed, never chosen.
    int damaged = 0;

    // The start date of the head block.
    int StartYear() const;
    int StartMonth() const;
    // The owner of city |city| (0-49): -1 for none.
    int Owner(int city) const;
};

class CSelectScenarioDlg : public CStartupDlg {
public:
    static constexpr std::uint32_t kLayoutId = 712;
    static constexpr int kPageSize = 10;
    static constexpr int kMaxPages = 3;
    static constexpr int kEntryCount = kPageSize * kMaxPages;
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kBackId = 1010;
    static constexpr int kBackResult = 30;
    static constexpr std::int32_t kTitleMessage = 8423;
    static constexpr std::int32_t kExplanationMessage = 7966;
    // The page tabs' explanations, tabs 0, 1 and 2.
    static constexpr std::int32_t kTabExplanations[kMaxPages] = {7967, 7968, 8299};
    // The scenarios offered only once an ending has unlocked them.
    static constexpr int kExtraScenarios[] = {12, 14, 16, 17, 19};

    CSelectScenarioDlg();
    ~CSelectScenarioDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    // Cancel goes back, as the back button does.
    void OnClose() override;

    // Whether scenario n is offered only after an ending.
    static bool IsExtraScenario(int n);
    // The page shown, kept from one visit to the next.
    static int GetCurrentPage();
    static void SetCurrentPage(int page);

    int GetPageCount() const { return pageCount_; }
    int GetSelected() const { return selected_; }
    const ScenarioEntry& GetEntry(int page, int index) const;
    CKeldText2Btn& GetButton(int id);
    CStartupChoiceList& GetPageRow() { return pageRow_; }
    CStartupCityMap& GetOwnerMap() { return ownerMap_; }
    CVisualObject* GetTitleObject() const { return titleObject_; }
    CVisualObject* GetDescriptionObject() const { return descriptionObject_; }
    // The current page's pictures of entry |index|; null when absent.
    CSprite* GetTitlePicture(int index) const;
    CSprite* GetDescriptionPicture(int index) const;

    // Makes entry |id| - 1000 of the page the shown one; nothing for an id
    // that is no listed scenario's button or the one shown. A damaged
    // scenario shows why it cannot be chosen, and no owners.
    void SelectScenario(int id);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // Entry |index| of the page is a scenario's or a damaged one's row.
    bool IsListed(int index) const;
    void LoadScenarioEntries();
    void BuildScenarioSprites();
    void LayoutScenarioButtons();
    // The owner values of the selected entry, for the owner map.
    std::array<std::int32_t, CStartupCityMap::kCityCount> SelectedOwners() const;
    // The shown title, description and owners follow the selection.
    void ShowSelected();
    ScenarioEntry& Entry(int page, int index);

    std::array<CKeldText2Btn, kPageSize> buttons_;
    CKeldTextBtn back_;
    CStartupChoiceList pageRow_;
    CStartupCityMap ownerMap_;
    CVisualObject* titleObject_ = nullptr;
    CVisualObject* descriptionObject_ = nullptr;
    int selected_ = 0;
    // Pictures of the current page's entries; an invalid entry's draw
    // nothing.
    std::array<CSprite, kPageSize> titles_;
    std::array<CSprite, kPageSize> descriptions_;
    int pageCount_ = 2;
    std::array<ScenarioEntry, kEntryCount> entries_;
    std::array<CSprite, 4> pictures_;
};

// Runs the chooser modally: the scenario chosen (0-29), 30 back, -1 closed.
int RunScenarioChooser();
