#include "app/officer_import.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "app/app_shared.h"
#include "app/select_kao_dlg.h"
#include "app/startup_text.h"
#include "game/messages/message_engine.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/previous_product_save.h"
#include "game/world/registered_files.h"
#include "game/world/touroku_person_data.h"
#include "game/world/user_data_paths.h"
#include "game/world/world_tables.h"
#include "platform/diagnostics.h"
#include "ui/list_picks.h"
#include "ui/message_api.h"

namespace {

constexpr int kFirstWomanFaceIndex = 70;
// A place's own key is 800 + its index.
constexpr int kFirstPlaceKey = 800;
constexpr std::uint32_t kNothingReadMessage = 7425;
constexpr std::uint32_t kManyFilesMessage = 8287;
constexpr int kPickPrompt = 8054;
constexpr int kMostFilesRead = kTourokuPersonCount;
constexpr char kImportCategory[] = "officer import";

// The face the last choice gave; 0 before the first.
int g_lastFaceChoice = 0;

bool IsRegistrationFace(int face) {
    return face >= kFirstRegistrationFace && face < kFirstRegistrationFace + kTourokuPersonCount;
}

// The 100 places as they are, to put back should the file they were just
// saved to not read back.
class PlacesSnapshot {
public:
    PlacesSnapshot() {
        for (int i = 0; i < kTourokuPersonCount; ++i) {
            auto copy = std::make_unique<CTourokuPersonData>();
            copy->InitAsRegistered(i);
            copy->CopyFrom(*GetTourokuPersonData(i));
            places_.push_back(std::move(copy));
        }
    }

    // The places from the saved file, else as they were.
    void Reload() const {
        if (LoadTourokuPersonFile() == TourokuFileLoad::kLoaded) {
            return;
        }
        platform::ReportError(kImportCategory,
                              "the registered officers did not read back; kept as they were");
        for (int i = 0; i < kTourokuPersonCount; ++i) {
            GetTourokuPersonData(i)->CopyFrom(*places_[static_cast<size_t>(i)]);
        }
        CopyRegisteredOfficersIntoPersons();
    }

private:
    std::vector<std::unique_ptr<CTourokuPersonData>> places_;
};

// Reads officers into places 0, 1, ... (and their person entries), each
// with a face from the marks, which it marks; returns how many it read.
using OfficerReader = std::function<int(RegistrationFaceMarks& faces)>;

// The frame both importers share: the officers read into the emptied
// places are offered, and the picks go into the free places of the
// officers as saved. Without the save nothing is done, so that the
// officers in memory are never lost.
int ImportIntoFreePlaces(const OfficerReader& read, bool emptyBiography) {
    if (FindFreeTourokuPersonData() == nullptr) {
        Narrate(std::string(StartupText(kNoRoomText)));
        return 0;
    }
    if (!SaveTourokuPersonFile()) {
        platform::ReportError(kImportCategory, "the registered officers could not be saved first");
        return 0;
    }
    const PlacesSnapshot saved;
    int freePlaces = 0;
    RegistrationFaceMarks faces{};
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        const CTourokuPersonData& place = *GetTourokuPersonData(i);
        if (place.IsEmpty()) {
            ++freePlaces;
        } else if (IsRegistrationFace(place.GetFace())) {
            faces[static_cast<size_t>(place.GetFace() - kFirstRegistrationFace)] = true;
        }
    }
    ResetTourokuPersons();

    const int count = read(faces);
    if (count == 0) {
        Narrate(FormatMessageText(kNothingReadMessage));
        saved.Reload();
        return 0;
    }
    if (count > kMostFilesRead - 1) {
        Narrate(FormatMessageText(kManyFilesMessage));
    }
    CPersonList candidates;
    for (int i = 0; i < count; ++i) {
        candidates.AddTail(GetTourokuPersonData(i)->GetPersonRecord());
    }
    CPersonList chosen;
    std::vector<std::unique_ptr<CTourokuPersonData>> picks;
    if (PickPersons(chosen, candidates, std::min(count, freePlaces), kPickPrompt, nullptr, 0,
                    nullptr) == 1) {
        for (int i = 0; i < chosen.GetCount(); ++i) {
            auto* person = static_cast<CPersonData*>(chosen.GetAtIndex(i));
            const int place = person->GetIndex() - kFirstRegisteredPerson;
            if (place < 0 || place >= count) {
                continue;
            }
            auto pick = std::make_unique<CTourokuPersonData>();
            pick->InitAsRegistered(place);
            pick->CopyFrom(*GetTourokuPersonData(place));
            picks.push_back(std::move(pick));
        }
    }

    saved.Reload();
    int imported = 0;
    for (const auto& pick : picks) {
        CTourokuPersonData* place = FindFreeTourokuPersonData();
        if (place == nullptr) {
            break;
        }
        place->Assign(*pick);
        // A place's own key follows the officer to its new place, so no two
        // officers answer to one key.
        if (pick->GetKey() >= kFirstPlaceKey) {
            place->SetKey(kFirstPlaceKey + place->GetIndex());
        }
        place->SetBondGroup(place->GetPersonNumber());
        place->SetParentNumber(-1);
        place->SetRelatedPerson(-1);
        if (emptyBiography) {
            place->ReadBiography("");
        }
        place->ApplyToPersonSlot();
        ++imported;
    }
    return imported;
}

