// The steps of the epilogue: the choices, the two epilogues, the closings of
// the heir and the final texts.
#include <vector>

#include "game/events/ending_screen_service.h"
#include "game/events/pre_ending_dlg.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_messages.h"
#include "platform/clock.h"

namespace {

// Whoever enters this state must first set fade_, fadePicture_ and nextState_, as step 4 and
// BeginProsperity do. RunStep itself does nothing in it.
constexpr int kFadeState = 5;
constexpr int kOfficerCaption = 7937;
constexpr int kShortPauseMs = 2500;
constexpr int kLongPauseMs = 5000;
constexpr int kCurtain = 3048;
// The height above the screen at which the curtain is placed, and so also the number of one-pixel
// moves in SlideCurtain.
constexpr int kCurtainDrop = 384;
// The curtain's slide: one pixel per update, an update every few
// milliseconds of the clock.
constexpr uint32_t kSlideMsPerPixel = 5;
constexpr int kClosingMusicFade = 60;
constexpr int kConquestSound = 9;

// The person parameters shown as the columns of each post's list.
const std::vector<int> kPostColumns[] = {
    {27, 30, 106, 110, 162, 28, 29, 83, 11},
    {27, 106, 110, 162, 28, 29, 30, 83, 11},
    {27, 28, 106, 110, 162, 29, 30, 83, 11},
    {30, 27, 28, 29, 162, 83, 81, 11},
};
constexpr int kOfficerSortParam = 27;
constexpr int kHeirSortParam = 30;

// Where the pictures of a conquest success stand: the scene of section k
// and its caption beneath.
struct Place {
    int x;
    int y;
};
// Entry k - 1 belongs to section k. The four columns are 256 pixels apart, so a later scene never
// moves the earlier ones.
constexpr Place kConquestScenes[] = {{0, 88}, {256, 88}, {512, 88}, {768, 88}};
constexpr Place kConquestCaptions[] = {{0, 560}, {256, 560}, {512, 560}, {768, 560}};

// The player's yes. Without a message API nobody can answer, and a choice
// that waits for a yes would come again for ever: it counts as confirmed.
bool Confirmed(const WorldMessage& question) {
    return !platform::Service<IWorldMessages>::IsInstalled() ||
           WorldMessages().AskYesNo(question, kMessagePosition);
}

}  // namespace

