/*
 * Plays a diplomacy scene as a full-screen dialog. The constructors collect the lines, the
 * speakers and the cast; CreateItems then paints title and hall into one bitmap, adds flames and
 * figures, and queues the first step. From there OnFrame drives the scene: Enter starts a step,
 * the frame waits until its line is said or its figures are idle, and NextStep picks the
 * successor. Steps are numbered across the scene kinds, and BeatOf turns a number into what
 * happens. The answer, the terms flag and the consent are kept between steps, since later lines
 * and branches depend on them.
 */
#include "scenes/diplomacy/gaikou_dlg.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/pixel_buffer.h"
#include "framework/sprite.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "platform/diagnostics.h"
#include "platform/window/system_window.h"
#include "ui/dialogs/message_api.h"
#include "ui/pictures/picture_archives.h"
#include "ui/text/keld_text.h"

namespace {

LayoutRecord g_gaikouLayout = FullScreenLayoutRecord(CGaikouDlg::kLayoutId, "CGaikouDlg");

constexpr int kBandLeftEntry = 48;
constexpr int kBandMiddleEntry = 49;
constexpr int kBandRightEntry = 50;
constexpr int kBandCentre = CKeldDlg::kScreenWidth / 2;
// Title text is measured in bytes, twelve pixels each, so a line of 16 bytes is taken as 192
// pixels wide.
constexpr int kBytePixels = 12;
constexpr int kTitleFont = 0;
constexpr int kTitleColor = 7;
constexpr int kTitleHeight = 24;
// These heights are the middles of the lines, not their tops: a single line covers y 36 to 60, two
// lines cover 20 to 44 and 52 to 76.
constexpr int kOneLineY = 48;
constexpr int kTwoLinesY[2] = {32, 64};
constexpr std::uint32_t kShadeColor = 0x80221910u;
constexpr int kShadeLevel = 217;

// An entry of the picture archive and the screen position of its top left corner.
struct Piece {
    int entry;
    int x;
    int y;
};
constexpr Piece kHall{44, 172, 288};
constexpr Piece kRulersHall{43, 172, 288};
constexpr Piece kHallPieces[] = {{23, 439, 310}};
constexpr Piece kRulersHallPieces[] = {{19, 427, 230}, {21, 535, 122}, {22, 695, 130}};

// Where a figure stands and where its reflection is drawn; the reflection is a screen position of
// its own, not an offset from the figure.
struct Place {
    int x;
    int y;
    int layer;
    int reflectionX;
    int reflectionY;
};
// Indexed by role, so the rows must keep the order of the role constants. The layers rise with x,
// from 4 for guard 1 at the left to 13 for guard 2 at the right.
constexpr Place kPlaces[kGaikouRoleCount] = {
    {511, 245, 9, 511, 325},   // ruler
    {555, 273, 11, 555, 357},  // strategist
    {415, 278, 7, 415, 362},   // envoy
    {255, 261, 4, 255, 337},   // guard 1
    {583, 300, 13, 583, 380},  // guard 2
};
constexpr Place kLoneRuler{575, 226, 9, 575, 226};

// A talk's script: the beats of a request or a prisoner's return; a gift
// and an urge to surrender have no second decision.
constexpr int kTalkBeatCount = 15;
// These are indexes into BeatOf's kTalkBeats, not step numbers; NextStep branches on them through
// TalkStep, so a change to the table's order has to be made here too.
constexpr int kStrategistBeat = 6;
constexpr int kDecisionBeat = 8;
constexpr int kAnswerBeat = 10;
// From this beat on, the talks without a second decision run one step earlier than their index
// says.
constexpr int kSecondDecisionBeat = 11;
constexpr int kEnvoyBowsBeat = 12;
constexpr int kClosingBeat = 13;
constexpr int kGuardsBeat = 14;
constexpr int kLine3Beat = 5;

// First and last step of each kind, indexed by kind. The spans are 14, 15, 15, 14, 5 and 4 steps
// long; BeatOf uses the offset into a span as an array index, so each length has to fit the beats
// of its kind.
constexpr int kFirstSteps[] = {0, 14, 29, 44, 58, 63};
constexpr int kLastSteps[] = {13, 28, 43, 57, 62, 66};

bool HasSecondDecision(int kind) {
    return kind == kRequestTalk || kind == kReturnTalk;
}

// A range test: it holds only while the talk kinds lie next to each other between these two
// constants.
bool IsTalk(int kind) {
    return kind >= kGiftTalk && kind <= kSurrenderTalk;
}

// A person who is not valid data counts as male, so the cast has a defined value even where a talk
// has no strategist.
bool IsMale(const CPersonData* person) {
    return !IsValidData(person) || !person->IsFemale();
}

std::string NameOf(const CPersonData* person) {
    return IsValidData(person) ? person->FullNameText() : std::string();
}

// A force's name with the word for its army.
std::string ArmyOf(const CForceData* force) {
    std::string text = IsValidData(force) ? force->NameText() : std::string();
    return text + FixedTextOf(FixedTextId::kForceSuffix);
}

// Draws the picture at (x, y) of |target|, cut to the target, with the
// draw flags it carries.
void DrawClipped(PixelBuffer& picture, CMemDIB& target, int x, int y) {
    // With x = -10 and a picture 50 wide, left is 0 and right is 40, and the blit starts 10 pixels
    // into the picture (left - x).
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + picture.width, target.GetWidth());
    const int bottom = std::min(y + picture.height, target.GetHeight());
    if (right <= left || bottom <= top) {
        return;
    }
    picture.BlitKeyed(target, left, top, right - left, bottom - top, left - x, top - y);
}

