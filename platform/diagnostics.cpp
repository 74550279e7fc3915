/*
 * Passes each report to the installed sink, or to a default one that writes a line to standard
 * error. The default sink drops reports below a threshold taken from the environment; an installed
 * sink gets them unfiltered and does its own choosing.
 */
#include "platform/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::kInfo:
            return "info";
        case Severity::kWarning:
            return "warning";
        case Severity::kError:
            return "error";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

// The least severity written; above kError means nothing is.
int ThresholdFromEnvironment() {
    const char* level = std::getenv("KELD_LOG_LEVEL");
    if (level == nullptr) {
        return static_cast<int>(Severity::kWarning);
    }
    if (std::strcmp(level, "off") == 0) {
        // One past the highest severity, 3 against kError's 2, so no report passes the filter.
        return static_cast<int>(Severity::kError) + 1;
    }
    if (std::strcmp(level, "error") == 0) {
        return static_cast<int>(Severity::kError);
    }
    if (std::strcmp(level, "info") == 0) {
        return static_cast<int>(Severity::kInfo);
    }
    // Both "warning" and an unrecognised level end up here.
    return static_cast<int>(Severity::kWarning);
}

class StandardErrorSink : public IDiagnosticSink {
public:
    void Report(const Diagnostic& d) override {
        // The environment is read again for each report, so a changed level counts from the next
        // one.
        if (static_cast<int>(d.severity) < ThresholdFromEnvironment()) {
            return;
        }
        std::fprintf(stderr, "keld: %s: %s: %s\n", d.category.c_str(), SeverityName(d.severity),
                     d.text.c_str());
    }
};

}  // namespace

template <>
IDiagnosticSink& Service<IDiagnosticSink>::Null() {
    static StandardErrorSink sink;
    return sink;
}

// The one instance of the service's installed pointer in the process.
template class Service<IDiagnosticSink>;

void Report(Severity severity, std::string_view category, std::string_view text) {
    Service<IDiagnosticSink>::Get().Report(
        Diagnostic{std::string(category), severity, std::string(text)});
}

}  // namespace platform
