#include "calendar_service/service/Diaryfeed.h"

#include "calendar_service/CalendarServiceManager.h"
#include "calendar_service/CalendarSourceChoice.h"
#include "calendar_service/provider/EDSEventProvider.h"
#include "calendar_service/SystemClock.h"
#include "calendar_service/mapi/MapiFunctions.h"
#include "calendar_service/mapi/MapiLibraryLoader.h"
#include "calendar_service/platform/DynamicLibraries.h"
#include "calendar_service/platform/InstanceLock.h"
#include "calendar_service/platform/LocalFolders.h"
#include "calendar_service/platform/PlatformConfig.h"
#include "calendar_service/service/CalendarServiceApp.h"
#include "calendar_service/service/PrettyFileHandler.h"
#include "calendarlink/CalendarLink.h"

#include <lol/handlers/ThreadSafeHandler.h>
#include <lol/lol.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace calendar_service {

namespace {

const char* const kVersion = "1.7.1";
const char* const kInstanceName = "velto.lumaportal.calendarservice";
constexpr int kBackupCount = 1;
constexpr std::int64_t kMaximumLogSize = 5'120'000;

} // namespace

std::string logFolder()
{
    const std::string data = platform::localDataFolder();
    return data.empty() ? std::string() : data + "/Velto/Lumaportal App/";
}

bool initLogging()
{
    const std::string folder = logFolder();
    bool created = false;
    // Every missing level is made: a first start on a fresh account has no "Velto" folder either.
    if (!folder.empty())
        platform::makeFolders(folder, created);
    auto handler = makePrettyFileHandler(folder + "calendar.log", kBackupCount, kMaximumLogSize, true);
    if (!handler)
        return false;
    lol::addGlobalHandler(std::make_unique<lol::Handlers::ThreadSafeHandler>(std::move(handler)));
    if (created)
        LOL_INFO << "[Diaryfeed] Log folder is not exist, created one";
    return true;
}

std::uint32_t parseClientPid(int argc, char** argv)
{
    std::uint32_t pid = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) != "-i")
            continue;
        // Read as a stream reads an unsigned number: white space skipped, up to the first other
        // character; a failed read gives 0.
        std::istringstream text(argv[i + 1]);
        unsigned long long value = 0;
        if (!(text >> value))
            value = 0;
        if (value >= 1 && value <= 0xFFFFFFFFULL)
            pid = static_cast<std::uint32_t>(value);
        else
            LOL_WARNING << "[Diaryfeed] Invalid PID to monitor.";
    }
    return pid;
}

int runCalendarService(std::uint32_t clientPid, const mapi::MapiExportNames& exportNames)
{
    // Process-wide: the MAPI library stays loaded until the process ends.
    const platform::PlatformConfig machine = platform::PlatformConfig::fromEnvironment();
    const std::unique_ptr<platform::DynamicLibraries> libraries = platform::make_dynamic_libraries();
    mapi::MapiLibraryLoader loader(machine, *libraries);
    mapi::MapiFunctions functions(loader, *libraries, exportNames);
    const SystemClock clock;

    CalendarServiceApp::Settings settings;
    settings.version = kVersion;
    settings.clientPid = clientPid;
    const char* seed = std::getenv(calendarlink::kHandshakeSeedVariable);
    settings.handshakeSeed = seed && *seed ? seed : calendarlink::kDefaultHandshakeSeed;
    const char* machineFile = std::getenv(platform::kPlatformFileVariable);
    const CalendarSourceChoice source =
        chooseCalendarSource(machineFile && *machineFile, &provider::EDSEventProvider::storeOnSessionBus);
    LOL_INFO << "[Diaryfeed] Calendar source: " << source.reason;
    settings.providerKind = source.kind;
    settings.makeManager = [&]() -> std::shared_ptr<CalendarServiceManager> {
        return CalendarServiceManager::create(
            machine.registry, [&](ProviderType kind) { return CalendarEventProvider::create(kind, {functions, clock}); },
            source.kind);
    };
    CalendarServiceApp app(std::move(settings));
    return app.exec();
}

int diaryfeedMain(int argc, char** argv, const mapi::MapiExportNames& exportNames)
{
    if (!initLogging())
        return 0;
    platform::InstanceLock instance(kInstanceName);
    if (instance.state() == platform::InstanceLock::State::HeldElsewhere) {
        LOL_INFO << "[Diaryfeed] Existing instance found";
        return 0;
    }
    LOL_INFO << "[Diaryfeed] Starts";
    LOL_INFO << "[Diaryfeed] Version: " << kVersion;
    const std::uint32_t clientPid = parseClientPid(argc, argv);
    int exitCode = -1;
    try {
        exitCode = runCalendarService(clientPid, exportNames);
    } catch (...) {
        LOL_INFO << "[Diaryfeed] Exception with error code: " << static_cast<unsigned>(errno);
    }
    LOL_INFO << "[Diaryfeed] Release handle";
    instance.release();
    LOL_INFO << "[Diaryfeed] Quit";
    return exitCode;
}

} // namespace calendar_service
