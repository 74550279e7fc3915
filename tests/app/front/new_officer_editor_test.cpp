// The new-officer editor on SDL's dummy driver: a new officer's defaults
// and the tactics bought with its points, the birth year held between the
// parent and the eldest child, the ages at the scenarios' starts, the
// register button by the names, the unlimited mode, the results of a run
// and the biography confirmed in its dialog.

#include "app/front/make_new_bushou_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/front/front_end_layouts.h"
#include "app/front/new_officer_rules.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/heihou_data.h"
#include "platform/codepage950.h"
#include "tests/app/registration_fixture.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/message_recorders.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/retsuden_dlg.h"
#include "ui/dialogs/text_entry_frame.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/text/keld_edit_ctrl.h"
#include "ui/text/keld_text.h"

namespace {

using NewOfficerDlg = CMakeNewBushouDlg;
using registrationtest::ShownMessage;

// Keeps each sound as one number, channel * 1000 + id, so a test can compare a whole run of sounds
// with a plain list. For ids below 1000 the pair can be read back: 146 is sound 146 on channel 0.
// The third argument is not recorded.
class SoundLog : public CNullMediaManager {
public:
    void PlaySoundOnChannel(int channel, int id, int) override {
        sounds.push_back(channel * 1000 + id);
    }
    std::vector<int> sounds;
};

// The editor works on state that outlives a dialog: the one edited officer, the unlimited flag and
// the installed data folder. SetUp gives each test a known start and TearDown puts the folder back
// and resets the officer and the flag, so that nothing a test edits reaches the next one.
class NewOfficerEditor : public registrationtest::RegistrationTest {
protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        // The old folder has to be read before the scratch folder replaces it, since TearDown
        // restores it from here.
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(data_.path());
        // Scenario 0 starts in 184, scenario 8 in 226; the others have no
        // file and count from 130.
        WriteHead(0, 184);
        WriteHead(8, 226);
        // The tactic records are shared too, so each one the editor shows is loaded afresh from a
        // zeroed record, whatever an earlier test left in it.
        for (int t = 0; t < kEditorTacticCount; ++t) {
            std::vector<uint8_t> record(CHeihouData::kScenarioRecordSize, 0);
            CByteCursor cursor(record.data(), record.size());
            GetHeihouData(t)->Load(cursor, t);
        }
        SetEditorUnlimitedFlag(0);
        // Slot 5 belongs to person number 705, the number the tests open the editor with;
        // registering 705 fills GetTourokuPersonData(5).
        EditedOfficer().InitAsRegistered(5);
    }
    void TearDown() override {
        SetEditorUnlimitedFlag(0);
        EditedOfficer().InitAsRegistered(0);
        SetInstalledDataFolder(previousFolder_);
        RegistrationTest::TearDown();
    }

    // Writes a scenario file with nothing but its head chunk: the scenario number in byte 20, the
    // start day in bytes 24 and 25, low byte first, and zeros elsewhere. A failed write ends only
    // this helper, though the test is still marked as failed.
    void WriteHead(int scenario, int startYear) {
        std::vector<uint8_t> head(82, 0);
        head[20] = static_cast<uint8_t>(scenario);
        // Days count from the year 130 in years of 360 days: 184 gives 54 * 360 = 19440, stored as
        // F0 4B, and 226 gives 96 * 360 = 34560, stored as 00 87. Two bytes reach as far as the
        // start of 312 (182 * 360 = 65520); a year before 130 would turn negative.
        const int day = (startYear - 130) * 360;
        head[24] = static_cast<uint8_t>(day & 0xFF);
        head[25] = static_cast<uint8_t>(day >> 8);
        ASSERT_TRUE(fixtures::WriteRiffFile(ScenarioFileName(scenario), "QVSC", {{"head", head}}));
    }

