#pragma once
// The platform's calls that can fail take an optional std::string* for the
// reason; this fills it when the caller asked for one.

#include <string>
#include <utility>

namespace platform {

inline void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace platform
