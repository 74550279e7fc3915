#pragma once
// The message windows' demo pictures among the common pictures: the
// speaker panel a person's words stand on (168: a frame round the large
// face, a plate behind the name and a parchment box behind the words; 169
// the rule drawn seven times beside the name, 170 its end; 171 the badge
// behind the force's name), the still narration's frame pieces (426-433:
// corners of 88 x 88 and edges 32 thick, clear inside so the still shows)
// and the page markers (447-452 the speaker's, 453-459 the narration's).

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// A common picture of the message windows: true, with the picture, for
// such a slot; false for any other.
bool MessageCommonPicture(int slot, fixtures::ArchivePicture* picture);

}  // namespace demo