// An archive entry with the figures' palette, drawn with palette alpha.
class ScenePiece {
public:
    // The palette is copied because Load hands it on as a writable pointer: whatever is written
    // there stays with this piece and does not reach the next one.
    explicit ScenePiece(const PaletteRecord& palette) : palette_(palette) {}
    // False when the entry cannot be read.
    bool Load(int entry) {
        return LoadArchiveEntry(kGaikouPictureArchive, picture_,
                                reinterpret_cast<std::uint8_t*>(&palette_), entry);
    }
    void DrawAt(CMemDIB& target, int x, int y) {
        picture_.drawFlags = kDrawPaletteAlpha;
        DrawClipped(picture_, target, x, y);
    }
    int Width() const { return picture_.width; }

private:
    PaletteRecord palette_;
    PixelBuffer picture_;
};

}  // namespace

// The part the two public scenes share. A failed slot registration or bitmap is not fatal: the
// first is reported, the second leaves the dialog without a painted background.
CGaikouDlg::CGaikouDlg(int kind, CForceData* force)
    : CKeldDlg(&g_gaikouLayout, 0), kind_(kind), force_(force) {
    if (!RegisterPictureSlots(GaikouSlotRegistrations(), false)) {
        platform::ReportError("gaikou", "the scene's picture slots cannot be registered");
    }
    sceneBitmap_ = new CMemDIB;
    sceneBitmap_->AddRef();
    if (sceneBitmap_->Create(16, kScreenWidth, kScreenHeight, nullptr, true)) {
        sceneBitmap_->Fill(0);
    }
    sceneSprite_ = new CSprite;
    sceneSprite_->AddRef();
    // A second reference, on behalf of the sprite: the destructor gives back just the dialog's own
    // one.
    sceneBitmap_->AddRef();
    sceneSprite_->SetMemDIB(sceneBitmap_);
}

// A kind that is no talk is played as a gift. The talk is kept by pointer and asked during the
// frames, so it must outlive the dialog.
CGaikouDlg::CGaikouDlg(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk)
    : CGaikouDlg(IsTalk(scene.kind) ? scene.kind : kGiftTalk, scene.target) {
    talk_ = &talk;
    envoy_ = scene.envoy;
    ruler_ = IsValidData(scene.targetRuler) ? scene.targetRuler
                                            : (IsValidData(force_) ? force_->GetRuler() : nullptr);
    // Null stands for no strategist: no figure is made for him and his beats are skipped.
    strategist_ = IsValidData(scene.strategist) ? scene.strategist : nullptr;
    lines_[0] = {scene.greeting, envoy_};
    lines_[1] = {scene.welcome, ruler_};
    lines_[2] = {scene.proposal, envoy_};
    lines_[3] = {scene.strategistLine, strategist_};
    strategistPresent_ = strategist_ != nullptr;
    cast_.rulerMale = IsMale(ruler_);
    cast_.envoyIsRuler = IsValidData(envoy_) && envoy_->GetStatus() == kStatusRuler;
    cast_.envoyMale = IsMale(envoy_);
    cast_.strategistMale = IsMale(strategist_);
    MakeTitleLines();
}