    // The unknown tactics whose buttons are enabled.
    static std::set<int> Affordable(NewOfficerDlg& dialog) {
        std::set<int> enabled;
        for (int t = 0; t < kEditorTacticCount; ++t) {
            // Known tactics are left out because their buttons stay enabled whatever points
            // remain, so that they can be given back; they would say nothing about what is
            // affordable.
            if (!EditedOfficer().KnowsTactic(t) &&
                dialog.IsItemEnabled(NewOfficerDlg::kFirstTactic + t)) {
                enabled.insert(t);
            }
        }
        return enabled;
    }
    // Puts the button into its new check state first and only then sends its command, so the
    // dialog's handler runs with the button already as the player's click would leave it.
    static void Toggle(NewOfficerDlg& dialog, int tactic, bool on) {
        const int id = NewOfficerDlg::kFirstTactic + tactic;
        if (on) {
            dialog.CheckItem(id);
        } else {
            dialog.UncheckItem(id);
        }
        Command(dialog, id);
    }
    // Fills the family name (1200) and the given name (1201) and commits them by a direct call,
    // without moving the focus. The last test takes the other way, where leaving a field commits
    // it.
    static void Names(NewOfficerDlg& dialog, const std::string& family, const std::string& given) {
        dialog.GetEdit(1200).SetText(family);
        dialog.GetEdit(1201).SetText(given);
        dialog.CommitNames();
    }

    fixtures::ScratchFolder data_;
    std::filesystem::path previousFolder_;
    // The order of these members matters: the recorder is built on calls_, and useSounds_ on
    // sounds_. Members are destroyed in reverse, so the sound service is uninstalled before the
    // log it points to is gone.
    msgtest::CallList calls_;
    msgtest::DialogRecorder windows_{calls_};
    SoundLog sounds_;
    platform::ScopedService<IMediaManager> useSounds_{sounds_};
};

TEST_F(NewOfficerEditor, ANewOfficerStartsWithItsDefaultsAndBuysTacticsWithItsPoints) {
    Officer(0, 900, 686);
    Officer(1, 901, 687);
    NewOfficerDlg dialog(705, NewOfficerDlg::kNewOfficer);
    ASSERT_NE(dialog.Create(), 0);
    // The new face is the number right after 686 and 687, which the two officers above were given.
    EXPECT_EQ(EditedOfficer().GetFace(), 688);
    EXPECT_EQ(dialog.GetShownText(1114), "35P");
    EXPECT_EQ(dialog.GetShownText(1106), "150");
    // The four abilities start at 50 and are shown padded to three places, hence the leading
    // blank.
    for (int id = 1102; id <= 1105; ++id) {
        EXPECT_EQ(dialog.GetShownText(id), " 50") << id;
    }
    EXPECT_EQ(dialog.GetSlider().GetValue(), 150);

    // "奮迅" (16) and "突擊" (18): only "營造" (1) is left.
    Toggle(dialog, 2, true);
    // The points left are 35 - 16 - 18 = 1, padded to two places before the P. Only tactic 19,
    // which costs 1, can still be bought.
    Toggle(dialog, 5, true);
    EXPECT_EQ(dialog.GetShownText(1114), " 1P");
    EXPECT_EQ(Affordable(dialog), (std::set<int>{19}));
    EXPECT_NE(dialog.IsItemEnabled(NewOfficerDlg::kFirstTactic + 2), 0)
        << "a known tactic stays enabled";
    EXPECT_NE(dialog.IsItemChecked(NewOfficerDlg::kFirstTactic + 5), 0);
    // Unchecking "突擊" gives its 18 back: all but the 20s and 22s.
    Toggle(dialog, 5, false);
    EXPECT_EQ(dialog.GetShownText(1114), "19P");
    std::set<int> expected;
    // With 1 + 18 = 19 points again, every tactic costing up to 19 must be enabled. Tactic 2 is
    // still known and so is skipped, as Affordable skips it.
    for (int t = 0; t < kEditorTacticCount; ++t) {
        if (t != 2 && TacticPointCost(t) <= 19) {
            expected.insert(t);
        }
    }
    EXPECT_EQ(Affordable(dialog), expected);
}

