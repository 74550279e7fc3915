#pragma once
// CStartupMainDlg: the start menu over the start-up view. Seven menu
// buttons down the left choose what the player does next; the one under
// the pointer (or with the focus) explains itself on the bottom line, turns
// its emblem at the top and moves the view's figures to its own pose. The
// gallery button is enabled only once a movie the gallery shows was seen.

#include <array>
#include <cstdint>

#include "app/front/startup_dlg.h"
#include "framework/phased_sprite.h"
#include "ui/text/keld_text_btn.h"

class CStartupMainDlg : public CStartupDlg {
public:
    static constexpr int kButtonCount = 7;
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kGalleryId = 1004;
    static constexpr int kQuitId = 1006;
    static constexpr std::uint32_t kLayoutId = 711;
    static constexpr std::int32_t kFirstButtonPicture = 3627;
    static constexpr std::int32_t kFirstEmblem = 3645;
    static constexpr int kEmblemFrames = 8;
    static constexpr int kEmblemX = 452;
    static constexpr int kEmblemY = 96;
    static constexpr int kEmblemLayer = 5;
    static constexpr std::uint32_t kEmblemFlags = 0x10000;
    static constexpr int kEmblemInterval = 250;
    // No button under the pointer.
    static constexpr int kNoButton = kButtonCount;

    explicit CStartupMainDlg(bool galleryEnabled);
    ~CStartupMainDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;

    // The button whose emblem turns (its index from 1000), kNoButton
    // before initialisation.
    int GetCurrent() const { return current_; }
    CVisualObject* GetEmblemObject() const { return emblemObject_; }
    const CPhasedSprite& GetEmblem(int index) const { return emblems_.at(Index(index)); }
    CKeldTextBtn& GetButton(int id) { return buttons_.at(Index(id - kFirstButtonId)); }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    // The explanation of button |id| in its enabled or disabled state.
    static std::int32_t ExplanationOf(int id, bool enabled);
    // The explanation, emblem and figures of the button |id|, or the
    // default explanation for any other id.
    void PointAt(int id);

    std::array<CKeldTextBtn, kButtonCount> buttons_;
    std::array<CPhasedSprite, kButtonCount> emblems_;
    CVisualObject* emblemObject_ = nullptr;
    bool galleryEnabled_ = false;
    int current_ = kNoButton;
};

// Runs the start menu modally: 0 new game, 1 load, 2 tutorial, 3
// registered officers, 4 gallery, 5 music hall, -1 quit or closed. The
// gallery button is enabled when |galleryEnabled|.
int RunStartMenu(bool galleryEnabled);
