#pragma once
// CStartupScene: the process of game modes 2 and 3, everything between the
// opening movies and play. Each state runs one modal front-end screen and
// picks the next state by its answer: the title, the start menu, loading,
// the tutorials, the new-game set-up (scenario, forces, environment,
// confirmation), the registered officers with their editor, import and
// export, the gallery and the music hall. It ends by handing control back
// to the root with a game loaded or started (the root then plays it), or
// asks the application to quit through the document's close question.

#include <cstdint>

#include "game/flow/process/process.h"

class CStartupScene : public CProcess {
public:
    static constexpr std::int32_t kStateTitle = 1002;
    static constexpr std::int32_t kStateMenu = 1003;
    static constexpr std::int32_t kStateLoad = 1004;
    static constexpr std::int32_t kStateTutorial = 1005;
    static constexpr std::int32_t kStateGallery = 1006;
    static constexpr std::int32_t kStateMusicHall = 1007;
    static constexpr std::int32_t kStateRestart = 1008;
    static constexpr std::int32_t kStateRegistration = 1009;
    static constexpr std::int32_t kStateHub = 1010;
    static constexpr std::int32_t kStateFaceChooser = 1011;
    static constexpr std::int32_t kStateEditor = 1012;
    static constexpr std::int32_t kStateScenario = 1013;
    static constexpr std::int32_t kStateForceMenu = 1014;
    static constexpr std::int32_t kStateNewForce = 1015;
    static constexpr std::int32_t kStateLogo = 1016;
    static constexpr std::int32_t kStateEnvironment = 1017;
    static constexpr std::int32_t kStateConfirm = 1018;

    // The edit modes of the new-officer editor.
    static constexpr int kEditNew = 0;
    static constexpr int kEditChange = 1;
    static constexpr int kEditAfterFace = 2;

    static constexpr int kFrontEndMusic = 1;

    // What the player is told when the chosen tutorial's file is missing
    // or refused.
    static const char* const kTutorialFailedText;

    // |reentered| (mode 3): straight to the start menu, without the title
    // and the world behind it.
    CStartupScene(CProcess* parent, bool reentered);

    void Step() override;

    std::int32_t GetState() const { return state_; }
    bool IsDirty() const { return dirty_; }
    int GetEditedPerson() const { return editedPerson_; }
    int GetEditMode() const { return editMode_; }

private:
    void StepTitle();
    void StepMenu();
    void StepLoad();
    void StepTutorial();
    void StepGallery(bool musicHall);
    void StepRegistration();
    void StepHub();
    void StepFaceChooser();
    void StepEditor();
    void StepScenario();
    void StepForceMenu();
    void StepNewForce();
    void StepEnvironment();
    void StepConfirm();

    // The hub's actions.
    void CreateOfficer();
    void ChangeOfficer();
    void DeleteOfficers();
    void ExportOfficer();
    void ImportExported();
    void ImportPrevious();
    void SaveAndReturn();
    void ReturnFromHub();
    void ShiftBirthYears();

    // The loading of the second start-up archive and of the gallery's, each
    // once in a scene.
    void LoadStartPictures2();
    void LoadGalleryPictures();
    // Hands control back to the parent at once; the state ends the scene.
    void Finish();
    // Leaves the hub when no unsaved change would be lost or the player
    // agrees to lose them.
    bool MayLeaveHub();

    std::int32_t state_;
    bool start2Loaded_ = false;
    bool galleryLoaded_ = false;
    bool dirty_ = false;
    int editedPerson_ = -1;
    int editMode_ = kEditNew;
};

// Any of the movies 4 to 17, or else movie 3, is marked as seen.
bool AnyMovieSeen();
// Posts the application's exit command to the main window: the close
// question of the document follows.
void PostAppExitCommand();