TEST_F(NewOfficerEditor, TheBirthYearStaysBetweenTheParentAndTheEldestChild) {
    fixtures::SmallWorld world;
    ResetTourokuPersons();
    CPersonData* parent = world.AddPerson(10, 3);
    parent->SetBirthYear(160);
    CPersonData* child = world.AddPerson(11, 3);
    child->SetBirthYear(200);
    // The parent number 705 makes this person the edited officer's child; it is where the bound of
    // 200 checked below comes from.
    child->SetParentNumber(705);
    CTourokuPersonData& officer = EditedOfficer();
    officer.InitAsRegistered(5);
    officer.SetParentNumber(10);
    officer.SetBirthYear(176);
    // kBackFromFaces opens the editor on the edited officer as he stands. kNewOfficer would start
    // him from the defaults and lose the parent and the year set above.
    NewOfficerDlg dialog(705, NewOfficerDlg::kBackFromFaces);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.GetChildBound(), 200);
    // The "~" is no tilde of its own: it is byte 0x7E, the second half of the two-byte CP950
    // character that \xa6 begins. Only the parent's year is shown here, not the child's.
    EXPECT_EQ(dialog.GetShownText(1112), std::string("160\xa6~") + "\xa1\xe3");

    struct Step {
        int id;
        int slider;  // for 1300
        int year;
        int refusal;  // message id mod 100, 0 none
    };
    // Parent and child must be at least 14 years apart from the officer, so his year runs from 160
    // + 14 = 174 to 200 - 14 = 186, both included. From 176 two steps reach 174 and the third is
    // refused; at the other end 186 is accepted and 187 is not.
    const Step steps[] = {
        {NewOfficerDlg::kBirthEarlier, 0, 175, 0},   {NewOfficerDlg::kBirthEarlier, 0, 174, 0},
        {NewOfficerDlg::kBirthEarlier, 0, 174, 21},  {NewOfficerDlg::kBirthSlider, 170, 174, 21},
        {NewOfficerDlg::kBirthSlider, 186, 186, 0},  {NewOfficerDlg::kBirthLater, 0, 186, 22},
        {NewOfficerDlg::kBirthSlider, 190, 186, 22}, {NewOfficerDlg::kBirthEarlier, 0, 185, 0},
        {NewOfficerDlg::kBirthLater, 0, 186, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.year);
        // Emptied before each step, so that the count below is of this step's refusals alone.
        windows_.windows.clear();
        if (s.id == NewOfficerDlg::kBirthSlider) {
            // Setting the value only moves the slider; the command sent next makes the dialog take
            // it up. The cast is needed because the dialog hands its slider out as const.
            const_cast<CKeldCGSliderCtrl&>(dialog.GetSlider()).SetValue(s.slider);
        }
        Command(dialog, s.id);
        EXPECT_EQ(officer.GetBirthYear(), s.year);
        // The slider must follow the officer also after a refusal: put to 170 it returns to 174,
        // and put to 190 it returns to 186.
        EXPECT_EQ(dialog.GetSlider().GetValue(), s.year);
        EXPECT_EQ(dialog.GetShownText(1106), std::to_string(s.year));
        if (s.refusal == 0) {
            EXPECT_TRUE(windows_.windows.empty());
        } else {
            ASSERT_EQ(windows_.windows.size(), 1u);
            // The message text's length carries the message's number here, so a text of 21
            // characters stands for message 21 mod 100.
            EXPECT_EQ(windows_.windows[0].text.size(), static_cast<std::size_t>(s.refusal));
            EXPECT_EQ(windows_.windows[0].values, (std::vector<int>{165, 27}));
        }
    }
    // Born too late for the eldest child (an imported file): a step earlier
    // is no refusal.
    officer.SetBirthYear(190);
    // The year 190 is set behind the dialog's back and lies above the bound of 186. The step to
    // 189 is still above it, yet is accepted because it moves toward the allowed range.
    windows_.windows.clear();
    Command(dialog, NewOfficerDlg::kBirthEarlier);
    EXPECT_EQ(officer.GetBirthYear(), 189);
    EXPECT_TRUE(windows_.windows.empty());
}