// Any kind but the lone ruler's scene becomes an audience. No talk is set here, which works
// because the beats of these two kinds include no decision, answer or closing line.
CGaikouDlg::CGaikouDlg(int kind, CForceData* force, const GaikouLine& first,
                       const GaikouLine& second)
    : CGaikouDlg(kind == kGaikouRulerAloneScene ? kind : kGaikouAudienceScene, force) {
    lines_[0] = first;
    lines_[1] = second;
    CPersonData* forceRuler = IsValidData(force_) ? force_->GetRuler() : nullptr;
    ruler_ = forceRuler;
    // In the rulers' hall the force's own ruler takes the envoy's part in the cast, so the sex of
    // that ruler goes to envoyMale and the ruler's part is fixed as male.
    if (kind_ == kGaikouRulerAloneScene) {
        rulersHall_ = true;
        cast_.rulersHall = true;
        cast_.rulerMale = true;
        cast_.envoyIsRuler = true;
        cast_.envoyMale = IsMale(forceRuler);
    } else {
        cast_.rulerMale = IsMale(forceRuler);
        cast_.envoyIsRuler = false;
        cast_.envoyMale = true;
        CPersonData* strategist = IsValidData(force_) ? force_->GetStrategist() : nullptr;
        strategist_ = IsValidData(strategist) ? strategist : nullptr;
        strategistPresent_ = strategist_ != nullptr;
        cast_.strategistMale = IsMale(strategist_);
    }
    MakeTitleLines();
}

// Undoes the first constructor: the slots are unregistered and the dialog's single references to
// sprite and bitmap are given back.
CGaikouDlg::~CGaikouDlg() {
    for (const PictureRegistration& slot : GaikouSlotRegistrations()) {
        UnregisterImage(slot.pictureId);
    }
    FreeSceneSprites();
    sceneSprite_->Release();
    sceneBitmap_->Release();
    for (auto& group : groups_) {
        group.reset();
    }
}

// A kind outside the table gives kNoStep, which OnFrame takes as nothing to enter.
int CGaikouDlg::FirstStep(int kind) {
    return kind >= 0 && kind < static_cast<int>(std::size(kFirstSteps)) ? kFirstSteps[kind]
                                                                        : kNoStep;
}

int CGaikouDlg::LastStep(int kind) {
    return kind >= 0 && kind < static_cast<int>(std::size(kLastSteps)) ? kLastSteps[kind] : kNoStep;
}

// Needs the lines, the envoy and the force, so the constructors call it last. The lone ruler's
// title comes from the first line's speaker and his force; the others name the target force and
// its ruler, and a talk adds a second line for the envoy.
void CGaikouDlg::MakeTitleLines() {
    titleLines_.clear();
    if (kind_ == kGaikouRulerAloneScene) {
        const CPersonData* speaker = lines_[0].speaker;
        titleLines_.push_back(ArmyOf(IsValidData(speaker) ? speaker->GetForce() : nullptr) + "  " +
                              NameOf(speaker));
        return;
    }
    titleLines_.push_back(ArmyOf(force_) + "  " +
                          NameOf(IsValidData(force_) ? force_->GetRuler() : nullptr));
    if (IsTalk(kind_)) {
        std::string envoy = FixedTextOf(FixedTextId::kEnvoyLabel);
        envoy += FixedTextOf(FixedTextId::kFullWidthColon);
        envoy += NameOf(envoy_);
        envoy += FixedTextOf(FixedTextId::kOpenBracket);
        envoy += ArmyOf(IsValidData(envoy_) ? envoy_->GetForce() : nullptr);
        envoy += FixedTextOf(FixedTextId::kCloseBracket);
        titleLines_.push_back(envoy);
    }
}

