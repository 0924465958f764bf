#pragma once

#include <lol/handlers/ConsoleHandler.h>
#include <lol/lol.h>

#include <QtGlobal>

#include <memory>

// With STREAM_TEST_LOG set, the share tests' log goes to the console, every level (once a process).
inline void logToConsoleWhenAsked()
{
    static bool added = false;
    if (added || !qEnvironmentVariableIsSet("STREAM_TEST_LOG"))
        return;
    added = true;
    lol::setMaxLogLevel(7);
    lol::addGlobalHandler(std::make_unique<lol::Handlers::ConsoleHandler>(true));
}
