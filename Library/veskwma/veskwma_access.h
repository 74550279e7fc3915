#pragma once
// The one player behind the exports, for the tests that look beneath them.

#include "Library/veskwma/wma_player.h"

namespace veskwma {

CWmaPlayer& Player();

}  // namespace veskwma
