#pragma once
// One idiom for every service a subsystem reaches in a neighbour: an
// interface, an always-present null implementation that lets the game go on
// without the neighbour, and at most one installed implementation.
//
//   IFlowMessages& messages = Service<IFlowMessages>::Get();   // never null
//   ScopedService<IFlowMessages> use(recorder);                // tests, programs
//
// Each service declares, beside its interface,
//   template <> IFoo& Service<IFoo>::Null();
// and defines it in its own .cpp, returning a function-local static.
//
// Installing is scoped: the previous implementation comes back when the scope
// ends, so a test's fake never outlives its test.
//
// There is one installed pointer per service in the whole process, even when
// several shared libraries reach the service: the class keeps default
// visibility in libraries built with hidden visibility, and a service of
// libkeldplatform.so is declared `extern template` beside its interface and
// instantiated once in its .cpp, so no other library holds a copy.

#include <utility>

namespace platform {

template <class Interface>
class __attribute__((visibility("default"))) Service {
public:
    // The installed implementation, else the null one.
    static Interface& Get() { return installed_ != nullptr ? *installed_ : Null(); }
    static bool IsInstalled() { return installed_ != nullptr; }
    // The implementation that stands in while none is installed.
    static Interface& Null();

private:
    template <class>
    friend class ScopedService;
    static Interface* Exchange(Interface* next) { return std::exchange(installed_, next); }

    static Interface* installed_;
};

template <class Interface>
Interface* Service<Interface>::installed_ = nullptr;

// Installs an implementation for the life of a scope. The caller keeps
// ownership; the implementation must outlive the scope.
template <class Interface>
class ScopedService {
public:
    explicit ScopedService(Interface& impl) : previous_(Service<Interface>::Exchange(&impl)) {}
    ~ScopedService() { Service<Interface>::Exchange(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Interface* previous_;
};

}  // namespace platform