// Gives the read officer in `place` a face and no family links, and copies
// it into its person entry.
void FinishReadOfficer(CTourokuPersonData& place, RegistrationFaceMarks& faces) {
    const int face = ChooseFaceNumber(faces, place.IsFemale());
    faces[static_cast<size_t>(face - kFirstRegistrationFace)] = true;
    place.SetFace(face);
    place.SetRelatedPerson(-1);
    place.SetParentNumber(-1);
    place.ApplyToPersonSlot();
}

// The export files of the registered-officer folder: names ending ".QVP"
// in any case, in name order.
std::vector<std::filesystem::path> ListExportFiles() {
    std::vector<std::filesystem::path> files;
    const std::string folder = GetRegisteredPersonFolder();
    if (folder.empty()) {
        return files;
    }
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::error_code typeCode;
        if (extension == ".qvp" && it->is_regular_file(typeCode)) {
            files.push_back(it->path());
        }
    }
    if (code) {
        platform::ReportError(kImportCategory, folder + " cannot be listed: " + code.message());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The previous product's officer into `place`, as a waiting officer.
void FillFromPreviousProduct(CTourokuPersonData& place, const PreviousProductOfficer& officer) {
    place.SetFamilyNameText(officer.familyName);
    place.SetGivenNameText(officer.givenName);
    place.SetCourtesyNameText(officer.styleName);
    place.SetExtraNameText(officer.fourthName[0] == '\0' ? " " : officer.fourthName);
    place.SetBirthYear(officer.GetBirthYear());
    place.SetBaseAbility(1, officer.war);
    place.SetBaseAbility(2, officer.intelligence);
    place.SetBaseAbility(3, officer.politics);
    // The previous product had no leadership: its fourth ability and war
    // make one, with a little luck.
    place.SetBaseAbility(
        0, std::min(100, rnd(10, RANDOM_GLOBAL) + (officer.fourthAbility + officer.war) / 2));
    place.SetHonour(officer.GetHiddenValue93());
    place.SetAmbition(officer.GetHiddenValue94());
    place.DerivePersonality(officer.GetPersonalityAnswerA(), officer.GetPersonalityAnswerB());
    place.SetTypeCode(
        CTourokuPersonData::DeriveTypeCode(officer.GetHiddenValue93(), officer.GetHiddenValue94()));
    place.SetFemale(officer.IsFemale());
    place.SetStatus(CPersonData::kStatusWaiting);
    place.RecalcAbilities();
}

}  // namespace

int ChooseFaceNumber(const RegistrationFaceMarks& used, bool female) {
    int index = female ? kFirstWomanFaceIndex : 0;
    for (int walked = 0; walked < kTourokuPersonCount; ++walked) {
        if (!used[static_cast<size_t>(index)]) {
            g_lastFaceChoice = kFirstRegistrationFace + index;
            return g_lastFaceChoice;
        }
        index = (index + 1) % kTourokuPersonCount;
    }
    return IsRegistrationFace(g_lastFaceChoice) ? g_lastFaceChoice : kFirstRegistrationFace;
}

int ImportExportedOfficers() {
    return ImportIntoFreePlaces(
        [](RegistrationFaceMarks& faces) {
            int count = 0;
            for (const std::filesystem::path& file : ListExportFiles()) {
                if (count == kMostFilesRead) {
                    break;
                }
                CTourokuPersonData& place = *GetTourokuPersonData(count);
                if (!place.ImportFromFile(file, false, count)) {
                    continue;  // reported
                }
                if (place.IsEmpty()) {
                    platform::ReportError(kImportCategory, file.string() + " holds no officer");
                    place.InitAsRegistered(count);
                    continue;
                }
                FinishReadOfficer(place, faces);
                ++count;
            }
            return count;
        },
        false);
}

bool PreviousProductSaveExists() {
    return FindPreviousProductSave().has_value();
}

bool ImportPreviousProductOfficers() {
    if (FindFreeTourokuPersonData() == nullptr) {
        Narrate(std::string(StartupText(kNoRoomText)));
        return false;
    }
    const std::optional<std::filesystem::path> file = FindPreviousProductSave();
    if (!file) {
        platform::ReportError(kImportCategory, "the previous product's system save is not there");
        return false;
    }
    const std::optional<PreviousProductOfficers> officers = ReadPreviousProductSave(*file);
    if (!officers) {
        return false;  // reported
    }
    const int imported = ImportIntoFreePlaces(
        [&officers](RegistrationFaceMarks& faces) {
            int count = 0;
            for (const PreviousProductOfficer& officer : *officers) {
                if (!officer.IsUsed()) {
                    continue;
                }
                CTourokuPersonData& place = *GetTourokuPersonData(count);
                place.InitAsRegistered(count);
                FillFromPreviousProduct(place, officer);
                FinishReadOfficer(place, faces);
                ++count;
            }
            return count;
        },
        true);
    return imported > 0;
}
