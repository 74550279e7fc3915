#include "app/officer_import.h"

namespace {

constexpr int kFirstRegistrationFace = 686;
constexpr int kFirstWomanFaceIndex = 70;

// The face the last choice gave; 0 before the first.
int g_lastFaceChoice = 0;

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
    if (g_lastFaceChoice >= kFirstRegistrationFace &&
        g_lastFaceChoice < kFirstRegistrationFace + kTourokuPersonCount) {
        return g_lastFaceChoice;
    }
    return kFirstRegistrationFace;
}

// Unfinished: the importers below import nothing yet.
int ImportExportedOfficers() {
    return 0;
}

bool PreviousProductSaveExists() {
    return false;
}

bool ImportPreviousProductOfficers() {
    return false;
}
