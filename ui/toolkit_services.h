#pragma once
// The toolkit's side of the services that game logic reports through: the
// world's message API (IWorldMessages), the game flow's (IFlowMessages) and
// the records' map requests (IMapRequests), all answered by the message API
// (ui/dialogs/message_api.h), with the toolkit's modal windows and the progress log
// it is given; the list dialogs the world's rules run (IDataDialogs); and the
// help window that the dialogs' help actions open (IDialogHelp). The shell makes one at
// start-up and keeps it for the application's run; the services installed before come back when it
// goes.
//
// A numbered message of the world is formatted through the message engines
// when it is shown or queued.

#include <memory>

class IProgressLog;

class CToolkitServices {
public:
    explicit CToolkitServices(IProgressLog& log);
    ~CToolkitServices();
    CToolkitServices(const CToolkitServices&) = delete;
    CToolkitServices& operator=(const CToolkitServices&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> installed_;
};
