/*
 * Runs the front end as a state machine: each step acts on state_, mostly by running one dialog,
 * and the answer picks the state for the next step. The start menu is the centre to which the
 * other branches return. An answer outside those a dialog is known to give posts the exit command
 * and leaves the state alone, so the same screen comes back if the player decides not to quit. A
 * new game, a loaded game or a tutorial ends the scene by handing control to the parent process.
 * The officer registration shares dirty_, editMode_ and editedPerson_ between hub, editor and face
 * chooser.
 */
#include "app/shell/startup_scene.h"

#include <algorithm>
#include <string>

#include "app/front/app_shared.h"
#include "app/front/bgm_dlg.h"
#include "app/front/force_menu_dlg.h"
#include "app/front/gallery_dlg.h"
#include "app/front/make_new_bushou_dlg.h"
#include "app/front/make_new_force_dlg.h"
#include "app/front/make_new_main_dlg.h"
#include "app/front/new_officer_rules.h"
#include "app/front/officer_import.h"
#include "app/front/save_load_dlg.h"
#include "app/front/save_load_menu.h"
#include "app/front/select_kao_dlg.h"
#include "app/front/select_scenario_dlg.h"
#include "app/front/startup_all_ok_dlg.h"
#include "app/front/startup_env_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/front/startup_text.h"
#include "app/front/tutorial_dlg.h"
#include "app/shell/keld_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/movie_view.h"
#include "app/shell/startup_view.h"
#include "app/shell/title_view.h"
#include "framework/game_app.h"
#include "framework/virtual_window.h"
#include "game/events/tutorial_event.h"
#include "game/flow/process/game_mode.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/new_game_setup.h"
#include "game/world/files/registered_files.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"
#include "platform/window/messages.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_windows.h"
#include "ui/lists/list_picks.h"
#include "ui/pictures/picture_archives.h"

namespace {

constexpr int kShiftSound = 62;
// Save slots run from 0 to 39, so 40 is free to mean that the player cancelled.
constexpr int kLoadCancelled = 40;
constexpr int kTutorialBack = 6;
constexpr int kGalleryBack = 8;
constexpr int kMusicHallBack = 23;
constexpr int kScenarioBack = 30;
// One past the faces that can be chosen, which are 0 to 99.
constexpr int kFaceStopped = 100;
constexpr int kFirstScenarioMovie = 18;

// The hub's answers.
enum HubAction {
    kHubCreate = 0,
    kHubChange = 1,
    kHubDelete = 2,
    kHubExport = 3,
    kHubImportExported = 4,
    kHubImportPrevious = 5,
    kHubSaveAndReturn = 6,
    kHubReturn = 7,
    kHubShiftBirthYears = 8,
};

// Messages of the hub.
constexpr std::int32_t kChangePrompt = 8051;
constexpr std::int32_t kDeletePrompt = 8052;
constexpr std::int32_t kExportPrompt = 8053;
constexpr std::int32_t kDeleteParentQuestion = 7420;
constexpr std::int32_t kExported = 7424;
constexpr std::int32_t kNoPreviousSave = 7423;
constexpr std::int32_t kImported = 7466;
constexpr std::int32_t kUnsavedQuestion = 7415;
constexpr std::int32_t kShiftNotice = 8322;
constexpr std::int32_t kShiftPrompt = 8323;
constexpr int kDeleteQuestionText = 25;
constexpr char kBirthYearCaption[] = "\xa5\xcd\xa6~";  // 生年
// The number entry in the first look's pictures, in its own place.
constexpr int kBirthYearLook = 2;
// The order of the hub's lists: parameter 9, ascending.
constexpr int kListOrderParam = 9;

void StopMusic() {
    Media().StopBgm(kMusicFadeSteps, 0);
}

// The flag sends the player past the title and the start menu, straight to the tutorials.
// StepTutorial clears it, so it works once for each time it is set.
bool IsBackToTutorials() {
    return (GetGameState().flagWordB & kTutorialOver) != 0;
}

template <class View>
void SwitchTo() {
    // The cast gives null when there is no main frame or it is of another class; the scene then
    // goes on without a view switch.
    if (auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame())) {
        frame->SwitchView<View>();
    }
}

void NarrateMessage(std::int32_t id, int sound = kNarrationSound) {
    Narrate(FormatMessageText(static_cast<std::uint32_t>(id)), sound);
}

