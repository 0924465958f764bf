#include "uia/ScriptedAutomation.h"

#include <lol/lol.h>

#include <QFile>

#include <cstdlib>

bool uia_named()
{
    const char* path = std::getenv("LUMAPORTAL_UIA_TREES");
    return path && *path;
}

uia::HRESULT make_uia(uia::AutomationPtr& automation)
{
    const char* path = std::getenv("LUMAPORTAL_UIA_TREES");
    if (uia_named()) {
        QFile file(QString::fromLocal8Bit(path));
        std::string error = "cannot be read";
        if (file.open(QIODevice::ReadOnly)) {
            auto state = std::make_shared<uia::ScriptedAutomationState>();
            if (state->load(file.readAll().toStdString(), &error)) {
                LOL_INFO << "[make_uia] Scripted UI Automation with the element trees of " << path;
                return uia::makeScriptedAutomation(state, automation);
            }
        }
        LOL_WARNING << "[make_uia] The element trees " << path << " cannot be used: " << error;
    }
    LOL_INFO << "[make_uia] No UI Automation on this system (LUMAPORTAL_UIA_TREES names no element trees)";
    return uia::REGDB_E_CLASSNOTREG;
}
