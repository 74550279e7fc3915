#pragma once
// The settings program's message boxes. The program installs the one that
// shows them; with none installed a message only goes to standard error, so
// tests and headless runs never wait on a box.

#include <string_view>

#include "platform/service.h"

class IConfigMessages {
public:
    virtual ~IConfigMessages() = default;
    // Shows `text` (UTF-8) with an OK button under `caption` and returns
    // when it is closed.
    virtual void Show(std::string_view caption, std::string_view text) = 0;
};

template <>
IConfigMessages& platform::Service<IConfigMessages>::Null();