// Carries out the one step named by state_ and returns. A step moves on by setting state_ itself
// or by giving Page the step that is to follow; one that leaves state_ alone is run again.
// Conquest takes steps 4 and 8 to 19, prosperity 20 to 33; both then meet in the heir's closings
// from 36 and the final texts from 42.
void CPreEndingDlg::RunStep() {
    CForceData* w = winningForce_;
    CPersonData* chancellor = posts_[kChancellor];
    CPersonData* marshal = posts_[kMarshal];
    CPersonData* protector = posts_[kProtector];
    switch (state_) {
        case 0:
            state_ = 1;
            return;
        case 1:
            AnnounceAppointments();
            return;
        case 2:
            ChooseOfficers();
            return;
        case 3:
            ChooseEpilogue();
            return;
        case 4:
            screen_.ClearPictures();
            layersShown_ = false;
            fade_ = 0;
            fadePicture_ = 3000;
            // The same picture is placed and named in fadePicture_, and step 8 follows the fade.
            screen_.PlacePicture(3000, 0, 0, false);
            state_ = kFadeState;
            nextState_ = 8;
            return;
        case 8:
            BeginConquest();
            return;
        case 9:
            RunSection(1);
            return;
        case 10:
            // success_ is still the verdict of the section run in step 9. The steps after sections
            // 2, 3, 5, 6 and 7 rely on theirs in the same way, so no other section may run in
            // between.
            if (!success_) {
                // The character arguments are step numbers in disguise: '*' is 42, '+' 43, ',' 44,
                // '-' 45, '.' 46, '/' 47, '0' 48 and '1' 49. This call therefore asks for final
                // text 47 with a worthy heir and 49 without one.
                CloseAfterFailure('/', '1');
                return;
            }
            ShowConquestSet(1);
            Page({7498, {ruler_, marshal, protector}, {year_ + 6}}, 11);
            return;
        case 11:
            state_ = 12;
            return;
        case 12:
            RunSection(2);
            return;
        case 13:
            if (!success_) {
                CloseAfterFailure('.', '0');
                return;
            }
            ShowConquestSet(2);
            Page({7502, {w, chancellor}, {year_ + 6}}, 14);
            return;
        case 14:
            state_ = 15;
            return;
        case 15:
            RunSection(3);
            return;
        case 16:
            if (!success_) {
                CloseAfterFailure('+', '0');
                return;
            }
            ShowConquestSet(3);
            Page({7506, {w, ruler_}, {year_ + 10}}, 17);
            return;
        case 17:
            state_ = 18;
            return;
        case 18:
            RunSection(4);
            return;
        case 19:
            // The last section of the conquest closes with the heir whether it succeeded or not.
            // Section4 has already put the matching text into finalStep_, so only the pictures
            // depend on success_ here.
            if (success_) {
                ShowConquestSet(4);
            }
            CloseWithHeir(finalStep_);
            return;
        case 20:
            BeginProsperity();
            return;
        case 21:
            ShowFrames();
            Page({7510, {w, ruler_}}, 22);
            return;
        case 22:
            RunSection(5);
            return;
        case 24:
            if (!success_) {
                CloseAfterFailure('.', '1');
                return;
            }
            ShowProsperityPicture(1);
            // Comes on top of the pause inside ShowProsperityPicture, so the first picture of this
            // epilogue stands for 2500 ms more before the text.
            Pause(kShortPauseMs);
            Page({7515, {w, ruler_}}, 25);
            return;
        case 25:
            RunSection(6);
            return;
        case 27:
            if (!success_) {
                CloseAfterFailure('.', '0');
                return;
            }
            ShowProsperityPicture(2);
            Page({7519, {w}, {year_ + 5}}, 28);
            return;
        case 28:
            RunSection(7);
            return;
        case 30:
            if (!success_) {
                CloseAfterFailure('/', '1');
                return;
            }
            ShowProsperityPicture(3);
            Page({7523, {w, chancellor}}, 32);
            return;
        case 32:
            RunSection(8);
            return;
        case 33:
            if (success_) {
                ShowProsperityPicture(4);
            }
            // As in step 19, both outcomes lead to the closings, with final text 44 after a
            // success and 45 after a failure.
            CloseWithHeir(success_ ? ',' : '-');
            return;
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 41:
            HeirClosing(state_);
            return;
        default:
            // Other states, such as the fade, fall through here and change nothing.
            if (state_ >= 42 && state_ <= kLastFinalText) {
                ShowFinalText(state_);
            }
            return;
    }
}

// Fills posts_ one post at a time from a shrinking list, so nobody can hold two posts. state_
// becomes 3 only at the very end; each earlier return leaves it at 2, and the whole choice begins
// again with a freshly collected list.
void CPreEndingDlg::ChooseOfficers() {
    WorldMessages().ShowNarration({7479}, kMessagePosition, kDefaultStyle);
    CKeldDataList list;
    winningForce_->CollectServingPersons(list);
    // The ruler cannot take a post himself.
    list.Remove(ruler_);
    list.SortByParam(kOfficerSortParam, kSortDescending);
    int post = kChancellor;
    while (post < kPostCount) {
        if (post > kChancellor) {
            WorldMessages().ShowNarration({7479 + static_cast<uint32_t>(post)}, kMessagePosition,
                                          kDefaultStyle);
        }
        // The heir is chosen from the list sorted by his own parameter; the
        // other posts see the list as it stands, a cancelled post's officer
        // back at its head.
        CKeldDataList shown = list;
        if (post == kHeir) {
            // Only the copy is sorted anew, so the list keeps its order if the player steps back
            // from the heir to an earlier post.
            shown.SortByParam(kHeirSortParam, kSortDescending);
        }
        CPersonData* chosen = nullptr;
        if (!screen_.PickOfficer(chosen, shown, kOfficerCaption, kPostColumns[post]) ||
            chosen == nullptr) {
            if (post == kChancellor) {
                // The first post cancelled: the choice starts again.
                return;
            }
            // A cancel undoes the previous pick. The index must go down first, so that
            // posts_[post] is the officer chosen before: cancelling the post after the chancellor
            // puts the chancellor back on the list and asks for him again.
            --post;
            list.AddHead(posts_[post]);
            posts_[post] = nullptr;
            continue;
        }
        posts_[post] = chosen;
        list.Remove(chosen);
        ++post;
    }
    CPersonData* const* p = posts_;
    // A no leaves the old picks in posts_, but the next run overwrites them one by one from the
    // chancellor on.
    if (!Confirmed({7483, {p[kChancellor], p[kMarshal], p[kProtector], p[kHeir]}})) {
        return;
    }
    CForceData* w = winningForce_;
    const auto speak = [](CPersonData* speaker, const WorldMessage& text) {
        WorldMessages().ShowPersonMessage(text, speaker, kMessagePosition, 0, 1);
    };
    speak(ruler_, {7484, {w, ruler_, p[kChancellor], p[kMarshal], p[kProtector]}});
    speak(p[kChancellor], {7485, {p[kChancellor], ruler_, w}});
    speak(p[kMarshal], {7486, {p[kMarshal], ruler_}});
    speak(p[kProtector], {7487, {p[kProtector], ruler_, w}});
    speak(ruler_, {7488, {ruler_, p[kHeir], w}});
    speak(p[kHeir], {7489, {p[kHeir], ruler_, w}});
    state_ = 3;
}

