#include "config/config_messages.h"

#include <string>

#include "platform/diagnostics.h"

namespace {

// Without a desktop, the box's text goes to the diagnostics channel.
class DiagnosticMessages : public IConfigMessages {
public:
    void Show(std::string_view caption, std::string_view text) override {
        platform::ReportWarning("message box", std::string(caption) + ": " + std::string(text));
    }
};

}  // namespace

template <>
IConfigMessages& platform::Service<IConfigMessages>::Null() {
    static DiagnosticMessages messages;
    return messages;
}
