#pragma once
// Bringing officers into the registered-officer table from outside: the
// export files of the registered-officer folder ("*.QVP") and the system
// save of the previous product ("svd_sys.sav"). Both read every officer
// into a temporary place, give each a free registration face, let the
// player pick the ones to keep and put the picks into the free places,
// each starting a bond group of its own with no parent and no related
// person. Whatever the player does, the registered officers that were
// there stay as they were saved.
//
// The registration hub calls them: with 1 or more imported it shows
// message 7466 and marks the officers changed; when the previous
// product's save is missing (PreviousProductSaveExists false) it shows
// message 7423 instead of importing.

#include <array>

#include "game/world/records/touroku_person_data.h"

// Index i (0..99) marks registration face 686 + i as taken.
using RegistrationFaceMarks = std::array<bool, kTourokuPersonCount>;

// The first free registration face, looking from index 70 for a woman and
// 0 for a man and going round once; 686 + that index, remembered as the
// last choice. With every face taken, the last choice again (686 when it
// is none of 686..785). The caller marks the face it takes.
int ChooseFaceNumber(const RegistrationFaceMarks& used, bool female);

// The export files of the registered-officer folder, at most 100, offered
// for as many free places as there are; the number imported (0 when
// nothing could be or the player took none).
int ImportExportedOfficers();

// The previous product's system save is in the folder the settings name.
bool PreviousProductSaveExists();

// The officers of the previous product's system save, offered like the
// export files; true when at least one was imported.
bool ImportPreviousProductOfficers();
