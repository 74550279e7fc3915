#pragma once
// Replacing a file the user would lose (saves, registered officers, options)
// without ever leaving it half written: the bytes go to a temporary file in
// the same folder, are flushed to the disk and renamed over the old file in
// one step, and the folder is flushed so that the rename lasts. A failed
// write leaves the old file as it was and no temporary file behind; a crash
// in the middle of one leaves the old file and a temporary "name.XXXXXX".

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the whole new content of `file`, creating its folder when
// missing (a bare file name lives in the working folder). False, with the
// reason in `error` when given, when anything fails; the old file is then
// untouched, unless only the final flush of the folder failed (the new file
// is in place then, but may not outlast a power loss).
// Creates the folder `file` lives in when it is missing (nothing to do for a
// bare file name). False, with the reason in `error` when given, when it
// cannot be made.
[[nodiscard]] bool CreateParentFolder(const std::filesystem::path& file,
                                      std::string* error = nullptr);

[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                       std::string* error = nullptr);

}  // namespace platform
