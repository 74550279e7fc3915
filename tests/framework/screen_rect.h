#pragma once
// The whole screen as a drawing's clip rectangle.

#include "framework/mem_dib.h"

inline constexpr DibRect kScreen{0, 0, 1024, 768};
