#pragma once
// veskds's one report writer (prefix "VESKDS:").

#include "Library/report/report.h"

namespace veskds {

CReport& Report();

}  // namespace veskds