// Null counts as not in use, so the result of a table lookup can be passed in unchecked.
bool IsOfficerInUse(const CPersonData* person) {
    return person != nullptr && !person->IsEmpty();
}

// The registered officers in use (all, or without the two preset ones) in
// the hub's order.
void CollectRegistered(CPersonList& list, bool withoutPresets) {
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (IsOfficerInUse(person) && !(withoutPresets && IsPresetKey(person->GetKey()))) {
            list.AddTail(person);
        }
    }
    list.SortByParam(kListOrderParam, kSortAscending);
}

CPersonData* PickRegistered(std::int32_t prompt, bool withoutPresets) {
    CPersonList list;
    CollectRegistered(list, withoutPresets);
    CPersonData* picked = nullptr;
    // Only the answer 1 is a choice. Every other answer becomes null, which the callers take as a
    // cancel and return to the hub with nothing changed.
    if (PickPerson(picked, list, prompt, nullptr, 0, nullptr) != 1) {
        return nullptr;
    }
    return picked;
}

// Searches the whole person table and not just the registered officers, since anyone in it may
// name this officer as parent. The link is a person number, so numbers are compared.
bool IsParentOfAnyone(const CPersonData* officer) {
    const int number = officer->GetPersonNumber();
    for (int n = 0; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        if (IsOfficerInUse(person) && person->GetParentNumber() == number) {
            return true;
        }
    }
    return false;
}

}  // namespace

// 無法開始這個教學。
const char* const CStartupScene::kTutorialFailedText =
    "\xb5\x4c\xaa\x6b\xb6\x7d\xa9\x6c\xb3\x6f\xad\xd3\xb1\xd0\xbe\xc7\xa1\x43";

// Movies 3 to 17 count, with 3 tested last. The scenario movies, from 18 up, do not: a player who
// has seen only movie 18 gets false.
bool AnyMovieSeen() {
    const IGameOptions& options = platform::Service<IGameOptions>::Get();
    for (int movie = 4; movie <= 17; ++movie) {
        if (options.TestArt(movie)) {
            return true;
        }
    }
    return options.TestArt(3);
}

// The command is posted, not sent, so the running step returns before the frame handles it. The
// frame then asks the document's close question, which the player may answer with no; callers must
// therefore leave a state that can be stepped again.
void PostAppExitCommand() {
    VwPostMessage(VwGetMainWindow(), platform::WM_COMMAND, CMainFrame::kAppExitCommand, 0);
}

// A re-entered scene begins at the menu, without the title and without starting scenario 0 again.
// A fresh one holds kStateStart, which no case in Step names, so its first step only moves on to
// the title state.
CStartupScene::CStartupScene(CProcess* parent, bool reentered)
    : CProcess(parent), state_(reentered ? kStateMenu : kStateStart) {}

// The state is set as well as the next process, so a further step of this scene would do nothing
// but hand over to the parent again.
void CStartupScene::Finish() {
    state_ = kStateFinish;
    SetNextProcess(GetParent(), 0);
}

void CStartupScene::Step() {
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        case kStateTitle:
            StepTitle();
            return;
        case kStateMenu:
            StepMenu();
            return;
        case kStateLoad:
            StepLoad();
            return;
        case kStateTutorial:
            StepTutorial();
            return;
        case kStateGallery:
            StepGallery(false);
            return;
        case kStateMusicHall:
            StepGallery(true);
            return;
        // Only the state changes here; the title work is done by the next step.
        case kStateRestart:
            state_ = kStateTitle;
            return;
        case kStateRegistration:
            StepRegistration();
            return;
        case kStateHub:
            StepHub();
            return;
        case kStateFaceChooser:
            StepFaceChooser();
            return;
        case kStateEditor:
            StepEditor();
            return;
        case kStateScenario:
            StepScenario();
            return;
        case kStateForceMenu:
            StepForceMenu();
            return;
        case kStateNewForce:
            StepNewForce();
            return;
        case kStateLogo:
            // The mode is set before the handover, so it is in place when the parent runs.
            SetGameMode(kGameModeLogo);
            Finish();
            return;
        case kStateEnvironment:
            StepEnvironment();
            return;
        case kStateConfirm:
            StepConfirm();
            return;
        default:
            // 1000, 1001 and any unknown state.
            state_ = kStateTitle;
            return;
    }
}