TEST_F(NewOfficerEditor, TheAgesAtTheScenarioStartsShowDeathAndNotYetBorn) {
    struct Case {
        int birth;
        std::vector<std::string> ages;  // scenarios 0, 3, 6, 8, 9
    };
    // As with the "~" above, the backtick is the second byte (0x60) of a CP950 character, not
    // punctuation.
    const std::string dead = "\xa6\xba\xa4`";  // 死亡
    const std::string years = "\xb7\xb3";      // 歲
    // Ages count the birth year as 1: born in 135, the officer is 184 - 135 + 1 = 50 in scenario
    // 0. In 226 the one born in 137 is 90 and still alive, while the one born in 135 would be 92
    // and is shown dead. Scenarios 3, 6 and 9 have no file and start in 130, before all these
    // births, so they show "--", as does 184 for a birth in 185.
    const Case cases[] = {
        {135, {"50" + years, "--", "--", dead, "--"}},
        {137, {"48" + years, "--", "--", "90" + years, "--"}},
        {184, {" 1" + years, "--", "--", "43" + years, "--"}},
        {185, {"--", "--", "--", "42" + years, "--"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth);
        EditedOfficer().SetBirthYear(c.birth);
        NewOfficerDlg dialog(705, NewOfficerDlg::kBackFromFaces);
        ASSERT_NE(dialog.Create(), 0);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(dialog.GetShownText(1107 + k), c.ages[static_cast<std::size_t>(k)]) << k;
        }
        EXPECT_EQ(dialog.GetShownText(1101), std::to_string(c.birth) + "\xa6~\xa1\xe3");
    }
}

// The demo data, as the editor runs over it: its world behind the menus
// and its texts.
class NewOfficerEditorOnDemoData : public NewOfficerEditor {
protected:
    // The base runs first, so its scenario heads go to the scratch folder and the folder to
    // restore is already noted when the demo folder is put in. TearDown therefore needs no
    // override.
    void SetUp() override {
        NewOfficerEditor::SetUp();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        std::string error;
        ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines_, error)) << error;
        texts_.emplace(engines_.gameText.get(), engines_.biography.get());
    }

    MessageEngines engines_;
    // Optional because the engines exist only once they have been opened in SetUp. Declared after
    // engines_, it is destroyed first and so takes the texts out of use while their engines still
    // live.
    std::optional<ScopedMessageEngines> texts_;
};

// The demo data has a scenario under each of the five numbers the editor
// reads: every row shows its scenario with its start year, and the ages
// count from those years.
TEST_F(NewOfficerEditorOnDemoData, EveryScenarioRowShowsItsScenario) {
    const std::string rows[] = {"190年示範劇本一", "200年示範劇本二", "210年示範劇本三",
                                "195年示範劇本四", "220年示範劇本五"};
    // Again the birth year counts as 1: for 150 the start in 190 gives 190 - 150 + 1 = 41, and the
    // start in 220 gives 71.
    const int ages[] = {41, 51, 61, 46, 71};
    EditedOfficer().SetBirthYear(150);
    NewOfficerDlg dialog(705, NewOfficerDlg::kBackFromFaces);
    ASSERT_NE(dialog.Create(), 0);
    for (int k = 0; k < NewOfficerDlg::kScenarioCount; ++k) {
        SCOPED_TRACE(k);
        const std::size_t row = static_cast<std::size_t>(k);
        std::string shown;
        // The row texts are looked up by where they are drawn, 20 pixels apart on layer 4. If
        // nothing stands at the place, shown stays empty and the comparison below fails.
        for (const CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->x_ == 307 && object->y_ == 404 + 20 * k && object->layer_ == 4) {
                shown = keldtest::ShownText(dynamic_cast<const CKeldText*>(object->GetSprite()));
            }
        }
        // The expected text goes through a CKeldText as well, so that both sides are read back by
        // the same ShownText.
        CKeldText expected;
        expected.InitText(platform::Utf8ToCp950(rows[row]).value_or("?"), 7, 0, 0, 1);
        EXPECT_EQ(shown, keldtest::ShownText(expected));
        EXPECT_EQ(dialog.GetShownText(1107 + k), std::to_string(ages[row]) + "\xb7\xb3");
    }
}

