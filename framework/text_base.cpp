/*
 * Keeps a text as a list of glyph runs ended by kRunEnd, and changes those runs in place when
 * colour, effects, margins or line spacing change. The list lives either in the shared pool, when
 * runList_ is 0 or more, or in ownRuns_; Runs() hides the difference. SetText releases the old
 * list, picks storage, has Layout fill it and then makes the surface. The setters store the new
 * value in the object as well, so it also serves later updates. Glyph runs give their cache uses
 * back through ReleaseRuns, so a list must pass through it before it is dropped.
 */
#include "framework/text_base.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

namespace {

// The largest side of the zero-filled surface a text sprite holds.
constexpr int kMaxSurfaceSide = 1024;

}  // namespace

CTextBase::~CTextBase() {
    // The run pool and the glyph cache outlive the sprite, so a list or glyph use not given back
    // here would stay taken.
    ReleaseRuns();
}

TextRun* CTextBase::Runs() {
    if (runList_ >= 0) {
        return RunList(runList_);
    }
    return ownRuns_.empty() ? nullptr : ownRuns_.data();
}

std::span<const TextRun> CTextBase::GetRuns() const {
    const TextRun* runs =
        runList_ >= 0 ? RunList(runList_) : (ownRuns_.empty() ? nullptr : ownRuns_.data());
    if (runs == nullptr) {
        return {};
    }
    std::size_t count = 0;
    // Nothing but the terminator stops this scan, so a list must have one before anything reads
    // it.
    while (runs[count].glyph != kRunEnd) {
        ++count;
    }
    return {runs, count};
}

void CTextBase::ReleaseRuns() {
    TextRun* runs = Runs();
    if (runs != nullptr) {
        for (TextRun* run = runs; run->glyph != kRunEnd; ++run) {
            // A picture run holds a picture number; releasing it as a cache entry would take a use
            // from an unrelated glyph.
            if ((run->attributes & kRunPicture) == 0) {
                GlyphRelease(run->glyph);
            }
        }
        // Frees a shared list: FindFreeRunList looks at the first run alone, so the later runs can
        // keep their old contents.
        runs[0].glyph = kRunEnd;
    }
    runList_ = -1;
    ownRuns_.clear();
    ownRuns_.shrink_to_fit();
}

void CTextBase::SetText(std::string_view text) {
    ReleaseRuns();
    const int size = GetGlyphSize(font_);
    if (!text.empty()) {
        // The cap keeps a huge length from turning negative as an int, which would count as
        // fitting the smallest list.
        const int list = FindFreeRunList(
            static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max())));
        std::span<TextRun> runs;
        if (list >= 0) {
            runList_ = list;
            runs = {RunList(list), static_cast<std::size_t>(RunListCapacity(list))};
        } else {
            // Too long for the shared lists, or all of its size taken.
            ownRuns_.assign(text.size() + 1, TextRun{0, 0, kRunEnd, 0});
            // One run per byte plus the terminator: 1,500 bytes get 1,501 runs, all preset to
            // kRunEnd.
            runs = ownRuns_;
        }
        Layout(text, runs, size);
        // A list without visible runs still looks free in the pool and could be handed to another
        // text, so this sprite must not go on pointing at it.
        if (runs[0].glyph == kRunEnd) {
            runList_ = -1;
            ownRuns_.clear();
        }
    } else {
        // Layout is not called for an empty text, so the size is the margins plus one line of
        // glyph height: size 16 with margins of 3 left and 2 top gives 6 x 20.
        width_ = static_cast<std::int16_t>(std::clamp(2 * leftMargin_, 0, CMemDIB::kMaxSide));
        height_ =
            static_cast<std::int16_t>(std::clamp(size + 2 * topMargin_, 0, CMemDIB::kMaxSide));
    }
    MakeSurface(width_, height_);
}

void CTextBase::InitText(std::optional<std::string_view> text, int color, int leftMargin,
                         int topMargin, int font) {
    SetTextColor(color < 0 ? kDefaultTextColor : color);
    leftMargin_ = leftMargin;
    topMargin_ = topMargin;
    font_ = static_cast<std::int16_t>(font);
    // Needed for the call without a text, which leaves the sprite's size and surface as they were.
    // With a text, the release inside SetText finds nothing left to do.
    ReleaseRuns();
    if (text) {
        SetText(*text);
    }
}

void CTextBase::MakeSurface(int width, int height) {
    // The surface only marks the sprite as drawable; its size lives in
    // width_ and height_. Long texts would otherwise get surfaces of up to
    // a gigabyte.
    width = std::min(width, kMaxSurfaceSide);
    height = std::min(height, kMaxSurfaceSide);
    auto* dib = new (std::nothrow) CMemDIB;
    if (dib != nullptr && dib->Create(8, width, height, nullptr, true)) {
        dib->Fill(0);
        dib->AddRef();
    } else {
        delete dib;
        dib = nullptr;
    }
    // Saved across SetMemDIB so that a text 3,000 pixels wide keeps that width although its
    // surface is 1,024 wide.
    const std::int16_t keptWidth = width_;
    const std::int16_t keptHeight = height_;
    SetMemDIB(dib);
    width_ = keptWidth;
    height_ = keptHeight;
}

template <class EscapedRun>
void CTextBase::UpdateRuns(EscapedRun escaped) {
    TextRun* runs = Runs();
    if (runs == nullptr) {
        return;
    }
    for (TextRun* run = runs; run->glyph != kRunEnd; ++run) {
        // attributes_ must already hold the new word here, as plain glyph runs take it whole. A
        // picture run without escape bits is left alone: overwriting its word would clear
        // kRunPicture and turn its number into a cache entry.
        if ((run->attributes & (kRunEscapeSet | kRunEscapeColor)) != 0) {
            escaped(*run);
        } else if ((run->attributes & kRunPicture) == 0) {
            run->attributes = attributes_;
        }
    }
}