void CStartupScene::StepTitle() {
    // A player coming back from a tutorial does not see the title again, but the world behind the
    // menus is still started below.
    if (!IsBackToTutorials()) {
        SetNextProcess(
            new CTitleProcess(
                this, [] { return CTitleView::ShowOn(dynamic_cast<CMainFrame*>(GetMainFrame())); }),
            1);
    }
    // The world behind the menus.
    if (!StartScenario(0)) {
        // The failure is only reported, and the menu comes up all the same.
        platform::ReportError("startup", "scenario 0 cannot be started: no world behind the menus");
    }
    state_ = kStateMenu;
}

void CStartupScene::StepMenu() {
    // SwitchView returns at once when this view is already shown, so coming back from one of the
    // dialogs causes no fade.
    SwitchTo<CStartupView>();
    Media().ChangeBgm(kFrontEndMusic, 1);
    if (CKeldDoc* document = GetDoc()) {
        // Nothing the player did is at stake at the menu. With the flag cleared, the document's
        // close question asks only whether to quit and does not speak of lost changes.
        document->SetModifiedFlag(false);
    }
    // Tested after the view and the music are set, because the tutorial step sets up neither
    // itself.
    if (IsBackToTutorials()) {
        state_ = kStateTutorial;
        return;
    }
    // The movies are checked at each showing of the menu, so one seen since the last time counts.
    switch (RunStartMenu(AnyMovieSeen())) {
        case 0:
            state_ = kStateScenario;
            return;
        case 1:
            state_ = kStateLoad;
            return;
        case 2:
            state_ = kStateTutorial;
            return;
        case 3:
            state_ = kStateRegistration;
            return;
        case 4:
            state_ = kStateGallery;
            return;
        case 5:
            state_ = kStateMusicHall;
            return;
        default:
            PostAppExitCommand();
            return;
    }
}

void CStartupScene::StepLoad() {
    const int slot = RunLoadDialog();
    if (slot == kLoadCancelled) {
        state_ = kStateMenu;
        return;
    }
    // The cancel answer has returned above, so only 0 to 39 pass: slot 12 is loaded, while -1 or
    // 41 quits.
    if (slot < 0 || slot >= kLoadCancelled) {
        PostAppExitCommand();
        return;
    }
    if (!LoadSaveOrTellPlayer(slot)) {
        state_ = kStateMenu;
        return;
    }
    // The mode and the music change only once the save is loaded; after a failed load the menu
    // finds both as they were.
    SetGameMode(kGameModeLoadedGame);
    StopMusic();
    Finish();
}

void CStartupScene::StepTutorial() {
    LoadStartPictures2();
    // Cleared before the dialog runs, because StepMenu tests it: if it stayed set, the Back answer
    // would lead to the menu and from there straight back here.
    GetGameState().SetFlagsB(kTutorialOver, false);
    const int tutorial = RunTutorialDlg();
    if (tutorial == kTutorialBack) {
        state_ = kStateMenu;
        return;
    }
    // Back, which is 6, is dealt with above, so 0 to 5 go on as tutorial numbers.
    if (tutorial < 0 || tutorial > kTutorialBack) {
        PostAppExitCommand();
        return;
    }
    // A tutorial whose file is missing or refused leaves the world as it
    // was (the reader says why on the diagnostics channel); the game's box
    // tells the player, and the start menu comes back instead of a play
    // over that world.
    if (!StartTutorial(tutorial)) {
        AppMessageBox(kTutorialFailedText, platform::MB_OK);
        state_ = kStateMenu;
        return;
    }
    // Reached only when the tutorial's world has been started, since a failed start returns above.
    TutorialSetup();
    StopMusic();
    Finish();
}

void CStartupScene::StepGallery(bool musicHall) {
    LoadGalleryPictures();
    const int result = musicHall ? RunBgmDlg() : RunGalleryDlg();
    // The two dialogs have different back answers, 8 for the gallery and 23 for the music hall.
    // Each counts only for its own dialog; an 8 from the music hall would quit.
    if (result == (musicHall ? kMusicHallBack : kGalleryBack)) {
        state_ = kStateMenu;
        return;
    }
    PostAppExitCommand();
}

void CStartupScene::StepRegistration() {
    LoadStartPictures2();
    // A file that cannot be read leaves the officers as they were; it says
    // why itself.
    static_cast<void>(LoadTourokuPersonFile());
    // Each visit to the registration begins with nothing unsaved.
    dirty_ = false;
    editMode_ = kEditNew;
    state_ = kStateHub;
    // The hub runs within this same step. Later rounds enter through kStateHub and do not read the
    // file again, which could overwrite changes not yet saved.
    StepHub();
}

