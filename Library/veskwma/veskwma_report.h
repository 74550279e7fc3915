#pragma once
// veskwma's one report writer (prefix "VESKWMA:").

#include "Library/report/report.h"

namespace veskwma {

CReport& Report();

}  // namespace veskwma
