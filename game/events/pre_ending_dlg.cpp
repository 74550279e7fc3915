#include "game/events/pre_ending_dlg.h"

#include "game/events/ending_screen_service.h"
#include "game/events/event_support.h"
#include "game/world/files/game_options.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "platform/clock.h"

namespace {

// Lets the sequence run to its end without a display. A click is reported at each test, so no page
// waits for its reading time, and PickOfficer takes the head of the list, or fails on an empty
// one.
class NullEndingScreen : public IEndingScreen {
public:
    void PlacePicture(int, int, int, bool) override {}
    void PlaceEventStill(int, int, int) override {}
    void MovePicture(int, int, int) override {}
    void SetBlend(int, int) override {}
    void ClearOutcomePictures() override {}
    void ClearPictures() override {}
    void PlaceLayer(int, int, int, int, int) override {}
    void MoveLayer(int, int, int) override {}
    void ClearLayers() override {}
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void SetTextLines(const std::array<std::string, 3>&) override {}
    void PlaySound(int) override {}
    void StopMusic(int) override {}
    void PlayMusic(int) override {}
    std::string FormatText(const WorldMessage&) override { return {}; }
    bool PickOfficer(CPersonData*& result, const CKeldDataList& list, int,
                     const std::vector<int>&) override {
        result = list.GetCount() > 0 ? static_cast<CPersonData*>(list.GetHead()) : nullptr;
        return result != nullptr;
    }
    bool TakeClick() override { return true; }
    bool IsProgramQuitting() override { return false; }
};

constexpr int kGalleryCityFirst = 45;
constexpr int kGalleryCityCount = 5;
constexpr int kOpeningFade = 30;
constexpr int kOpeningStill = 18;
constexpr int kOpeningMusic = 26;
constexpr int kReignMusic = 21;
constexpr int kBackground = 3047;
constexpr int kPausedSpeed = 2;
// Reading time counts bytes, not characters, so a character stored in two bytes adds 200 ms.
constexpr uint32_t kMsPerByte = 100;
constexpr int kFadeStep = 4;
constexpr int kFadeMax = 254;
constexpr int kOutcomeFrame = 3050;
// Once the layers scroll, each second copy follows its layer at this
// distance, whatever its place when it was laid.
constexpr int kSecondCopyOffset = 1024;
constexpr int kForceSlots = 50;

}  // namespace

template <>
IEndingScreen& platform::Service<IEndingScreen>::Null() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static NullEndingScreen screen;
    return screen;
}

CPreEndingDlg::CPreEndingDlg() : screen_(platform::Service<IEndingScreen>::Get()) {}

void CPreEndingDlg::DoModal() {
    OnInitDialog();
    while (OnFrame()) {
        platform::Sleep(kFramePeriodMs);
    }
}

void CPreEndingDlg::OnInitDialog() {
    // The first player realm among the top forces is taken.
    for (CForceData* force : TopForces()) {
        if (force->IsPlayerForce() != 0) {
            winningForce_ = force;
            break;
        }
    }
    // Without a player's realm there is no reign to tell of.
    if (winningForce_ == nullptr) {
        // The next OnFrame sees the end state and returns false, so DoModal leaves without running
        // a step.
        state_ = kEndState;
        return;
    }
    ruler_ = winningForce_->GetRuler();
    state_ = 0;
    finalStep_ = kLastFinalText;
    year_ = GetGameState().GetYear();
    for (int i = 0; i < kGalleryCityCount; ++i) {
        const CCityData* city = GetCityData(kGalleryCityFirst + i);
        // Marks 0 to 4 stand for cities 45 to 49. They are only ever set here, so a mark from an
        // earlier game is kept when the city is not held this time.
        if (IsValidData(city) && city->IsOfForceRuler(winningForce_)) {
            SetConfigFlag(i, true);
        }
    }
    screen_.StopMusic(kOpeningFade);
    WorldMessages().ShowStillNarrationEventStill(kOpeningStill, {7473, {winningForce_}, {year_}},
                                                 kMessagePosition, kOpeningMusic);
    screen_.PlacePicture(kBackground, 0, 0, false);
    screen_.PlayMusic(kReignMusic);
    if (winningForce_->HasKokugou9()) {
        // Done before ChooseKokugou, so the choice below starts from a realm without a state
        // title.
        winningForce_->SetKokugouIndex(-1);
    }
    if (winningForce_->ChooseKokugou(nullptr) == 1) {
        WorldMessages().ShowNarration({7476, {ruler_, winningForce_}}, kMessagePosition,
                                      kDefaultStyle);
    }
    servingCount_ = winningForce_->CountServingPersons();
}

bool CPreEndingDlg::OnFrame() {
    // Once the program quits, every dialog of a choice ends unanswered and
    // the choice would be asked for ever: the epilogue ends instead, and the
    // run loop sees the quit.
    if (state_ != kEndState && screen_.IsProgramQuitting()) {
        state_ = kEndState;
    }
    if (state_ == kEndState) {
        return false;
    }
    // The step may change the state, and the tests below read it afresh. A page started by the
    // step can thus be tested in the same frame, and a page that leads to state 5 begins its fade
    // at once.
    RunStep();
    if (state_ == kWaitState) {
        TestPage();
    }
    if (state_ == 5) {
        StepFade();
    }
    if (layersShown_) {
        ScrollLayers();
    }
    return state_ != kEndState;
}