void CStartupScene::StepHub() {
    // Renewed on every round, since the action before may have added, changed or removed officers.
    NumberPersonsBySortOrder();
    switch (RunRegistrationHub()) {
        case kHubCreate:
            CreateOfficer();
            return;
        case kHubChange:
            ChangeOfficer();
            return;
        case kHubDelete:
            DeleteOfficers();
            return;
        case kHubExport:
            ExportOfficer();
            return;
        case kHubImportExported:
            ImportExported();
            return;
        case kHubImportPrevious:
            ImportPrevious();
            return;
        case kHubSaveAndReturn:
            SaveAndReturn();
            return;
        case kHubReturn:
            ReturnFromHub();
            return;
        case kHubShiftBirthYears:
            ShiftBirthYears();
            return;
        default:
            // The hub comes back if the player says no here to losing the changes, or no to the
            // close question afterwards.
            state_ = kStateHub;
            if (MayLeaveHub()) {
                PostAppExitCommand();
            }
            return;
    }
}

bool CStartupScene::MayLeaveHub() {
    // With nothing unsaved the question is skipped and leaving is allowed.
    return !dirty_ || AskYesNo(FormatMessageText(static_cast<std::uint32_t>(kUnsavedQuestion)));
}

void CStartupScene::CreateOfficer() {
    // This only finds a place. Nothing counts as changed until the editor answers 0, so giving up
    // there leaves dirty_ as it was.
    CTourokuPersonData* free = FindFreeTourokuPersonData();
    if (free == nullptr) {
        Narrate(std::string(StartupText(kNoRoomText)));
        return;
    }
    editedPerson_ = free->GetPersonNumber();
    editMode_ = kEditNew;
    state_ = kStateEditor;
}

void CStartupScene::ChangeOfficer() {
    // The preset officers are left out here and in the export list, but the lists for deleting and
    // for shifting birth years include them.
    CPersonData* picked = PickRegistered(kChangePrompt, true);
    if (picked == nullptr) {
        return;
    }
    editedPerson_ = picked->GetPersonNumber();
    editMode_ = kEditChange;
    state_ = kStateEditor;
}

void CStartupScene::DeleteOfficers() {
    CPersonList candidates;
    CollectRegistered(candidates, false);
    CPersonList picked;
    if (PickPersons(picked, candidates, kTourokuPersonCount, kDeletePrompt, nullptr, 0, nullptr) !=
            1 ||
        picked.GetCount() == 0) {
        return;
    }
    bool parent = false;
    // One picked officer who is somebody's parent is enough for the stronger question, even if the
    // child is picked too.
    for (CGameData* record : picked) {
        parent = parent || IsParentOfAnyone(static_cast<CPersonData*>(record));
    }
    const std::string question =
        parent ? FormatMessageText(static_cast<std::uint32_t>(kDeleteParentQuestion))
               : std::string(StartupText(kDeleteQuestionText));
    if (!AskYesNo(question)) {
        return;
    }
    dirty_ = true;
    // The deletion takes three passes: empty every picked place, cut the links to the deleted
    // numbers, then copy the remaining links back to the registered records. Cutting links only
    // after the first pass means that no officer still to be deleted is in use at that point.
    std::vector<int> deleted;
    for (CGameData* record : picked) {
        const int number = static_cast<CPersonData*>(record)->GetPersonNumber();
        // Places count from 0 and person numbers from kFirstRegisteredPerson, so person
        // kFirstRegisteredPerson + 3 has place 3.
        CTourokuPersonData* place = GetTourokuPersonData(number - kFirstRegisteredPerson);
        if (place == nullptr) {
            continue;
        }
        place->Vacate();
        // The hub's lists are built from the person table, so the emptied place must be carried
        // over to its slot there.
        place->ApplyToPersonSlot();
        deleted.push_back(number);
    }
    for (int number : deleted) {
        // The numbers were kept in the first pass because the records themselves are empty by now.
        DetachRegisteredOfficersFrom(number);
    }
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        CTourokuPersonData* place = GetTourokuPersonData(i);
        const CPersonData* person = GetPersonData(kFirstRegisteredPerson + i);
        if (!IsOfficerInUse(place)) {
            continue;
        }
        // Bond group and parent are taken from the person slot, so both copies of an officer agree
        // and the next save writes the links as they now stand.
        place->SetBondGroup(person->GetBondGroup());
        place->SetParentNumber(person->GetParentNumber());
    }
}

