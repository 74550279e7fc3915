#pragma once
// The one channel for failures the player does not see in a dialog: a file a
// loader refused and why, a failed auto-save, a device that would not open.
// Each report has a category (the subsystem: "bmp", "pack", "save"...), a
// severity and a plain text.
//
// With no sink installed, reports go to standard error as
// "keld: <category>: <severity>: <text>", filtered by the environment
// variable KELD_LOG_LEVEL ("off", "error", "warning" (the default), "info").
// The test runner sets it to "off"; a test that checks a report installs a
// recorder with ScopedService<IDiagnosticSink>.

#include <string>
#include <string_view>

#include "platform/service.h"

namespace platform {

enum class Severity { kInfo, kWarning, kError };

struct Diagnostic {
    std::string category;
    Severity severity;
    std::string text;
};

class IDiagnosticSink {
public:
    virtual ~IDiagnosticSink() = default;
    virtual void Report(const Diagnostic& diagnostic) = 0;
};

template <>
IDiagnosticSink& Service<IDiagnosticSink>::Null();
extern template class Service<IDiagnosticSink>;

void Report(Severity severity, std::string_view category, std::string_view text);
inline void ReportError(std::string_view category, std::string_view text) {
    Report(Severity::kError, category, text);
}
inline void ReportWarning(std::string_view category, std::string_view text) {
    Report(Severity::kWarning, category, text);
}
inline void ReportInfo(std::string_view category, std::string_view text) {
    Report(Severity::kInfo, category, text);
}

}  // namespace platform
