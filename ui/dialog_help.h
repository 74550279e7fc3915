#pragma once
// Help on a dialog's topic: the help dialog maps a dialog id to a topic and
// shows it. Until the help dialog is installed, no dialog has a topic.

#include <cstdint>

#include "platform/service.h"

class IDialogHelp {
public:
    virtual ~IDialogHelp() = default;
    // The topic of a dialog id, or -1 for none.
    virtual int TopicOf(std::uint32_t dialogId) = 0;
    // Runs the help dialog on a topic (0 to 73) modally.
    virtual void ShowTopic(int topic) = 0;
};
template <>
IDialogHelp& platform::Service<IDialogHelp>::Null();
