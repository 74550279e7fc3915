#pragma once
// The services the game program installs for the whole run of the
// application, made and installed in one place: the picture bank, the
// options, the media manager (also as the commands' sound effects), the
// toolkit's number entry as the events' amount entry, the epilogue's screen
// over the ending view, the game flow's front end, the events' screen, the
// diplomacy service (the scene, and the player's answer dialogs), the player
// commands' order dialogs that the world's rules run, the
// progress log with the toolkit's services over it (its messages and the
// help window of every dialog's help action), the save-and-load screen of the
// system menu, the map the front end's lists ask for their small map, and the
// message engines once start-up has opened them.
// Each is put back as it was when this object goes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/front/front_end_map_service.h"
#include "app/front/save_load_menu.h"
#include "app/media/media_manager.h"
#include "app/shell/ending_screen.h"
#include "app/shell/flow_front_end.h"
#include "app/shell/game_config.h"
#include "app/shell/shell_diplomacy_scene.h"
#include "app/shell/shell_event_screen.h"
#include "commands/decisions/answer_dialogs.h"
#include "framework/picture_bank.h"
#include "game/messages/message_engine.h"
#include "platform/profile_store.h"
#include "platform/service.h"
#include "ui/dialogs/calc_amount_entry.h"
#include "ui/dialogs/progress_log.h"
#include "ui/toolkit_services.h"

class CAppServices {
public:
    // Data files (sound, music, movies, messages) come from |dataFolder|;
    // the options live in |settings|. The media manager's failure boxes are
    // the application's message boxes.
    CAppServices(const std::filesystem::path& dataFolder, platform::ProfileStore settings);
    ~CAppServices();
    CAppServices(const CAppServices&) = delete;
    CAppServices& operator=(const CAppServices&) = delete;

    // Opens both message engines over the data folder's archives and
    // installs them; false, with none installed, the reason in |error| (the
    // start-up text to show) and both engines gone, when either fails.
    [[nodiscard]] bool OpenMessageEngines(std::string& error);
    // Uninstalls and closes both engines.
    void DestroyMessageEngines();
    CMessageEngine* GetMessageEngine() const { return engines_.gameText.get(); }
    CMessageEngine* GetBiographyEngine() const { return engines_.biography.get(); }

    CGameConfig& Config() { return config_; }
    CMediaManager& Media() { return media_; }
    CProgressLog& Log() { return log_; }
    const CProgressLog& Log() const { return log_; }

private:
    std::filesystem::path dataFolder_;
    // The picture bank of the run.
    CFrameBuffer pictures_;
    CGameConfig config_;
    platform::ScopedService<IGameOptions> useConfig_{config_};
    CMediaManager media_;
    platform::ScopedService<IMediaManager> useMedia_{media_};
    platform::ScopedService<ISoundEffects> useEffects_{media_.SoundEffects()};
    CAmountEntryInstall amountEntry_;
    CEndingScreen endingScreen_;
    platform::ScopedService<IEndingScreen> useEndingScreen_{endingScreen_};
    CFlowFrontEnd flowFrontEnd_;
    platform::ScopedService<IFlowFrontEnd> useFlowFrontEnd_{flowFrontEnd_};
    CShellEventScreen eventScreen_;
    platform::ScopedService<IEventScreen> useEventScreen_{eventScreen_};
    CShellDiplomacyScene diplomacyScene_;
    platform::ScopedService<IDiplomacyScene> useDiplomacyScene_{diplomacyScene_};
    CPlayerOrderDialogs orderDialogs_;
    platform::ScopedService<IOrderDialogs> useOrderDialogs_{orderDialogs_};
    CProgressLog log_;
    CToolkitServices toolkit_{log_};
    CSaveLoadMenu saveLoad_;
    platform::ScopedService<ISaveLoadService> useSaveLoad_{saveLoad_};
    CFrontEndMapService frontEndMap_;
    platform::ScopedService<IMainMapView> useFrontEndMap_{frontEndMap_};
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> useEngines_;
};