// The persons the demo world holds out of play for its events are no
// partner the editor offers: its list has the world's persons alone.
TEST_F(NewOfficerEditorOnDemoData, OffersNoPersonOutOfPlayAsPartner) {
    ASSERT_TRUE(StartScenario(0));
    std::vector<const CPersonData*> offered;
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        // Posted, not sent: the command opens a modal list, and this step must have returned
        // before the next one can work on that list.
        VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, NewOfficerDlg::kPickPartner, 0);
    });
    modalsteps::Push<CKeldListDlg>([&](CKeldListDlg& d) {
        CKeldDataList rows;
        d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
        for (int i = 0; i < rows.GetCount(); ++i) {
            offered.push_back(DowncastIfValid<CPersonData>(rows.GetAtIndex(i)));
        }
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) { Command(d, CStartupDlg::kCloseId); });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kBackFromFaces), -1);
    // Without this an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(offered.empty());
    for (const CPersonData* person : offered) {
        // A row that is no valid person arrives here as null.
        ASSERT_NE(person, nullptr);
        EXPECT_NE(person->GetStatus(), CPersonData::kStatusOutside) << person->GetPersonNumber();
    }
}

// (A lone lead byte never stays in a name field; the rules' tests take
// that case.)
TEST_F(NewOfficerEditor, TheRegisterButtonNeedsTwoNamesOfWholeCharacters) {
    NewOfficerDlg dialog(705, NewOfficerDlg::kNewOfficer);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.IsItemEnabled(NewOfficerDlg::kRegister), 0) << "no names yet";
    struct Case {
        std::string family;
        std::string given;
        bool enabled;
        int explanation;  // mod 100 when disabled
    };
    // The "a" is a literal of its own because it is a hex digit and would otherwise be read into
    // the \xa4 escape. A lead byte followed by a blank (\xa4\x20) is no whole character either.
    // Explanation 17 goes with such names, 48 with a missing name and 49 with a pair that can be
    // registered.
    const Case cases[] = {
        {"\xa4\xa4", "\xa4\xe5", true, 49},  // 中 文
        {"\xa4\xa4"
         "a",
         "\xa4\xe5", false, 17},  // 中a
        {"\xa4\x20", "\xa4\xe5", false, 17},
        {"", "\xa4\xe5", false, 48},
        {"\xa4\xa4", "", false, 48},
        {"\xa4\xa4\xa4\xe5", "\xa4\xe5", true, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.family + "|" + c.given));
        // Both fields are overwritten each time, so one dialog serves all the cases and the button
        // must go off and on again with them.
        Names(dialog, c.family, c.given);
        EXPECT_EQ(dialog.IsItemEnabled(NewOfficerDlg::kRegister) != 0, c.enabled);
        dialog.ShowHoverExplanation(NewOfficerDlg::kRegister);
        EXPECT_EQ(ShownMessage(dialog.GetExplanation()), c.explanation);
        EXPECT_EQ(dialog.GetShownText(1100), c.family + c.given);
    }
}

TEST_F(NewOfficerEditor, TenPressesOfTheLastTacticOpenTheUnlimitedModeThatRegisters) {
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        Names(d, "\xa4\xa4", "\xa4\xe5");
        // Nine presses are one short of opening the mode, so the flag must still be 0.
        for (int i = 0; i < 9; ++i) {
            Command(d, NewOfficerDlg::kLastTactic);
        }
        EXPECT_EQ(GetEditorUnlimitedFlag(), 0);
        Command(d, NewOfficerDlg::kFirstTactic);  // breaks the run of presses
        for (int i = 0; i < 10; ++i) {
            Command(d, NewOfficerDlg::kLastTactic);
        }
        EXPECT_EQ(GetEditorUnlimitedFlag(), 1);
        EXPECT_EQ(d.GetShownText(1114), "99P");
        Command(d, NewOfficerDlg::kRegister);
    });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kNewOfficer), NewOfficerDlg::kRegistered);
    EXPECT_EQ(sounds_.sounds, (std::vector<int>{146}));
    const CTourokuPersonData& record = *GetTourokuPersonData(5);
    EXPECT_STREQ(record.GivenName(), "\xa4\xe5");
    EXPECT_EQ(record.GetParam(86), 7);
    // In the unlimited mode each of the nine categories is registered with its talent and an
    // experience from 900 to 949, hence a range and not one value.
    for (int c = 0; c < 9; ++c) {
        EXPECT_GE(record.GetCategoryExp(c), 900);
        EXPECT_LT(record.GetCategoryExp(c), 950);
        EXPECT_TRUE(record.HasCategoryTalent(c));
    }
    // The officer reopens in the unlimited mode.
    SetEditorUnlimitedFlag(0);
    NewOfficerDlg again(705, NewOfficerDlg::kChangeOfficer);
    EXPECT_EQ(GetEditorUnlimitedFlag(), 1);
}

