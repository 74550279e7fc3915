#pragma once
// The help window a dialog's help action opens on the topic of the
// dialog's layout id. Headless, with none installed, no help shows.

#include "platform/service.h"

class IDialogHelp {
public:
    virtual ~IDialogHelp() = default;
    // Runs the help window on a topic (0 to 73) modally.
    virtual void ShowTopic(int topic) = 0;
};
template <>
IDialogHelp& platform::Service<IDialogHelp>::Null();