void CTextBase::SetTextColor(int color) {
    // Wraps the colour into 0..31, so 35 becomes 3; it also keeps a large value from spilling into
    // the flag bits.
    color &= kRunColorMask;
    defaultColor_ = color;
    attributes_ = static_cast<std::uint16_t>((attributes_ & ~kRunColorMask) | color);
    UpdateRuns([color](TextRun& run) {
        // A run with just kRunEscapeSet still follows the text's colour; one whose colour came
        // from an escape keeps it.
        if ((run.attributes & kRunEscapeColor) == 0) {
            run.attributes = static_cast<std::uint16_t>((run.attributes & ~kRunColorMask) | color);
        }
    });
}

void CTextBase::SetUnderline(bool on) {
    auto set = [on](std::uint16_t word) {
        return static_cast<std::uint16_t>(on ? word | kRunUnderline : word & ~kRunUnderline);
    };
    attributes_ = set(attributes_);
    UpdateRuns([&set](TextRun& run) { run.attributes = set(run.attributes); });
}

namespace {

// Sets the effect bits |mask| of a word to |bits|.
std::uint16_t WithEffect(std::uint16_t word, std::uint16_t mask, std::uint16_t bits) {
    return static_cast<std::uint16_t>((word & ~mask) | bits);
}

}  // namespace

void CTextBase::SetShadowColor(int color) {
    const bool valid = color >= 0 && color < kFontPaletteCount;
    constexpr std::uint16_t kMask = kRunEffectColorMask | kRunShadow;
    // Colour 5 gives 0x0500 | 0x2000 = 0x2500. Shadow and outline share the colour field, while
    // each setter touches just its own flag; DrawTextTo tests the shadow first.
    const auto bits = static_cast<std::uint16_t>(valid ? (color << 8) | kRunShadow : 0);
    attributes_ = valid ? WithEffect(attributes_, kMask, bits)
                        : static_cast<std::uint16_t>(attributes_ & ~kRunShadow);
    UpdateRuns([&](TextRun& run) {
        // Among the escape runs, those that changed colour alone take the new shadow; those with
        // attributes of their own keep them.
        if (valid && (run.attributes & kRunEscapeColor) != 0 &&
            (run.attributes & kRunEscapeSet) == 0) {
            run.attributes = WithEffect(run.attributes, kMask, bits);
        }
    });
}

void CTextBase::SetOutlineColor(int color) {
    const bool valid = color >= 0 && color < kFontPaletteCount;
    constexpr std::uint16_t kMask = kRunEffectColorMask | kRunOutline;
    const auto bits = static_cast<std::uint16_t>(valid ? (color << 8) | kRunOutline : 0);
    attributes_ = valid ? WithEffect(attributes_, kMask, bits)
                        : static_cast<std::uint16_t>(attributes_ & ~kRunOutline);
    UpdateRuns([&](TextRun& run) {
        if (valid && (run.attributes & kRunEscapeColor) != 0 &&
            (run.attributes & kRunEscapeSet) == 0) {
            run.attributes = WithEffect(run.attributes, kMask, bits);
        }
    });
}

std::uint16_t CTextBase::SetAttributes(std::uint16_t attributes) {
    const std::uint16_t previous = attributes_;
    attributes_ = attributes;
    // The empty callback leaves escape runs untouched, while plain glyph runs take the new word.
    UpdateRuns([](TextRun&) {});
    return previous;
}

void CTextBase::SetMargins(int left, int top) {
    // Runs are shifted by the difference, without a new layout. Going from 2 to 5 moves them by 3
    // and widens the sprite by 6, since the margin counts on both sides.
    const int dx = left - leftMargin_;
    const int dy = top - topMargin_;
    TextRun* runs = Runs();
    for (TextRun* run = runs; run != nullptr && run->glyph != kRunEnd; ++run) {
        run->x = static_cast<std::int16_t>(run->x + dx);
        run->y = static_cast<std::int16_t>(run->y + dy);
    }
    width_ = static_cast<std::int16_t>(std::clamp(width_ + 2 * dx, 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(std::clamp(height_ + 2 * dy, 0, CMemDIB::kMaxSide));
    leftMargin_ = left;
    topMargin_ = top;
}

void CTextBase::SetLineSpacing(int spacing) {
    if (spacing < 0) {
        return;
    }
    const int size = GetGlyphSize(font_);
    const int previous = lineSpacing_;
    // Guards the divisions by the line pitch below.
    if (size + previous <= 0) {
        return;
    }
    // The last line has no spacing after it, so the division comes out one short when there is
    // spacing. Three lines of size 16 with spacing 4 are 56 high: 56 / 20 = 2, plus 1. With
    // spacing 6 they become 3 * 22 - 6 = 60.
    const int lines = (height_ - 2 * topMargin_) / (size + previous) + (previous > 0 ? 1 : 0);
    // Without a laid-out line there is nothing to move; the spacing still
    // applies to the next text.
    if (lines <= 0) {
        lineSpacing_ = spacing;
        return;
    }
    const long long height =
        2LL * topMargin_ + static_cast<long long>(lines) * (size + spacing) - spacing;
    height_ = static_cast<std::int16_t>(std::clamp<long long>(height, 0, CMemDIB::kMaxSide));
    // A run's line follows from its position under the old spacing, so
    // blank lines (which have no runs) still count.
    TextRun* runs = Runs();
    for (TextRun* run = runs; run != nullptr && run->glyph != kRunEnd; ++run) {
        const int line = (run->y - topMargin_) / (size + previous);
        run->y = static_cast<std::int16_t>(run->y + line * (spacing - previous));
    }
    lineSpacing_ = spacing;
}