int CGaikouDlg::CreateItems() {
    // The music playing before is remembered, and the flag lets OnDestroy restore it once, and
    // only if it was changed here.
    previousMusic_ = platform::Service<IMediaManager>::Get().ChangeBgm(kSceneMusic, 1);
    musicChanged_ = true;
    CKeldDlg::CreateItems();
    // The cast decides which pictures are loaded, and the loops and figures below take theirs by
    // slot, so this comes before them.
    LoadGaikouPictures(cast_);
    DrawBackground();
    AddLoop(kGaikouHallLoopSlot, rulersHall_ ? 519 : 499, rulersHall_ ? 190 : 227, 2, 125);
    AddLoop(kGaikouFlameSlot, rulersHall_ ? 500 : 495, rulersHall_ ? 226 : 241, 5, 200);
    if (!rulersHall_) {
        AddLoop(kGaikouSecondFlameSlot, 614, 266, 5, 200);
    }
    AddVisualObject(sceneSprite_, 0, 0, 0, 0);
    CreateFigures();
    // Only queued here; the first OnFrame enters it.
    next_ = FirstStep(kind_);
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

void CGaikouDlg::OnDestroy() {
    if (musicChanged_) {
        musicChanged_ = false;
        platform::Service<IMediaManager>::Get().ChangeBgm(previousMusic_, 1);
    }
    CKeldDlg::OnDestroy();
}

// Paints once, into the bitmap the scene's sprite shows. The hall follows only when the title band
// could be drawn; otherwise the shade alone remains.
void CGaikouDlg::DrawBackground() {
    if (sceneBitmap_->GetBits() == nullptr) {
        return;
    }
    sceneBitmap_->AlphaFillRect(0, 0, kScreenWidth, kScreenHeight, kShadeColor, kShadeLevel);
    if (DrawTitleBand()) {
        DrawHall();
    }
}

// The band is as wide as the longest title line. With 20 bytes half is 120: the left cap ends 120
// pixels before the centre, the right cap starts 120 after it, and ten middle pieces are set
// between them, which fill the 240 pixels if each is 24 wide.
bool CGaikouDlg::DrawTitleBand() {
    PaletteRecord palette{};
    if (!LoadPaletteEntry(kGaikouPaletteArchive, &palette, 0)) {
        return false;
    }
    std::size_t length = 0;
    for (const std::string& line : titleLines_) {
        length = std::max(length, line.size());
    }
    const int half = kBytePixels * static_cast<int>(length) / 2;
    ScenePiece left(palette);
    ScenePiece middle(palette);
    ScenePiece right(palette);
    // The three pieces are loaded before any is drawn, so an unreadable entry leaves no partial
    // band.
    if (!left.Load(kBandLeftEntry) || !middle.Load(kBandMiddleEntry) ||
        !right.Load(kBandRightEntry)) {
        return false;
    }
    left.DrawAt(*sceneBitmap_, kBandCentre - half - left.Width(), 0);
    for (int i = 0, x = kBandCentre - half; i < static_cast<int>(length) / 2;
         ++i, x += middle.Width()) {
        middle.DrawAt(*sceneBitmap_, x, 0);
    }
    right.DrawAt(*sceneBitmap_, kBandCentre + half, 0);

    const DibRect whole{0, 0, kScreenWidth, kScreenHeight};
    for (std::size_t i = 0; i < titleLines_.size(); ++i) {
        const std::string& line = titleLines_[i];
        const int width = kBytePixels * static_cast<int>(line.size());
        const int centreY = titleLines_.size() == 1 ? kOneLineY : kTwoLinesY[i % 2];
        CKeldText text;
        // The width is kept at one or more, since an empty line would give zero.
        text.LayoutTextPlain(line, std::max(width, 1), kTitleHeight, kTitleColor, kTitleFont,
                             CKeldText::kLeft);
        text.DrawTextTo(kBandCentre - width / 2, centreY - kTitleHeight / 2, whole, *sceneBitmap_);
    }
    return true;
}

bool CGaikouDlg::DrawHall() {
    PaletteRecord palette{};
    if (!LoadPaletteEntry(kGaikouPaletteArchive, &palette, 0)) {
        return false;
    }
    const Piece& hall = rulersHall_ ? kRulersHall : kHall;
    // The hall itself goes first, because the smaller pieces are drawn over it.
    std::vector<Piece> pieces{hall};
    if (rulersHall_) {
        pieces.insert(pieces.end(), std::begin(kRulersHallPieces), std::end(kRulersHallPieces));
    } else {
        pieces.insert(pieces.end(), std::begin(kHallPieces), std::end(kHallPieces));
    }
    for (const Piece& piece : pieces) {
        ScenePiece picture(palette);
        if (!picture.Load(piece.entry)) {
            return false;
        }
        picture.DrawAt(*sceneBitmap_, piece.x, piece.y);
    }
    return true;
}

void CGaikouDlg::AddLoop(int slot, int x, int y, int layer, int interval) {
    CPhasedSprite* sprite = CopySceneSprite(slot);
    if (sprite == nullptr) {
        return;
    }
    sprite->SetDrawFlags(kDrawPaletteAlpha);
    const int patterns = GaikouSlotPatterns(slot);
    // When no motion object is made nothing else will let go of the copied sprite, so it is
    // released here.
    if (AddMotionObject(sprite, patterns, 1, x, y, layer, 0, interval) == nullptr) {
        sprite->Release();
    }
}

// A role without a figure keeps a null group, for an absent strategist or a group that could not
// be created; SetGroupAction and AllIdle both allow for it.
void CGaikouDlg::CreateFigures() {
    CVisualObjectList& list = *GetVisualObjectList();
    for (int role = 0; role < kGaikouRoleCount; ++role) {
        if (role == kGaikouStrategist && !strategistPresent_) {
            continue;
        }
        const bool lone = role == kGaikouRuler && rulersHall_;
        const Place& place = lone ? kLoneRuler : kPlaces[role];
        groups_[role] =
            CGaikouFigureGroup::CreateGroup(list, role, place.x, place.y, place.layer, lone);
        if (groups_[role] != nullptr) {
            groups_[role]->SetGroupReflectionPosition(place.reflectionX, place.reflectionY);
        }
    }
}

// The step of a beat index in the current talk, the reverse of BeatOf. In a talk starting at 14
// with a second decision, beat 12 is step 26; in one starting at 44 without it, beat 12 is step
// 55. Index 11 has no step of its own in the latter.
int CGaikouDlg::TalkStep(int index) const {
    const int first = FirstStep(kind_);
    if (HasSecondDecision(kind_) || index < kSecondDecisionBeat) {
        return first + index;
    }
    return first + index - 1;
}

// A step outside the current kind's span gives kNone, which also keeps the offset within the
// arrays below.
CGaikouDlg::Beat CGaikouDlg::BeatOf(int step) const {
    static constexpr Beat kTalkBeats[kTalkBeatCount] = {
        Beat::kEnvoySpeaks, Beat::kLine1,       Beat::kRulerBows,      Beat::kLine2,
        Beat::kEnvoyBows,   Beat::kLine3,       Beat::kStrategistBows, Beat::kLine4,
        Beat::kDecision,    Beat::kRulerBows,   Beat::kRulerAnswers,   Beat::kSecondDecision,
        Beat::kEnvoyBows,   Beat::kClosingLine, Beat::kGuardsAct,
    };
    static constexpr Beat kRulerAloneBeats[] = {Beat::kRulerBows, Beat::kLine1, Beat::kEnvoySpeaks,
                                                Beat::kLine2, Beat::kGuardsAct};
    static constexpr Beat kAudienceBeats[] = {Beat::kEnvoyBows, Beat::kLine1,
                                              Beat::kRulerSpeaksGuardsAct, Beat::kLine2};
    const int offset = step - FirstStep(kind_);
    if (step < FirstStep(kind_) || step > LastStep(kind_)) {
        return Beat::kNone;
    }
    if (kind_ == kGaikouRulerAloneScene) {
        return kRulerAloneBeats[offset];
    }
    if (kind_ == kGaikouAudienceScene) {
        return kAudienceBeats[offset];
    }
    // Talks without a second decision jump over its entry: offset 11 there is already index 12,
    // the envoy's bow.
    const int index =
        HasSecondDecision(kind_) || offset < kSecondDecisionBeat ? offset : offset + 1;
    return kTalkBeats[index];
}

void CGaikouDlg::SetGroupAction(int role, int action) {
    if (groups_[role] != nullptr) {
        groups_[role]->SetGroupAction(action);
    }
}

// Starts a beat without waiting for it: figures get their action, a line is only marked as
// pending, and OnFrame does the waiting. Clearing decided_ lets a decision beat ask the talk once.
void CGaikouDlg::Enter(int step) {
    step_ = step;
    decided_ = false;
    switch (BeatOf(step)) {
        case Beat::kEnvoySpeaks:
            SetGroupAction(kGaikouEnvoy, kGaikouSpeak);
            break;
        case Beat::kRulerBows:
            SetGroupAction(kGaikouRuler, kGaikouBow);
            break;
        case Beat::kEnvoyBows:
            SetGroupAction(kGaikouEnvoy, kGaikouBow);
            break;
        case Beat::kStrategistBows:
            SetGroupAction(kGaikouStrategist, kGaikouBow);
            break;
        case Beat::kRulerSpeaksGuardsAct:
            SetGroupAction(kGaikouRuler, kGaikouSpeak);
            [[fallthrough]];
        case Beat::kGuardsAct:
            SetGroupAction(kGaikouGuard1, kGaikouSpeak);
            SetGroupAction(kGaikouGuard2, kGaikouSpeak);
            break;
        case Beat::kLine1:
            SetLine(lines_[0]);
            break;
        case Beat::kLine2:
            SetLine(lines_[1]);
            break;
        case Beat::kLine3:
            SetLine(lines_[2]);
            break;
        case Beat::kLine4:
            SetLine(lines_[3]);
            break;
        case Beat::kRulerAnswers:
            // The text is fetched on entry and not in the constructor, because it depends on the
            // answer given two steps before.
            SetLine({talk_->AnswerText(answer_), ruler_});
            break;
        case Beat::kClosingLine:
            SetLine({talk_->ReplyText(answer_, consent_), envoy_});
            break;
        case Beat::kDecision:
        case Beat::kSecondDecision:
        case Beat::kNone:
            break;
    }
}

// Consent is asked before its comment. A comment with id 0 means there is none, and no line is
// made pending.
void CGaikouDlg::TakeSecondDecision() {
    consent_ = talk_->Consent(answer_);
    WorldMessage comment = talk_->ConsentComment(answer_);
    if (comment.id != 0) {
        SetLine({std::move(comment), strategist_});
    }
}

// Called when a beat is over. It also does work of its own, as it asks the talk about terms and
// may take the second decision, so it must run once for each finished step.
int CGaikouDlg::NextStep(int step) {
    if (step >= LastStep(kind_)) {
        return kCloseStep;
    }
    if (!IsTalk(kind_)) {
        return step + 1;
    }
    if (step == TalkStep(kLine3Beat)) {
        // The strategist's bow and line are played only if he is there and the court is the
        // player's. In a talk starting at 14, step 19 is then followed by 20, otherwise by 22.
        const bool playersCourt = IsValidData(force_) && force_->IsPlayerForce() != 0;
        return strategistPresent_ && playersCourt ? TalkStep(kStrategistBeat)
                                                  : TalkStep(kDecisionBeat);
    }
    if (step == TalkStep(kAnswerBeat)) {
        termsSet_ = talk_->SetsTerms(answer_);
        if (HasSecondDecision(kind_)) {
            return termsSet_ ? TalkStep(kSecondDecisionBeat) : TalkStep(kEnvoyBowsBeat);
        }
        // A gift or an urge has no step for terms: a talk that sets them
        // is decided on here, and the comment said before the envoy bows.
        if (termsSet_) {
            TakeSecondDecision();
        }
        return TalkStep(kEnvoyBowsBeat);
    }
    if (step == TalkStep(kClosingBeat)) {
        // A failed talk closes without the guards' beat. For a gift or an urge that is answer 0.
        // For the other two it is a refusal, or an answer other than acceptance whose terms got
        // consent 0; a plain acceptance does not look at the consent.
        bool failed = answer_ == 0;
        if (HasSecondDecision(kind_)) {
            failed = answer_ == kAnswerRefuse ||
                     (answer_ != kAnswerAccept && termsSet_ && consent_ == 0);
        }
        return failed ? kCloseStep : TalkStep(kGuardsBeat);
    }
    return step + 1;
}

void CGaikouDlg::SetLine(GaikouLine line) {
    line_ = std::move(line);
    linePending_ = true;
}

// True when nothing is left to say. While a mouse button is down the line stays pending and the
// result is false, so the caller gives up the frame and tries again on the next.
bool CGaikouDlg::SayPendingLine() {
    if (!linePending_) {
        return true;
    }
    if (platform::sys::IsMouseButtonDown()) {
        return false;
    }
    linePending_ = false;
    Say(line_.text, line_.speaker);
    return true;
}

void CGaikouDlg::Say(const WorldMessage& text, CPersonData* speaker) {
    ShowPersonMessage(text.id != 0 ? FormatWorldMessage(text) : std::string(), speaker, kLineSound,
                      kLinePosition, kLineForceFlag);
}

// A missing figure counts as idle, so the scene does not wait for it.
bool CGaikouDlg::AllIdle() const {
    return std::all_of(std::begin(groups_), std::end(groups_),
                       [](const auto& group) { return group == nullptr || group->IsGroupIdle(); });
}

void CGaikouDlg::StandAll() {
    for (int role = 0; role < kGaikouRoleCount; ++role) {
        SetGroupAction(role, kGaikouStand);
    }
}

void CGaikouDlg::OnFrame() {
    CKeldDlg::OnFrame();
    // Says what an earlier frame left over before a new step is entered: a line held back by the
    // mouse button, or the comment NextStep made pending in a gift or an urge.
    if (!SayPendingLine()) {
        return;
    }
    // next_ is emptied before the step is entered, so a beat that needs several frames is entered
    // once and then only waited for.
    if (next_ != kNoStep) {
        const int step = next_;
        next_ = kNoStep;
        if (step == kCloseStep) {
            step_ = kCloseStep;
        } else {
            Enter(step);
        }
    }
    // The clock is stopped before closing, so that no further frame is asked for.
    if (step_ == kCloseStep) {
        SetFramePeriod(0);
        StopFrameClock();
        CKeldDlg::OnClose();
        return;
    }
    switch (BeatOf(step_)) {
        case Beat::kLine1:
        case Beat::kLine2:
        case Beat::kLine3:
        case Beat::kLine4:
        case Beat::kRulerAnswers:
        case Beat::kClosingLine:
            if (!SayPendingLine()) {
                return;
            }
            break;
        case Beat::kDecision:
            if (!decided_) {
                decided_ = true;
                answer_ = talk_->Answer();
            }
            break;
        case Beat::kSecondDecision:
            // The comment may have to wait for the mouse button, which brings later frames back to
            // this beat; the flag keeps them from asking for consent again.
            if (!decided_) {
                decided_ = true;
                TakeSecondDecision();
            }
            if (!SayPendingLine()) {
                return;
            }
            break;
        case Beat::kNone:
            break;
        default:
            // Beats of the figures last until each group is idle. Holding a mouse button cuts them
            // short: the figures are set to stand and the scene moves on in the same frame.
            if (!AllIdle()) {
                if (!platform::sys::IsMouseButtonDown()) {
                    return;
                }
                StandAll();
            }
            break;
    }
    // Reached only when the beat is finished; the successor is entered on the next frame, so each
    // step takes at least one.
    next_ = NextStep(step_);
}
