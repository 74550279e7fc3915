#pragma once
// The demo stills of the works a construction builds (stills 272-282):
// each shows its work standing on open ground under the sky, sized to fill
// the list's still frame inside its rim.

#include <optional>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// The side of a work's still: the list's 144-pixel frame less its rim.
inline constexpr int kWorkStillSide = 120;

// The picture of still |still| when it is a work's; none for any other.
std::optional<fixtures::ArchivePicture> WorkStill(int still);

}  // namespace demo
