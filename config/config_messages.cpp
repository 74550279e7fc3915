#include "config/config_messages.h"

#include <cstdio>

namespace {

class StderrMessages : public IConfigMessages {
public:
    void Show(std::string_view caption, std::string_view text) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
    }
};

}  // namespace

template <>
IConfigMessages& platform::Service<IConfigMessages>::Null() {
    static StderrMessages messages;
    return messages;
}
