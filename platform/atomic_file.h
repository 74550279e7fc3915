#pragma once
// Replacing a file the user would lose (saves, registered officers, options)
// without ever leaving it half written: the bytes go to a temporary file in
// the same folder, are flushed to the disk and renamed over the old file in
// one step. A failed write leaves the old file as it was and no temporary
// file behind.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the whole new content of `file`, creating its folder when
// missing (a bare file name lives in the working folder). False, with the
// reason in `error` when given, when anything fails; the old file is then
// untouched.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                       std::string* error = nullptr);

}  // namespace platform
