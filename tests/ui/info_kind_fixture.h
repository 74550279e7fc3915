#pragma once
// The kind information windows over a running application on SDL's dummy
// video driver: numbered pictures for what they draw, messages "M<id>" and
// labels "L<id>", and the two realms' world.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/visual_object.h"
#include "tests/fixtures/two_realms.h"
#include "tests/ui/info_text_fakes.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/info_dlg.h"
#include "ui/keld_text.h"

namespace infotest {

using keldtest::Cp950;
using keldtest::FakeMessages;
using keldtest::Runs;

// The runs of |text| laid out in a value box of |chars| characters.
inline std::vector<std::pair<int, int>> BoxRuns(const std::string& text, int chars, int alignment) {
    CKeldText probe;
    probe.LayoutText(text, 8 * chars, 16, 7, 1, alignment);
    return Runs(&probe);
}

// A kind window that can run a script from its idle step.
template <class Window>
using Scripted = keldtest::Scripted<Window>;

class InfoKindTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        struct Picture {
            std::int32_t id;
            int width;
            int height;
        };
        // Bars, frames and the pictures the kind windows place.
        const Picture pictures[] = {
            {51, 32, 32},   {53, 24, 400},  {54, 24, 8},   {59, 8, 8},   {60, 8, 8},
            {61, 8, 8},     {62, 8, 8},     {63, 8, 8},    {64, 8, 8},   {65, 8, 8},
            {66, 8, 8},     {67, 8, 8},     {69, 8, 24},   {70, 4, 24},  {71, 8, 24},
            {72, 8, 24},    {73, 4, 24},    {74, 8, 24},   {75, 8, 24},  {76, 4, 24},
            {77, 8, 24},    {78, 4, 8},     {79, 4, 8},    {80, 4, 8},   {81, 8, 4},
            {82, 8, 4},     {83, 8, 4},     {84, 16, 40},  {85, 8, 40},  {86, 16, 40},
            {88, 264, 272}, {89, 224, 224}, {90, 8, 28},   {91, 4, 28},  {92, 8, 28},
            {93, 40, 40},   {94, 160, 160}, {95, 8, 24},   {96, 2, 24},  {97, 8, 24},
            {99, 40, 40},   {101, 8, 24},   {102, 2, 24},  {103, 8, 24}, {104, 144, 32},
            {290, 32, 16},  {291, 32, 16},  {292, 32, 16},
        };
        for (const Picture& p : pictures) {
            AddNumbered(p.id, p.width, p.height, 1 + p.id % 9);
        }
    }

    static CVisualObject* ObjectOf(CInfoDlg& dialog, const CDIB* sprite) {
        return sprite != nullptr ? dialog.FindObjectOf(sprite) : nullptr;
    }

    FakeMessages messages_;
    platform::ScopedService<IMessageEngines> useMessages_{messages_};
    platform::ScopedService<IMessageTextSource> useLabels_{messages_};
    fixtures::TwoRealms realms_;
};

}  // namespace infotest
