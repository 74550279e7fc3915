#pragma once
// The information windows (persons, items, units, regions, cities, corps and
// forces) over the two realms of the fixtures, on SDL's dummy video driver:
// messages "M<id>" and labels "L<id>", numbered pictures for what the windows
// draw, the rulers and the commander named 中, 文 and 字, and helpers that
// read what a text was laid out into and which objects show what.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/visual_object.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/two_realms.h"
#include "tests/ui/info_text_fakes.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/info/info_dlg.h"
#include "ui/pictures/main_map_view.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_text.h"

namespace infotest {

using keldtest::Cp950;
using keldtest::FakeMessages;
using keldtest::Glyphs;
using keldtest::Runs;
using keldtest::Scripted;

// The runs of |text| laid out in a value box of |chars| characters.
inline std::vector<std::pair<int, int>> BoxRuns(const std::string& text, int chars, int alignment) {
    CKeldText probe;
    probe.LayoutText(text, 8 * chars, 16, 7, 1, alignment);
    return Runs(&probe);
}

// The glyph entries of a text laid out as the lines lay theirs out.
inline std::vector<int> GlyphsOf(const std::string& text, int font = 1) {
    CKeldText probe;
    probe.LayoutText(text, 400, 32, 7, font, CKeldText::kLeft);
    return Glyphs(&probe);
}

// The fixture's labels ("L<id>"), and one person's biography.
class BiographySource : public IMessageTextSource {
public:
    BiographySource(const CPersonData& person, std::string biography)
        : id_(BiographyMessageId(person.GetKey())), biography_(std::move(biography)) {}
    std::string MessageText(std::int32_t id) override {
        return id == id_ ? biography_ : std::string("L").append(std::to_string(id));
    }

private:
    std::int32_t id_;
    std::string biography_;
};

// A shown main map that answers every picture.
class FakeMapView : public CNullMainMapView {
public:
    bool IsShownView() override { return true; }
    CMemDIB* TakeMapPicture(platform::Point mapPoint, int width, int height) override {
        asked.push_back({mapPoint.x, mapPoint.y, width, height});
        auto* dib = new CMemDIB;
        if (!dib->Create(16, width, height, nullptr, true)) {
            delete dib;
            return nullptr;
        }
        dib->AddRef();
        return dib;
    }

    std::vector<std::vector<int>> asked;
};

class InfoWindowTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        struct Picture {
            std::int32_t id;
            int width;
            int height;
        };
        // Bars, frames (header caps 16 and a middle of 8, as the framework's
        // tests) and the pictures the windows place.
        const Picture pictures[] = {
            {30, 400, 120}, {31, 51, 51},  {51, 32, 32},   {53, 24, 400},  {54, 24, 8},
            {55, 24, 400},  {56, 24, 8},   {57, 24, 400},  {58, 24, 8},    {59, 8, 8},
            {60, 8, 8},     {61, 8, 8},    {62, 8, 8},     {63, 8, 8},     {64, 8, 8},
            {65, 8, 8},     {66, 8, 8},    {67, 8, 8},     {69, 8, 24},    {70, 4, 24},
            {71, 8, 24},    {72, 8, 24},   {73, 4, 24},    {74, 8, 24},    {75, 8, 24},
            {76, 4, 24},    {77, 8, 24},   {78, 4, 8},     {79, 4, 8},     {80, 4, 8},
            {81, 8, 4},     {82, 8, 4},    {83, 8, 4},     {84, 16, 40},   {85, 8, 40},
            {86, 16, 40},   {87, 64, 32},  {88, 264, 272}, {89, 224, 224}, {90, 8, 28},
            {91, 4, 28},    {92, 8, 28},   {93, 40, 40},   {94, 160, 160}, {95, 8, 24},
            {96, 2, 24},    {97, 8, 24},   {99, 40, 40},   {100, 480, 40}, {101, 8, 24},
            {102, 2, 24},   {103, 8, 24},  {104, 144, 32}, {114, 72, 32},  {115, 120, 32},
            {290, 32, 16},  {291, 32, 16}, {292, 32, 16},
        };
        for (const Picture& p : pictures) {
            AddNumbered(p.id, p.width, p.height, 1 + p.id % 9);
        }
        const char* const names[] = {"中", "文", "字"};
        CPersonData* const persons[] = {realms_.rulerA, realms_.rulerB, realms_.commander};
        for (std::size_t i = 0; i < std::size(persons); ++i) {
            persons[i]->SetFamilyNameText(Cp950(names[i]).c_str());
            persons[i]->SetGivenNameText("");
        }
    }

    static CVisualObject* ObjectOf(CInfoDlg& dialog, const CDIB* sprite) {
        return sprite != nullptr ? dialog.FindObjectOf(sprite) : nullptr;
    }
    static CVisualObject* ObjectShowing(CInfoDlg& dialog, std::int32_t picture) {
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
                return object;
            }
        }
        return nullptr;
    }
    // The header bar's width, 0 without one.
    static int HeaderBarWidth(CInfoDlg& dialog) {
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->layer_ == CInfoDlg::kHeaderBarLayer &&
                object->userFlags_ == CInfoDlg::kHeaderBarGroup && object->x_ == 56 &&
                object->y_ == 35) {
                return object->GetSprite()->GetWidth();
            }
        }
        return 0;
    }
    // The explanation an item gives while it has the focus: the strip's
    // glyphs. The focus comes from the first row, which explains nothing.
    static std::vector<int> ExplanationOf(CInfoDlg& dialog, int item) {
        dialog.SetFocusItem(CInfoDlg::kFirstRowId);
        dialog.SetFocusItem(item);
        return Glyphs(&dialog.GetExplanation());
    }
    // The strip's glyphs for message |id|.
    static std::vector<int> StripGlyphs(int id) {
        CKeldExplanationItem probe;
        probe.SetTextColoured(std::string("M").append(std::to_string(id)), 1);
        return Glyphs(&probe);
    }
    static void Command(CInfoDlg& dialog, int id) {
        Send(dialog, platform::WM_COMMAND, static_cast<platform::WPARAM>(id));
    }
    std::vector<int> ValueGlyphs(const CInfoDlg& dialog, int line) const {
        return Glyphs(dialog.GetValue(line));
    }

    FakeMessages messages_;
    platform::ScopedService<IMessageEngines> useMessages_{messages_};
    platform::ScopedService<IMessageTextSource> useLabels_{messages_};
    fixtures::TwoRealms realms_;
};

}  // namespace infotest
