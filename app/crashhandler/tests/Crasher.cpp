// Test program of the crash handler: installs it as start-up does, then crashes (or gets a signal)
// in the way the first argument names.
//   crashhandler_crasher <kind> <ShouldSendTrackEvent|-> <AppDataPath> <ApplicationDirPath>
//                        [--version <text>] [--minidump <folder>] [--no-handler]
#include "crashhandler/MiniDump.h"
#include "crashhandler/WindowsCrashHandler.h"

#include <lol/Handlers.h>
#include <lol/lol.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <future>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using crashhandler::WindowsCrashHandler;

namespace {

struct Base {
    Base();
    virtual ~Base() = default;
    virtual void pure() = 0;
};
__attribute__((noinline)) void callPure(Base* object)
{
    object->pure();
}
Base::Base()
{
    callPure(this); // the object is still a Base here: its slot is the pure one
}
struct Derived : Base {
    void pure() override {}
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int recurse(int depth)
{
    volatile char block[4096];
    block[0] = static_cast<char>(depth);
    return recurse(depth + 1) + block[0];
}
#pragma GCC diagnostic pop

// A filter installed before the crash handler: it crashes again on the same thread.
long crashAgain(crashhandler::ExceptionPointers*)
{
    std::abort();
}

// A handler that, at the message "hold", keeps the process-wide logging lock for ever.
class HoldingHandler : public lol::LogHandler {
public:
    explicit HoldingHandler(std::promise<void>& inside) : m_inside(inside) {}
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        if (message != "hold")
            return;
        m_inside.set_value();
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }

private:
    std::promise<void>& m_inside;
};

// The signals that end a process by default, by kind.
const std::pair<const char*, int> kSignals[] = {
    {"term", SIGTERM}, {"hup", SIGHUP}, {"usr1", SIGUSR1}, {"xcpu", SIGXCPU}, {"quit", SIGQUIT}, {"ignored-term", SIGTERM}};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5)
        return 2;
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore); // the crashes are expected: leave no core files behind
    const std::string kind = argv[1];
    const std::string permission = argv[2];
    std::string version = "04.32.00.0013";
    bool handler = true;
    for (int i = 5; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version") && i + 1 < argc) {
            version = argv[++i];
        } else if (!std::strcmp(argv[i], "--minidump") && i + 1 < argc) {
            MiniDump::setOutputPath(argv[++i]);
            MiniDump::installFilter();
        } else if (!std::strcmp(argv[i], "--no-handler")) {
            handler = false;
        }
    }
    lol::addGlobalHandler(lol::makeThreadSafeHandler(lol::makeConsoleHandler()));

    if (kind == "twice")
        crashhandler::setUnhandledExceptionFilter(crashAgain);
    if (kind == "ignored-term")
        ::signal(SIGTERM, SIG_IGN);
    if (handler) {
        WindowsCrashHandler::setCrashHandlers();
        WindowsCrashHandler::setValue("AppRegistryPath", "SOFTWARE\\Velto\\Lumaportal Client");
        WindowsCrashHandler::setValue("AppDataPath", argv[3]);
        WindowsCrashHandler::setValue("ApplicationDirPath", argv[4]);
        WindowsCrashHandler::setEventProperty("device_id", "{0badc0de-0000-4000-8000-000000000001}");
        if (permission != "-")
            WindowsCrashHandler::setValue("ShouldSendTrackEvent", permission);
        WindowsCrashHandler::setEventProperty("app_version", version);
    }

    for (const auto& [name, number] : kSignals) {
        if (kind == name) {
            ::raise(number);
            return 0; // an ignored signal
        }
    }
    if (kind == "pipe") {
        int ends[2];
        if (::pipe(ends) != 0)
            return 4;
        ::close(ends[0]);
        const char byte = 0;
        return ::write(ends[1], &byte, 1) < 0 && errno == EPIPE ? 0 : 5;
    }
    if (kind == "held") {
        // Another thread holds the logging lock while this one crashes.
        std::promise<void> inside;
        lol::addGlobalHandler(lol::makeThreadSafeHandler(std::make_unique<HoldingHandler>(inside)));
        std::thread([] { LOL_INFO << "hold"; }).detach();
        inside.get_future().wait();
        *static_cast<volatile int*>(nullptr) = 1;
    }
    if (kind == "segv" || kind == "twice") {
        *static_cast<volatile int*>(nullptr) = 1;
    } else if (kind == "abort") {
        std::abort();
    } else if (kind == "terminate") {
        std::terminate();
    } else if (kind == "throw") {
        // An exception that leaves its thread's function: no one can catch it.
        std::thread([] { throw std::runtime_error("the picture's buffer went"); }).join();
    } else if (kind == "purecall") {
        Derived object;
    } else if (kind == "stack") {
        return recurse(0);
    } else if (kind == "threadstack") {
        std::thread([] {
            crashhandler::prepareThreadForCrash();
            recurse(0);
        }).join();
    } else if (kind == "invalid") {
        WindowsCrashHandler::invalidParameterHandler(L"dst != nullptr", L"memcpy_s", L"C:\\crt\\memcpy_s.c", 42);
    } else if (kind == "unexpected") {
        WindowsCrashHandler::unexpectedHandler();
    } else if (kind == "unsent") {
        WindowsCrashHandler::handleUnsentData();
        return 0;
    }
    return 3;
}
