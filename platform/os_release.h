#pragma once
// The distribution's own name, from the os-release file of the system
// ("/etc/os-release", else "/usr/lib/os-release"): lines of KEY=value, the
// value bare or in matching single or double quotes.

#include <string>
#include <string_view>

namespace platform {

// PRETTY_NAME, else NAME, without its quotes; empty without either.
std::string OsReleaseName(std::string_view osRelease);
// The name from the system's file; empty when neither file can be read.
std::string SystemOsReleaseName();

}  // namespace platform
