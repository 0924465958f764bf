#pragma once

#include "crashhandler/UnhandledExceptionFilter.h"

#include <string>

// Diagnostic dump of a crashing process, on request ("-debughandler" or LUMAPORTAL_DEBUG=ON):
// a text file with the signal, the fault address, the registers, a backtrace and the memory map,
// named "<exe>-dd.mm.yy-HH.MM.SS.dmp". The crash handler, installed later, keeps this filter as
// its previous one. Process-wide values: set at start-up before installFilter, read afterwards.
class MiniDump {
public:
    static void installFilter();
    static void setOutputPath(const std::string& folder);
    static void setAppName(const std::string& name);

    static long unhandledExceptionFilter(crashhandler::ExceptionPointers* pointers);
    static void writeDump(const std::string& path, crashhandler::ExceptionPointers* pointers);
    static std::string dumpFilePath();
    static std::string executableName();
    // The per-user local application-data folder ($XDG_DATA_HOME, else ~/.local/share).
    static std::string defaultFolder();
};
