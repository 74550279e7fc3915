#pragma once
// CStartupAllOKDlg: the last look before a new game starts: the date and
// scenario, the player forces with their rulers' faces, the owners of the
// cities and the environment settings. Start ends the run with 0 and
// the start sound; back with 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/front/startup_city_map.h"
#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CStartupAllOKDlg : public CStartupDlg {
public:
    static constexpr std::uint32_t kLayoutId = 722;
    static constexpr int kStartId = 1000;
    static constexpr int kBackId = 1001;
    static constexpr int kStartResult = 0;
    static constexpr int kBackResult = 1;
    static constexpr std::int32_t kTitleMessage = 8849;
    static constexpr std::int32_t kExplanationMessage = 7419;
    static constexpr int kStartSound = 158;
    static constexpr int kMaxShownForces = 8;
    static constexpr int kSettingRows = 6;

    CStartupAllOKDlg();
    ~CStartupAllOKDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;

    CKeldTextBtn& GetButton(int id) { return id == kStartId ? start_ : back_; }
    CStartupCityMap& GetOwnerMap() { return ownerMap_; }
    // The name shown for player force |index| (0-7) in the order shown;
    // empty past the last.
    const std::string& GetShownForceName(int index) const;
    int GetShownForceCount() const { return shownForces_; }
    // The value shown in settings row |row| (0-5: difficulty, mode,
    // message speed, game report, music, sound).
    const std::string& GetSettingText(int row) const {
        return settingTexts_.at(static_cast<std::size_t>(row));
    }

    // A force's name as the confirmation lays it out: names shorter than
    // 8 bytes are centred on 8 with leading blanks.
    static std::string PaddedForceName(const std::string& name);

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    static constexpr int kPictureCount = 7;

    void ShowOwnerMap();
    void ShowSettings();
    void ShowPlayerForces();

    CKeldTextBtn start_;
    CKeldTextBtn back_;
    CStartupCityMap ownerMap_;
    std::array<CSprite, kPictureCount> pictures_;
    std::array<CKeldText, kSettingRows> settingTitles_;
    std::array<CKeldText, kSettingRows> settingValues_;
    std::array<std::string, kSettingRows> settingTexts_;
    CKeldText dateLine_;
    std::array<CKeldText, kMaxShownForces> nameTexts_;
    std::array<std::unique_ptr<CFaceDIB>, kMaxShownForces> faces_;
    std::array<std::string, kMaxShownForces> forceNames_;
    int shownForces_ = 0;
};

// Runs the confirmation modally: 0 start the game, 1 back to the
// environment settings, -1 closed.
int RunStartupAllOKDlg();
