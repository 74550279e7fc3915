#pragma once
// The epilogue of a won reign, run modally by the ending: the ruler names
// four officers to the great posts, picks one of two epilogues, and the realm
// is judged section by section, with pictures and paged texts, closing with
// one of eight final texts. The sequence advances one step per frame (50 ms
// of the platform clock); its pauses and slides wait on that clock too.
//
// Steps (the state): 0 set-up done, 1 the announcement, 2 the choice of
// officers, 3 the choice of epilogue, 4 and 8..19 the conquest epilogue, 20..33
// the prosperity epilogue, 36..41 the two closings of the heir, 42..49 the
// final texts, 5 a fade, 7 the wait of a page, 50 the end.

#include <array>
#include <cstdint>
#include <string>

#include "game/world/records/world_messages.h"

class CForceData;
class CPersonData;
class IEndingScreen;

class CPreEndingDlg {
public:
    static constexpr int kWaitState = 7;
    static constexpr int kEndState = 50;
    static constexpr int kFramePeriodMs = 50;
    // The final texts: the step numbers 42..49, which the sequence names by
    // their character codes ('*' .. '1').
    static constexpr int kLastFinalText = 49;

    // The four posts.
    enum Post { kChancellor, kMarshal, kProtector, kHeir, kPostCount };

    CPreEndingDlg();

    // Set-up, then frames every 50 ms until the sequence reaches its end.
    void DoModal();
    // The set-up of the dialog: the winner, the gallery marks, the opening
    // texts and music, the state title, the serving persons counted.
    void OnInitDialog();
    // One frame: the sequence step, the page test, the fade, the layers.
    // False once the dialog has ended, or the program quits.
    bool OnFrame();

    // The announcement of the posts (state 1): with five or more serving
    // persons the officers are chosen next (state 2), else the epilogue
    // (state 3). The wait for the player follows.
    void AnnounceAppointments();
    // Waits (state 7) for a click or the reading time of the text on show,
    // then goes on at the next state, never paging further.
    void WaitForNextState();
    // The section picture inside its frame.
    void ShowOutcomePicture(int picture);
    // The valid forces whose information is hidden.
    static int CountHiddenForces();

    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    int GetNextState() const { return nextState_; }
    void SetNextState(int state) { nextState_ = state; }
    int GetFinalStep() const { return finalStep_; }
    bool TextContinues() const { return textContinues_; }
    const std::string& GetCurrentText() const { return currentText_; }
    CForceData* GetWinningForce() const { return winningForce_; }
    CPersonData* GetRuler() const { return ruler_; }
    CPersonData* GetPost(Post post) const { return posts_[post]; }
    void SetPost(Post post, CPersonData* person) { posts_[post] = person; }
    int GetServingCount() const { return servingCount_; }
    void SetServingCount(int count) { servingCount_ = count; }

private:
    // --- Sequence (pre_ending_sequence.cpp) ---------------------------------
    void RunStep();
    void ChooseOfficers();
    void ChooseEpilogue();
    void BeginConquest();
    void BeginProsperity();
    void ShowFrames();
    void ShowConquestSet(int n);
    void ShowProsperityPicture(int n);
    void CloseAfterFailure(int first, int second);
    void CloseWithHeir(int variant);
    void HeirClosing(int step);
    void SlideCurtain(uint32_t pauseMs);
    void ShowFinalText(int step);

    // --- Sections (pre_ending_sections.cpp) ---------------------------------
    void RunSection(int section);
    void Section1();
    void Section2();
    void Section3();
    void Section4();
    void Section5();
    void Section6();
    void Section7();
    void Section8();
    void Outcome(int picture, const WorldMessage& text, bool success, bool weak);
    bool IsHeirWorthy() const;

    // --- Pages and frames --------------------------------------------------
    // Formats the text and shows its first page; the wait leads to `next`.
    void Page(const WorldMessage& text, int next, int sound = kMessagePosition);
    void ShowNextPage(int sound);
    void TestPage();
    void StepFade();
    void ScrollLayers();
    void ClearText();
    void Pause(uint32_t ms);

    struct Layer {
        int picture = 0;
        int x = 0;
        int wrap = 0;
        int minimum = 0;
        int y = 0;
        // Where the second copy is laid.
        int secondX = 0;
    };
    void PlaceLayers(const std::array<Layer, 3>& layers);

    IEndingScreen& screen_;
    CForceData* winningForce_ = nullptr;
    CPersonData* ruler_ = nullptr;
    CPersonData* posts_[kPostCount] = {};
    int state_ = 0;
    int nextState_ = 0;
    int finalStep_ = kLastFinalText;
    int year_ = 0;
    int servingCount_ = 0;
    std::string currentText_;
    size_t shownLines_ = 0;
    bool textContinues_ = false;
    uint32_t pageEnd_ = 0;
    bool success_ = false;
    bool weak_ = false;
    int fade_ = 0;
    int fadePicture_ = 0;
    std::array<Layer, 3> layers_{};
    bool layersShown_ = false;
    bool shownFirstSingle_ = false;
};