TEST_F(NewOfficerEditor, ARunEndsByTheFaceButtonOrByLeavingAfterTheQuestion) {
    modalsteps::Push<NewOfficerDlg>(
        [](NewOfficerDlg& d) { Command(d, NewOfficerDlg::kFaceButton); });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kNewOfficer), NewOfficerDlg::kChooseFace);
    // Back from the chooser: the face chosen, the rest as it was.
    EditedOfficer().SetBirthYear(190);
    SetEditedOfficerFace(700);
    EXPECT_EQ(IsEditedOfficerMale(), 1);
    // The answers are used in order: the first question is declined and the dialog stays open, the
    // second is accepted and ends the run.
    windows_.yesNoAnswers = {false, true};
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        Command(d, NewOfficerDlg::kFemale);
        Command(d, NewOfficerDlg::kBack);
        EXPECT_EQ(d.GetResult(), -1) << "no keeps it open";
        Command(d, NewOfficerDlg::kBack);
    });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kBackFromFaces), NewOfficerDlg::kLeft);
    // One question for each press of the back button.
    EXPECT_EQ(windows_.windows.size(), 2u);
    EXPECT_EQ(EditedOfficer().GetFace(), 700);
    EXPECT_EQ(EditedOfficer().GetBirthYear(), 190);
    // The change to female holds although the player left: the editor writes to the edited officer
    // at once, and leaving does not undo it.
    EXPECT_EQ(IsEditedOfficerMale(), 0);
}

// The biography dialog breaks the text into lines of 36 bytes with CR LF;
// a text of 146 bytes comes back as 154, and byte 151 would cut the fifth
// line's first character in two.
TEST_F(NewOfficerEditor, AConfirmedBiographyIsCutOnACharacterBoundary) {
    std::string zhong;
    for (int i = 0; i < 18; ++i) {
        zhong += "\xa4\xa4";
    }
    const std::string half = zhong.substr(2);  // 17 characters
    // 1 + 34 + 34 + 1 + 36 + 36 + 4 = 146 bytes. The single letters make the first two lines break
    // at 35 bytes, as a two-byte character no longer fits into 36; the next two take 36 each. With
    // four CR LF the text has 154 bytes, and its fifth line starts at 35 + 35 + 36 + 36 + 8 = 150.
    const std::string typed = "a" + half + half + "b" + zhong + zhong + "\xa4\xa4\xa4\xa4";
    ASSERT_EQ(typed.size(), 146u);
    std::string accepted;
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, NewOfficerDlg::kWriteBiography, 0);
    });
    modalsteps::Push<CRetsudenDlg>([&](CRetsudenDlg& d) {
        dynamic_cast<CKeldEditCtrl&>(*d.GetItemImage(TextEntryFrame::kEditId)).SetText(typed);
        Command(d, TextEntryFrame::kAcceptId);
        // Read inside the step, while the biography dialog still exists.
        accepted = d.GetText();
    });
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) { Command(d, CStartupDlg::kCloseId); });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kNewOfficer), -1);
    ASSERT_GE(accepted.size(), 152u);
    ASSERT_EQ(accepted.substr(148, 4), "\r\n\xa4\xa4") << "a character starts at byte 150";
    const std::string biography = EditedOfficer().Biography();
    // Keeping 151 bytes would leave a lone lead byte at the end, so the text stops at 150, just
    // after the fourth line break.
    EXPECT_EQ(biography, accepted.substr(0, 150));
}