void CPreEndingDlg::AnnounceAppointments() {
    // With 4 serving persons the sequence skips to the epilogue choice; with 5 it goes to the
    // choice of officers.
    int next = 3;
    WorldMessage text{7477, {ruler_}};
    if (servingCount_ >= 5) {
        text = {7478, {ruler_, winningForce_}};
        next = 2;
    }
    currentText_ = screen_.FormatText(text);
    WorldMessages().ShowPersonMessage(text, ruler_, kMessagePosition, 0, 1);
    WaitForNextState();
    nextState_ = next;
    pageEnd_ = platform::timeGetTime() + kMsPerByte * static_cast<uint32_t>(currentText_.size());
}

void CPreEndingDlg::WaitForNextState() {
    // Without this, TestPage could go on paging through currentText_ instead of moving to
    // nextState_.
    textContinues_ = false;
    state_ = kWaitState;
}

void CPreEndingDlg::ShowOutcomePicture(int picture) {
    screen_.BeginUpdate();
    screen_.PlacePicture(kOutcomeFrame, 240, 176, true);
    // Placed 16 further right and down than the frame, which leaves the border visible.
    screen_.PlacePicture(picture, 256, 192, true);
    screen_.EndUpdate();
}

int CPreEndingDlg::CountHiddenForces() {
    int count = 0;
    for (int i = 0; i < kForceSlots; ++i) {
        const CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsInfoHidden() != 0) {
            ++count;
        }
    }
    return count;
}

// --- Pages -----------------------------------------------------------------------------

void CPreEndingDlg::Page(const WorldMessage& text, int next, int sound) {
    currentText_ = screen_.FormatText(text);
    // Must be reset before ShowNextPage, which skips that many lines of the new text.
    shownLines_ = 0;
    nextState_ = next;
    state_ = kWaitState;
    ShowNextPage(sound);
}

void CPreEndingDlg::ShowNextPage(int sound) {
    std::array<std::string, 3> lines;
    size_t at = 0;
    size_t line = 0;
    uint32_t bytes = 0;
    // Skip the lines already shown.
    for (size_t n = 0; n < shownLines_ && at <= currentText_.size(); ++n) {
        const size_t end = currentText_.find('\n', at);
        // Size + 1 marks a text that is used up. A position equal to the size still counts as one
        // empty line, which is what an empty text or a final line break yields.
        at = end == std::string::npos ? currentText_.size() + 1 : end + 1;
    }
    while (line < lines.size() && at <= currentText_.size()) {
        const size_t end = currentText_.find('\n', at);
        const size_t stop = end == std::string::npos ? currentText_.size() : end;
        lines[line] = currentText_.substr(at, stop - at);
        bytes += static_cast<uint32_t>(lines[line].size());
        ++line;
        at = stop + 1;
    }
    shownLines_ += line;
    // With four lines, the first page shows three and leaves the start of the fourth within the
    // text, so this is true; the second page shows the last line and makes it false.
    textContinues_ = at <= currentText_.size();
    screen_.SetTextLines(lines);
    // kMessagePosition serves here as the value for no sound, and follow-up pages pass it.
    if (sound != kMessagePosition) {
        screen_.PlaySound(sound);
    }
    pageEnd_ = platform::timeGetTime() + kMsPerByte * bytes;
}

void CPreEndingDlg::TestPage() {
    const bool clicked = screen_.TakeClick();
    const bool paused =
        platform::Service<IGameOptions>::Get().Get(GameOption::kMessageSpeed) == kPausedSpeed;
    // The signed difference stays right when the 32-bit clock wraps round. With an end at 16 and
    // the clock still 32 ms before it, just below the wrap, the result is -32 and the page stays.
    const bool timeUp = static_cast<int32_t>(platform::timeGetTime() - pageEnd_) >= 0;
    // At the paused speed the reading time is ignored and only a click turns the page.
    if (!clicked && (paused || !timeUp)) {
        return;
    }
    if (textContinues_) {
        ShowNextPage(kMessagePosition);
    } else {
        state_ = nextState_;
    }
}

// The picture ends the fade fully shown; the fade value is then ready for
// the next fade.
void CPreEndingDlg::StepFade() {
    fade_ += kFadeStep;
    // Starting from 0, the fade shows 4, 8 and so on up to 252. The next step gives 256, which is
    // above the limit, so 254 is shown instead and the state moves on.
    if (fade_ > kFadeMax) {
        screen_.SetBlend(fadePicture_, kFadeMax * 256 + 2);
        fade_ = 0;
        state_ = nextState_;
        return;
    }
    screen_.SetBlend(fadePicture_, fade_ * 256 + 2);
}

void CPreEndingDlg::ScrollLayers() {
    screen_.BeginUpdate();
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        layer.x -= 1;
        // The layer jumps to its wrap position as soon as it reaches the minimum, before it is
        // drawn, so the minimum itself is never shown.
        if (layer.x <= layer.minimum) {
            layer.x = layer.wrap;
        }
        screen_.MoveLayer(static_cast<int>(i), layer.x, layer.x + kSecondCopyOffset);
    }
    screen_.EndUpdate();
}

void CPreEndingDlg::PlaceLayers(const std::array<Layer, 3>& layers) {
    layers_ = layers;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& layer = layers_[i];
        screen_.PlaceLayer(static_cast<int>(i), layer.picture, layer.x, layer.y, layer.secondX);
    }
    // Set last, because from then on OnFrame moves the layers, which must have been placed first.
    layersShown_ = true;
}

void CPreEndingDlg::ClearText() {
    // The empty braces make three empty strings, so all three lines are wiped.
    screen_.SetTextLines({});
}

void CPreEndingDlg::Pause(uint32_t ms) {
    // Blocks the whole loop: no click, fade or quit is looked at until the time has passed.
    platform::Sleep(ms);
}
