/*
 * Checks that ScopedService installs an implementation for one scope and then puts back the one
 * before it, with Service falling back to Null() when none is installed. A small greeter interface
 * shows the nesting, and a recording sink shows the same path at work behind the Report functions.
 */
#include "platform/service.h"

#include <gtest/gtest.h>

#include "platform/diagnostics.h"

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual const char* Greet() = 0;
};

class Greeter : public IGreeter {
public:
    explicit Greeter(const char* word) : word_(word) {}
    const char* Greet() override { return word_; }

private:
    const char* word_;
};

}  // namespace

// Stands outside the unnamed namespace, because a specialization must be declared in a namespace
// that encloses the template. It also has to come before the first use that would instantiate
// Null().
template <>
IGreeter& platform::Service<IGreeter>::Null() {
    // Static, so the reference handed out stays valid after the call.
    static Greeter silent("");
    return silent;
}

namespace {

using platform::ScopedService;
using platform::Service;

TEST(Service, NestedScopesPutBackWhatWasThereBefore) {
    EXPECT_FALSE(Service<IGreeter>::IsInstalled());
    EXPECT_STREQ(Service<IGreeter>::Get().Greet(), "");
    Greeter outer("outer");
    Greeter inner("inner");
    {
        ScopedService<IGreeter> useOuter(outer);
        EXPECT_STREQ(Service<IGreeter>::Get().Greet(), "outer");
        {
            ScopedService<IGreeter> useInner(inner);
            EXPECT_STREQ(Service<IGreeter>::Get().Greet(), "inner");
        }
        EXPECT_STREQ(Service<IGreeter>::Get().Greet(), "outer");
    }
    EXPECT_FALSE(Service<IGreeter>::IsInstalled());
    EXPECT_STREQ(Service<IGreeter>::Get().Greet(), "");
}

class DiagnosticRecorder : public platform::IDiagnosticSink {
public:
    // Stores a copy, so the records can be checked after the reporting call has returned.
    void Report(const platform::Diagnostic& d) override { seen.push_back(d); }
    std::vector<platform::Diagnostic> seen;
};

TEST(Diagnostics, ReportsReachTheInstalledSinkOnly) {
    DiagnosticRecorder recorder;
    {
        ScopedService<platform::IDiagnosticSink> use(recorder);
        platform::ReportError("bmp", "header size 12, not 40");
        platform::ReportInfo("save", "slot 3 written");
    }
    platform::ReportWarning("pack", "not recorded");  // the default sink again (quiet in tests)
    // Still two: the warning sent after the scope ended did not reach the recorder.
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].category, "bmp");
    EXPECT_EQ(recorder.seen[0].severity, platform::Severity::kError);
    EXPECT_EQ(recorder.seen[0].text, "header size 12, not 40");
    EXPECT_EQ(recorder.seen[1].severity, platform::Severity::kInfo);
}

}  // namespace
