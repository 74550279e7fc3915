/*
 * Builds a row of choices as visual objects in a caller's list and tracks which one is selected
 * and which is highlighted. Build gives each choice its texts and a transparent hit area, and puts
 * one frame at the selected choice. HitTest compares a point with the hit areas and can recolour
 * the texts, while Click passes its result to Select, which moves the frame. The row keeps its own
 * reference to each sprite it makes and releases it in the destructor; the visual objects are not
 * deleted here.
 */
#include "app/front/startup_choice_list.h"

#include <cstring>

#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "ui/text/keld_text.h"

namespace {

constexpr int kMainFont = 0;
constexpr int kSuffixFont = 1;
constexpr int kMainAdvance = 12;
constexpr int kSuffixAdvance = 8;
constexpr int kMainLine = 24;
constexpr int kSuffixLine = 16;
// The suffix's baseline beside a main text.
constexpr int kSuffixDrop = 8;

// Counts bytes and takes a null text as length 0, so Build treats a missing text and an empty one
// alike.
int Length(const char* text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

const char* TextAt(const char* const* texts, int index) {
    return texts != nullptr ? texts[index] : nullptr;
}

CVisualObject* AddObject(CVisualObjectList& list, CDIB* sprite, int x, int y, int layer) {
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    list.Add(object);
    return object;
}

}  // namespace

// Gives back only the row's own reference, one for each sprite recorded in Build; the second one
// taken there is not released here.
CStartupChoiceList::~CStartupChoiceList() {
    for (CSprite* sprite : sprites_) {
        sprite->Release();
    }
    for (CKeldText* text : texts_) {
        text->Release();
    }
}

bool CStartupChoiceList::Build(CVisualObjectList* list, const char* const* mainTexts,
                               const ChoicePoint* points, std::int32_t framePicture, int selected,
                               int count, const char* const* suffixes) {
    // Refused before anything is changed, so a failed call leaves the row as it was. The two text
    // arrays may be null, which means no texts of that kind.
    if (list == nullptr || count <= 0 || points == nullptr) {
        return false;
    }
    count_ = count;
    // A selection outside the row falls back to the first choice, as it is used below to index
    // points.
    selected_ = selected >= 0 && selected < count ? selected : 0;
    highlighted_ = -1;
    entries_.assign(static_cast<std::size_t>(count), Entry{});

    auto* frame = new CSprite;
    // This reference belongs to the row and is matched by the destructor; another is taken before
    // the sprite goes to its visual object. The texts and hit areas follow the same pattern.
    frame->AddRef();
    sprites_.push_back(frame);
    frame->SetImage(framePicture);
    // The size is known only once the picture is set, and every text below is centred in it.
    frameWidth_ = frame->GetWidth();
    frameHeight_ = frame->GetHeight();
    frame->AddRef();
    const ChoicePoint& at = points[selected_];
    frame_ = AddObject(*list, frame, at.x, at.y, kFrameLayer);

    for (int i = 0; i < count; ++i) {
        Entry& entry = entries_[static_cast<std::size_t>(i)];
        entry.point = points[i];
        const char* main = TextAt(mainTexts, i);
        const char* suffix = TextAt(suffixes, i);
        const int mainLength = Length(main);
        const int suffixLength = Length(suffix);
        // A main text of 4 bytes with a suffix of 2 is 48 + 16 = 64 pixels wide; in a frame 160
        // wide it starts 48 pixels from the choice's left.
        const int width = kMainAdvance * mainLength + kSuffixAdvance * suffixLength;
        const int x = entry.point.x;
        const int y = entry.point.y;
        int line = kMainLine;
        int left = x + (frameWidth_ - width) / 2;
        int top = y + (frameHeight_ - kMainLine) / 2;
        auto makeText = [&](const char* text, int font, int tx, int ty) {
            auto* sprite = new CKeldText;
            sprite->AddRef();
            texts_.push_back(sprite);
            sprite->InitText(text, kTextColour, 0, 0, font);
            sprite->SetOutlineColor(kTextOutline);
            sprite->AddRef();
            return AddObject(*list, sprite, tx, ty, kTextLayer);
        };
        if (mainLength > 0) {
            entry.main = makeText(main, kMainFont, left, top);
            if (suffixLength > 0) {
                // The suffix starts where the main text ends. Its line is 16 high against 24, so
                // the drop of 8 lines up their lower edges.
                entry.suffix = makeText(suffix, kSuffixFont, left + kMainAdvance * mainLength,
                                        top + kSuffixDrop);
            }
        } else if (suffixLength > 0) {
            // A suffix on its own is centred by its own smaller line height, and the hit area
            // below takes over that height and place.
            line = kSuffixLine;
            left = x + (frameWidth_ - kSuffixAdvance * suffixLength) / 2;
            top = y + (frameHeight_ - kSuffixLine) / 2;
            entry.suffix = makeText(suffix, kSuffixFont, left, top);
        }
        auto* hit = new CSprite;
        hit->AddRef();
        sprites_.push_back(hit);
        // Transparent: the area only answers the hit test.
        hit->SetColorRect(width, line, 0);
        hit->AddRef();
        entry.hit = AddObject(*list, hit, left, top, kHitLayer);
    }
    return true;
}

const CStartupChoiceList::Entry* CStartupChoiceList::At(int index) const {
    return index >= 0 && index < static_cast<int>(entries_.size())
               ? &entries_[static_cast<std::size_t>(index)]
               : nullptr;
}

CVisualObject* CStartupChoiceList::GetMainText(int index) const {
    const Entry* entry = At(index);
    return entry != nullptr ? entry->main : nullptr;
}

CVisualObject* CStartupChoiceList::GetSuffixText(int index) const {
    const Entry* entry = At(index);
    return entry != nullptr ? entry->suffix : nullptr;
}

CVisualObject* CStartupChoiceList::GetHitArea(int index) const {
    const Entry* entry = At(index);
    return entry != nullptr ? entry->hit : nullptr;
}

// An index of -1 is accepted and does nothing, which lets HitTest pass on "no choice" without a
// test of its own.
void CStartupChoiceList::Colour(int index, int colour, int outline) {
    const Entry* entry = At(index);
    if (entry == nullptr) {
        return;
    }
    for (CVisualObject* object : {entry->main, entry->suffix}) {
        if (object == nullptr) {
            continue;
        }
        if (auto* text = dynamic_cast<CKeldText*>(object->GetSprite())) {
            text->SetTextColor(colour);
            text->SetOutlineColor(outline);
            object->Invalidate();
        }
    }
}

int CStartupChoiceList::HitTest(int x, int y, bool highlight) {
    int found = -1;
    for (int i = 0; i < count_ && found < 0; ++i) {
        const CVisualObject* hit = entries_[static_cast<std::size_t>(i)].hit;
        DibRect rect;
        hit->GetRect(&rect);
        // The right and bottom edges are outside, so areas that touch never both match; if areas
        // overlap, the lower index wins.
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
            found = i;
        }
    }
    // Recolours only when the pointer has moved to another choice or off the row, restoring the
    // old one before marking the new.
    if (highlight && found != highlighted_) {
        Colour(highlighted_, kTextColour, kTextOutline);
        Colour(found, kHighlightColour, kHighlightOutline);
        highlighted_ = found;
    }
    return found;
}

// Leaves the highlight alone; only the selection can change.
bool CStartupChoiceList::Click(int x, int y) {
    return Select(HitTest(x, y, false));
}

// True means the selection really changed, so callers can use it as the signal to reload; choosing
// the current one again gives false.
bool CStartupChoiceList::Select(int index) {
    if (index < 0 || index >= count_ || index == selected_) {
        return false;
    }
    const ChoicePoint& at = entries_[static_cast<std::size_t>(index)].point;
    // Comes before the move, while the frame still stands at its old place, so that place is
    // redrawn.
    frame_->Invalidate();
    frame_->SetPosition(at.x, at.y);
    selected_ = index;
    return true;
}
