// The settings program Config: switches music, sound effects and movies in
// the settings file the game reads.

#include <filesystem>
#include <string>

#include "config/config_app.h"
#include "config/config_messages.h"
#include "platform/diagnostics.h"
#include "platform/profile_store.h"
#include "platform/window/system_window.h"

namespace {

// Message boxes on the desktop (drawn by the program when the desktop shows
// none), their texts on the diagnostics channel too.
class DesktopMessages : public IConfigMessages {
public:
    void Show(std::string_view caption, std::string_view text) override {
        platform::sys::MessageBoxUtf8(0, text, caption,
                                      platform::MB_OK | platform::MB_ICONINFORMATION);
    }
};

// The pictures are built beside the program.
std::filesystem::path PictureFolder() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : program.parent_path()) / "ConfigPictures";
}

}  // namespace

int main() {
    auto file = platform::ProfileStore::DefaultFile();
    if (!file) {
        platform::ReportError("config", "no folder for the settings file (set HOME)");
        return 1;
    }
    DesktopMessages messages;
    platform::ScopedService<IConfigMessages> useMessages(messages);
    int code = 0;
    {
        CConfigApp app{platform::ProfileStore(*file), PictureFolder()};
        code = app.Run();
    }
    platform::sys::Shutdown();
    return code;
}