void CPreEndingDlg::ChooseEpilogue() {
    const std::vector<std::string> items = {FixedTextOf(FixedTextId::kEpilogueConquest),
                                            FixedTextOf(FixedTextId::kEpilogueProsperity)};
    // Not confirmed, the choice comes again at the next frame.
    const int row = WorldMessages().RunSelectDlg(items, {7490, {winningForce_}}, 0);
    // Row 0 is the conquest, and any other result counts as prosperity. The same test of row picks
    // the question here and the step below, so the two must change together.
    if (!Confirmed({row == 0 ? 7491u : 7539u})) {
        return;
    }
    WorldMessages().ShowNarration({7492, {winningForce_}}, kMessagePosition, kDefaultStyle);
    state_ = row == 0 ? 4 : 20;
}

void CPreEndingDlg::BeginConquest() {
    PlaceLayers({{{3004, 512, 1024, -816, 96, 512 + 1024},
                  {3005, 744, 1024, -264, 144, 744 + 1024},
                  {3006, 80, 1024, -816, 472, 80 + 1024}}});
    screen_.PlacePicture(3001, 0, 88, false);
    screen_.PlacePicture(3002, 920, 88, false);
    ShowFrames();
    Page({7493, {ruler_, winningForce_}, {year_ + 2}}, 9, kConquestSound);
}

// Unlike BeginConquest, this places the scenery before the fade and leaves the frames and the
// first text to step 21.
void CPreEndingDlg::BeginProsperity() {
    screen_.ClearLayers();
    PlaceLayers({{{3007, 0, 0, -1024, 240, 1536},
                  {3008, 0, 0, -1024, 384, 1768},
                  {3009, 0, 0, -1024, 0, 1104}}});
    screen_.PlacePicture(3003, 0, 0, false);
    fade_ = 0;
    fadePicture_ = 3003;
    state_ = kFadeState;
    nextState_ = 21;
}

void CPreEndingDlg::ShowFrames() {
    screen_.PlacePicture(3045, 0, 0, false);
    screen_.PlacePicture(3046, 0, 648, false);
}

// Redraws the whole row rather than adding one picture, because the clearing comes first. For n =
// 3 it places scenes 3012, 3011 and 3010 at x = 512, 256 and 0, with captions 3039, 3038 and 3037
// beneath. n must be 1 to 4, the length of the two tables.
void CPreEndingDlg::ShowConquestSet(int n) {
    screen_.ClearOutcomePictures();
    for (int k = n; k >= 1; --k) {
        const Place scene = kConquestScenes[k - 1];
        const Place caption = kConquestCaptions[k - 1];
        screen_.PlacePicture(3009 + k, scene.x, scene.y, false);
        screen_.PlacePicture(3036 + k, caption.x, caption.y, false);
    }
}

void CPreEndingDlg::ShowProsperityPicture(int n) {
    screen_.ClearOutcomePictures();
    screen_.PlacePicture(3017 + n, 256, 192, false);
    // The long pause lets the picture stand alone before the second one is placed around the same
    // spot. The flag keeps this to the first picture; later ones get both at once.
    if (!shownFirstSingle_) {
        shownFirstSingle_ = true;
        Pause(kLongPauseMs);
    }
    screen_.PlacePicture(3040 + n, 240, 176, false);
}

