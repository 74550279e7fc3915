/*
 * Sets up the run's services and controls the message engines' lifetime. Opening first closes any
 * earlier pair, so it can be repeated.
 */
#include "app/shell/app_services.h"

#include "framework/game_app.h"

CAppServices::CAppServices(const std::filesystem::path& dataFolder, platform::ProfileStore settings)
    : dataFolder_(dataFolder),
      config_(std::move(settings)),
      media_(dataFolder, [](const char* text, std::uint32_t type) {
          return AppMessageBox(text != nullptr ? text : "", type);
      }) {}

CAppServices::~CAppServices() {
    DestroyMessageEngines();
}

bool CAppServices::OpenMessageEngines(std::string& error) {
    DestroyMessageEngines();
    if (!::OpenMessageEngines(dataFolder_, engines_, error)) {
        // Drops whatever a failed opening left behind.
        engines_ = MessageEngines{};
        return false;
    }
    useEngines_.emplace(engines_.gameText.get(), engines_.biography.get());
    return true;
}

void CAppServices::DestroyMessageEngines() {
    // The installation holds plain pointers to the engines, so it must go before they do.
    useEngines_.reset();
    engines_ = MessageEngines{};
}