TEST_F(NewOfficerEditor, TheParentIsPickedFromThoseBornFourteenYearsBefore) {
    fixtures::SmallWorld world;
    ResetTourokuPersons();
    struct Born {
        int number;
        int year;
    };
    // 660 is one of the predefined families' persons, never offered.
    for (const Born& b : {Born{10, 150}, Born{11, 170}, Born{12, 162}, Born{660, 140}}) {
        world.AddPerson(b.number, 3)->SetBirthYear(b.year);
    }
    // The officer must take over this bond group along with the parent, as the last check shows.
    GetPersonData(12)->SetBondGroup(77);
    CTourokuPersonData& officer = EditedOfficer();
    officer.InitAsRegistered(5);
    officer.SetBirthYear(176);
    std::vector<CGameData*> offered;
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        EXPECT_EQ(d.IsItemEnabled(NewOfficerDlg::kClearParent), 0);
        VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, NewOfficerDlg::kPickParent, 0);
    });
    modalsteps::Push<CKeldListDlg>([&](CKeldListDlg& d) {
        CKeldDataList rows;
        d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
        for (int i = 0; i < rows.GetCount(); ++i) {
            offered.push_back(rows.GetAtIndex(i));
        }
        // The rows by birth year: 150, then 162.
        d.NotifyCommand(CGameListDlg::kFirstLineId + 1);
    });
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        EXPECT_NE(d.IsItemEnabled(NewOfficerDlg::kClearParent), 0);
        EXPECT_EQ(d.GetShownText(1112), "162\xa6~\xa1\xe3");
        Command(d, CStartupDlg::kCloseId);
    });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kBackFromFaces), -1);
    // Compared as sets, so that this check does not depend on the list's order; the row picked
    // above does.
    EXPECT_EQ(std::set<CGameData*>(offered.begin(), offered.end()),
              (std::set<CGameData*>{GetPersonData(10), GetPersonData(12)}));
    EXPECT_EQ(officer.GetParentNumber(), 12);
    EXPECT_EQ(officer.GetBondGroup(), 77);
}

TEST_F(NewOfficerEditor, AnAbilityComesFromTheNumberEntryAndNamesFromTheFieldsOnLeaving) {
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        // Ability 1 is used throughout: its button is the first one's id + 1, its text is 1102 + 1
        // = 1103 and its value is GetBaseAbility(1).
        VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, NewOfficerDlg::kFirstAbilityButton + 1,
                      0);
    });
    modalsteps::Push<CCalcDlg>([](CCalcDlg& d) {
        // Cleared first, so that the two digits alone make up the number: 7, then 77.
        Command(d, CCalcDlg::kClear);
        Command(d, CCalcDlg::kDigit0 + 7);
        Command(d, CCalcDlg::kDigit0 + 7);
        Command(d, CCalcDlg::kOk);
    });
    modalsteps::Push<NewOfficerDlg>([](NewOfficerDlg& d) {
        EXPECT_EQ(d.GetShownText(1103), " 77");
        // CommitNames is not called here. Moving the focus to 1201 commits the family name, and
        // moving it on to the register button commits the given name, which is what enables that
        // button.
        ASSERT_NE(d.SetFocusItem(1200), 0);
        d.GetEdit(1200).SetText("\xa4\xa4");
        ASSERT_NE(d.SetFocusItem(1201), 0);
        d.GetEdit(1201).SetText("\xa4\xe5");
        ASSERT_NE(d.SetFocusItem(NewOfficerDlg::kRegister), 0);
        EXPECT_EQ(d.GetShownText(1100), "\xa4\xa4\xa4\xe5");
        EXPECT_NE(d.IsItemEnabled(NewOfficerDlg::kRegister), 0);
        Command(d, CStartupDlg::kCloseId);
    });
    EXPECT_EQ(RunNewOfficerEditor(705, NewOfficerDlg::kNewOfficer), -1);
    EXPECT_EQ(EditedOfficer().GetBaseAbility(1), 77);
    // The neighbouring ability keeps its default, so the entry reached only the one whose button
    // was pressed.
    EXPECT_EQ(EditedOfficer().GetBaseAbility(0), 50);
}

}  // namespace