// Fewer than five serving persons skip the closings: the last final text
// follows at once.
void CPreEndingDlg::CloseAfterFailure(int first, int second) {
    // The same limit of five by which Section1 and Section5 call the realm weak.
    if (servingCount_ < 5) {
        state_ = kLastFinalText;
        return;
    }
    // The heir is judged here for the final text and again in CloseWithHeir for the closing. After
    // a failed section 2, for example, a worthy heir gives step 36 and text 46, any other step 39
    // and text 48.
    CloseWithHeir(IsHeirWorthy() ? first : second);
}

// The variant has to wait in finalStep_ because the closing takes three steps first; SlideCurtain
// then makes it the state. A worthy heir goes through 36, 37 and 38, any other through 39, 40 and
// 41.
void CPreEndingDlg::CloseWithHeir(int variant) {
    finalStep_ = variant;
    state_ = IsHeirWorthy() ? 36 : 39;
}

void CPreEndingDlg::HeirClosing(int step) {
    CForceData* w = winningForce_;
    CPersonData* heir = posts_[kHeir];
    CPersonData* chancellor = posts_[kChancellor];
    switch (step) {
        case 36:
        case 39:
            ClearText();
            screen_.ClearOutcomePictures();
            screen_.ClearPictures();
            layersShown_ = false;
            screen_.PlacePicture(3035, 0, 0, false);
            // Both closings share this opening and part here: step + 1 is 37 or 40.
            Page({7527, {ruler_}, {year_ + 15}}, step + 1);
            return;
        case 37:
            // Placed just above the screen, so that step 38 can slide it down into view.
            screen_.PlacePicture(kCurtain, 0, -kCurtainDrop, false);
            ShowFrames();
            Page({7528, {w, ruler_, heir, chancellor}}, 38);
            return;
        case 40: {
            screen_.PlacePicture(3049, 0, 0, false);
            // weak_ comes from the last section that ran, since only RunSection and Outcome set it
            // in these steps. Text 7529 needs both a realm found weak and a valid chancellor with
            // politics below 80; a weak realm with a chancellor of 80 gets 7530.
            const bool weakChancellor =
                IsValidData(chancellor) && chancellor->GetAbility(3) < 80 && weak_;
            if (weakChancellor) {
                Page({7529, {w, ruler_, chancellor}}, 41);
            } else {
                Page({7530, {ruler_, heir, chancellor}}, 41);
            }
            return;
        }
        case 38:
            SlideCurtain(kShortPauseMs);
            return;
        case 41:
            SlideCurtain(kLongPauseMs);
            return;
        default:
            return;
    }
}

// Runs the whole slide before it returns: 384 moves from y = -383 to 0 with 5 ms after each, about
// 1.9 seconds, and then the given pause. finalStep_ must already hold the final text's step,
// because it becomes the state at the end.
void CPreEndingDlg::SlideCurtain(uint32_t pauseMs) {
    ClearText();
    for (int y = -kCurtainDrop + 1; y <= 0; ++y) {
        screen_.BeginUpdate();
        screen_.MovePicture(kCurtain, 0, y);
        screen_.EndUpdate();
        Pause(kSlideMsPerPixel);
    }
    Pause(pauseMs);
    screen_.StopMusic(kClosingMusicFade);
    state_ = finalStep_;
}

// Picks the text for the step, narrates it and ends the sequence. A step outside the cases returns
// early and leaves state_ as it was.
void CPreEndingDlg::ShowFinalText(int step) {
    CForceData* w = winningForce_;
    CPersonData* heir = posts_[kHeir];
    CPersonData* chancellor = posts_[kChancellor];
    // Each step's text beside the records it is given: those of steps 46
    // and 48 speak of the heir and the chancellor the player chose.
    WorldMessage text;
    switch (step) {
        case 42:
            text = {7531, {w, ruler_}};
            break;
        case 43:
            text = {7532, {w, ruler_}};
            break;
        case 44:
            text = {7533, {w, ruler_}};
            break;
        case 45:
            text = {7534, {w, ruler_}};
            break;
        case 46:
            text = {7535, {w, ruler_, heir, chancellor}};
            break;
        case 47:
            text = {7536, {w, ruler_}};
            break;
        case 48:
            text = {7537, {w, ruler_, heir, chancellor}};
            break;
        case kLastFinalText:
            // This step can follow a failed section directly, without SlideCurtain, which clears
            // the text on the other ways here.
            ClearText();
            text = {7538, {w, ruler_}, {year_ + 18}};
            break;
        default:
            return;
    }
    WorldMessages().ShowNarration(text, kMessagePosition, kDefaultStyle);
    state_ = kEndState;
}
