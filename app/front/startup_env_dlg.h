#pragma once
// CStartupEnvDlg: the last step of the new-game set-up, over the start-up
// view. Six rows of choices set the difficulty, the mode, the message
// speed, the progress log, the music and the sound; a change takes effect
// at once, and "back" does not undo it.

#include <array>
#include <cstdint>

#include "app/front/startup_choice_list.h"
#include "app/front/startup_dlg.h"
#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CStartupEnvDlg : public CStartupDlg {
public:
    static constexpr int kRowCount = 6;
    static constexpr int kStartId = 1000;
    static constexpr int kBackId = 1001;
    static constexpr int kStartResult = 0;
    static constexpr int kBackResult = 1;
    static constexpr std::uint32_t kLayoutId = 715;
    static constexpr std::int32_t kTitleMessage = 8429;
    static constexpr std::int32_t kExplanationMessage = 7995;
    static constexpr std::int32_t kFirstRowPicture = 3729;
    static constexpr std::int32_t kChoiceFrame = 3728;
    static constexpr std::int32_t kEmblem = 3719;
    static constexpr int kFigureMode = 8;

    enum Row { kDifficulty, kMode, kMessageSpeed, kGameReport, kMusic, kSound };

    CStartupEnvDlg();
    ~CStartupEnvDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // A click on a choice of another row's setting applies it at once.
    void OnBackgroundUp(std::uint32_t flags, int x, int y) override;
    // A cancel is "back".
    void OnClose() override;

    CStartupChoiceList& GetRow(int row) { return rows_.at(Index(row)); }
    CKeldTextBtn& GetButton(int id) { return id == kBackId ? back_ : start_; }
    CVisualObject* GetEmblemObject() const { return emblemObject_; }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    // The choice of |row| that shows the current setting.
    static int CurrentChoice(int row);
    // Applies choice |choice| of |row| to the game state or the options.
    static void ApplyChoice(int row, int choice);
    // The explanation of choice |choice| of |row|, the default one for a
    // choice the row does not have.
    static std::int32_t ExplanationOf(int row, int choice);

    std::array<CStartupChoiceList, kRowCount> rows_;
    std::array<CSprite, kRowCount> rowPictures_;
    std::array<CKeldText, kRowCount> rowTitles_;
    CKeldTextBtn start_;
    CKeldTextBtn back_;
    CPhasedSprite emblem_;
    CVisualObject* emblemObject_ = nullptr;
};

// Runs the environment dialog modally: 0 start the game, 1 back (also
// for a cancel), -1 closed.
int RunStartupEnvDlg();
