#pragma once
// CStartupChoiceList: a row of choices (the option rows of the start-up
// dialogs): each choice a centred main text with an optional smaller
// suffix over a frame-sized place, the frame picture over the selected
// one, and the choice under the cursor highlighted.

#include <cstdint>
#include <string>
#include <vector>

class CKeldText;
class CSprite;
class CVisualObject;
class CVisualObjectList;

struct ChoicePoint {
    int x;
    int y;
};

class CStartupChoiceList {
public:
    static constexpr int kFrameLayer = 6;
    static constexpr int kTextLayer = 7;
    static constexpr int kHitLayer = 8;
    static constexpr int kTextColour = 22;
    static constexpr int kTextOutline = 21;
    static constexpr int kHighlightColour = 6;
    static constexpr int kHighlightOutline = 10;

    CStartupChoiceList() = default;
    ~CStartupChoiceList();
    CStartupChoiceList(const CStartupChoiceList&) = delete;
    CStartupChoiceList& operator=(const CStartupChoiceList&) = delete;

    // |count| choices at |points| with their main texts and suffixes (either
    // array may be null, any entry null or empty), the frame picture over
    // the selected one (0 when |selected| is not below the count). False
    // for a null list or no choices.
    bool Build(CVisualObjectList* list, const char* const* mainTexts, const ChoicePoint* points,
               std::int32_t framePicture, int selected, int count, const char* const* suffixes);
    // The first choice whose hit area holds the point, -1 for none. With
    // |highlight| a new answer moves the highlight to it.
    int HitTest(int x, int y, bool highlight);
    // True when the click selected another choice; the frame follows it.
    bool Click(int x, int y);
    // Moves the selection and the frame to choice |index|; false for a
    // choice the row does not have or the one already selected.
    bool Select(int index);

    int GetSelected() const { return selected_; }
    int GetHighlighted() const { return highlighted_; }
    int GetCount() const { return count_; }
    CVisualObject* GetFrame() const { return frame_; }
    // The choice's objects; null for a text it does not have.
    CVisualObject* GetMainText(int index) const;
    CVisualObject* GetSuffixText(int index) const;
    CVisualObject* GetHitArea(int index) const;

private:
    struct Entry {
        ChoicePoint point{0, 0};
        CVisualObject* hit = nullptr;
        CVisualObject* main = nullptr;
        CVisualObject* suffix = nullptr;
    };
    void Colour(int index, int colour, int outline);
    const Entry* At(int index) const;

    std::vector<Entry> entries_;
    // Counted drawables: the objects showing them hold their own references.
    std::vector<CSprite*> sprites_;
    std::vector<CKeldText*> texts_;
    CVisualObject* frame_ = nullptr;
    int count_ = 0;
    int selected_ = 0;
    int highlighted_ = -1;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};