void CStartupScene::ExportOfficer() {
    CPersonData* picked = PickRegistered(kExportPrompt, true);
    if (picked == nullptr) {
        return;
    }
    const CTourokuPersonData* place =
        GetTourokuPersonData(picked->GetPersonNumber() - kFirstRegisteredPerson);
    // A refused export has said why (no room) or reported it; only a
    // written file is announced.
    if (place == nullptr || !place->ExportToFile()) {
        platform::ReportError("startup", "the officer was not exported");
        return;
    }
    NarrateMessage(kExported);
}

void CStartupScene::ImportExported() {
    // The result is a count: with no officer brought in, nothing is announced and dirty_ keeps its
    // value.
    if (ImportExportedOfficers() > 0) {
        NarrateMessage(kImported);
        dirty_ = true;
    }
}

void CStartupScene::ImportPrevious() {
    if (!PreviousProductSaveExists()) {
        NarrateMessage(kNoPreviousSave);
        return;
    }
    if (ImportPreviousProductOfficers()) {
        NarrateMessage(kImported);
        dirty_ = true;
    }
}

void CStartupScene::SaveAndReturn() {
    // A failed save (no room, a refused write) has told the player or the
    // diagnostics; the hub stays with the changes still unsaved.
    if (!SaveTourokuPersonFile()) {
        platform::ReportError("startup", "the registered officers were not saved");
        return;
    }
    // Cleared only after the file is written, so that a failed save still leads to the question
    // about unsaved changes.
    dirty_ = false;
    state_ = kStateMenu;
}

void CStartupScene::ReturnFromHub() {
    // Leaving this way writes nothing. The next visit to the registration reads the file again.
    if (MayLeaveHub()) {
        state_ = kStateMenu;
    }
}

void CStartupScene::ShiftBirthYears() {
    // Both bounds start at the opposite end of the allowed years, so the first officer in use sets
    // them both.
    int lowest = kLastOfficerBirthYear;
    int highest = kFirstOfficerBirthYear;
    int inUse = 0;
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        if (!IsOfficerInUse(person)) {
            continue;
        }
        ++inUse;
        lowest = std::min(lowest, person->GetBirthYear());
        highest = std::max(highest, person->GetBirthYear());
    }
    // With nobody in use the bounds mean nothing, and when the years already fill the allowed span
    // there is no room to move. If only one end is reached, a shift the other way is still
    // possible.
    if (inUse == 0 || (lowest == kFirstOfficerBirthYear && highest == kLastOfficerBirthYear)) {
        return;
    }
    NarrateMessage(kShiftNotice, kShiftSound);
    CPersonData* picked = PickRegistered(kShiftPrompt, false);
    if (picked == nullptr) {
        return;
    }
    const int old = picked->GetBirthYear();
    // The limits keep every officer within the allowed years, not just the picked one. If those
    // were 100 to 200, with the lowest year 120, the highest 190 and the picked officer's 150, the
    // entry would run from 130 to 160, a shift of -20 to +10.
    CCalcDlg entry(old - lowest + kFirstOfficerBirthYear, old + kLastOfficerBirthYear - highest,
                   old, kBirthYearLook, false, kBirthYearCaption);
    if (entry.DoModal() != 1) {
        return;
    }
    // The entry is the picked officer's new year, but what counts is its distance from the old
    // one: 155 in place of 150 moves everyone by 5.
    const int shift = entry.GetValue() - old;
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        CPersonData* person = GetPersonData(kFirstRegisteredPerson + i);
        CTourokuPersonData* place = GetTourokuPersonData(i);
        // The person slot and the registered record move together or not at all, so the shift
        // cannot set them apart.
        if (!IsOfficerInUse(person) || !IsOfficerInUse(place)) {
            continue;
        }
        person->SetBirthYear(person->GetBirthYear() + shift);
        place->SetBirthYear(place->GetBirthYear() + shift);
    }
    dirty_ = true;
    Media().PlaySoundOnChannel(0, kShiftSound, 0);
}

void CStartupScene::StepFaceChooser() {
    const int face = RunFaceChooser(IsEditedOfficerMale());
    // The stop answer, 100, passes this test and is told apart below.
    if (face < 0 || face > kFaceStopped) {
        PostAppExitCommand();
        return;
    }
    // The chooser counts from 0, so its answer 7 sets face kFirstRegistrationFace + 7. After a
    // stop the officer keeps the face it had.
    if (face != kFaceStopped) {
        SetEditedOfficerFace(kFirstRegistrationFace + face);
    }
    // Set after a choice and after a stop alike: the editor resumes in this mode and not in the
    // one the hub chose.
    editMode_ = kEditAfterFace;
    state_ = kStateEditor;
}

void CStartupScene::StepEditor() {
    switch (RunNewOfficerEditor(editedPerson_, editMode_)) {
        case 0:
            // Only the answer 0 marks a change. The answer 1 goes back without clearing dirty_, so
            // earlier unsaved changes still count.
            dirty_ = true;
            state_ = kStateHub;
            return;
        case 1:
            state_ = kStateHub;
            return;
        case 2:
            editMode_ = kEditAfterFace;
            state_ = kStateFaceChooser;
            return;
        default:
            PostAppExitCommand();
            return;
    }
}

void CStartupScene::StepScenario() {
    LoadStartPictures2();
    const int scenario = RunScenarioChooser();
    if (scenario == kScenarioBack) {
        state_ = kStateMenu;
        return;
    }
    // Scenarios 0 to 29 go on; 30 went back above, and anything else quits.
    if (scenario < 0 || scenario > kScenarioBack) {
        PostAppExitCommand();
        return;
    }
    // A scenario that cannot be started leaves the world as it was; the
    // chooser comes back instead of the forces of a world half loaded.
    if (!StartScenario(scenario)) {
        platform::ReportError("startup",
                              "scenario " + std::to_string(scenario) + " cannot be started");
        // The state is still the scenario choice, so the next step runs the chooser again.
        return;
    }
    state_ = kStateForceMenu;
}

void CStartupScene::StepForceMenu() {
    // Only 1, 5 and 6 lead to another screen; any other answer is taken as quitting.
    switch (RunForceMenu()) {
        case 1:
            state_ = kStateNewForce;
            return;
        case 5:
            state_ = kStateEnvironment;
            return;
        case 6:
            state_ = kStateScenario;
            return;
        default:
            PostAppExitCommand();
            return;
    }
}

void CStartupScene::StepNewForce() {
    const int result = RunNewForceDlg();
    // Both answers return to the force menu, and this step treats them alike.
    if (result == 24 || result == 25) {
        state_ = kStateForceMenu;
        return;
    }
    PostAppExitCommand();
}

void CStartupScene::StepEnvironment() {
    switch (RunStartupEnvDlg()) {
        case 0:
            state_ = kStateConfirm;
            return;
        case 1:
            state_ = kStateForceMenu;
            return;
        default:
            PostAppExitCommand();
            return;
    }
}

void CStartupScene::StepConfirm() {
    switch (RunStartupAllOKDlg()) {
        case 1:
            state_ = kStateEnvironment;
            return;
        case 0: {
            StartGameAfterSetup();
            // The movie plays over the window, so the dark movie view takes the place of the
            // menu's view first.
            SwitchTo<CMovieView>();
            StopMusic();
            // Scenario 0 has movie 18 and scenario 3 has movie 21. A number outside the movies
            // plays nothing, and the game starts all the same.
            const int movie = GetScenarioInfo().scenarioNumber + kFirstScenarioMovie;
            if (movie >= 0 && movie < kMovieCount) {
                PlayMovieAndMarkSeen(movie, false);
            }
            Finish();
            return;
        }
        default:
            PostAppExitCommand();
            return;
    }
}

void CStartupScene::LoadStartPictures2() {
    if (start2Loaded_) {
        return;
    }
    // Set before the load and whatever its result, so a missing archive is tried and warned of
    // once in this scene and not at every visit to a set-up screen.
    start2Loaded_ = true;
    if (!LoadPackArchive("G_Start2.qv", 51, 3653)) {
        platform::ReportWarning("startup", "G_Start2.qv: the set-up pictures stay empty");
    }
}

void CStartupScene::LoadGalleryPictures() {
    if (galleryLoaded_) {
        return;
    }
    // The gallery and the music hall share this archive, so whichever opens first loads it for
    // both. As above, a failed load is not tried again.
    galleryLoaded_ = true;
    if (!LoadPackArchive("G_BGGAL.qv", 136, 3865)) {
        platform::ReportWarning("startup", "G_BGGAL.qv: the gallery pictures stay empty");
    }
}
