#pragma once

// For tests of the calendar service: a private copy of the stand-in MAPI libraries laid out as a
// machine would have them (an Outlook folder and a system directory), and the files that drive
// them. Each layout holds fresh copies, so the libraries a test loads are its own.

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fakemapi_testing {

inline std::string builtFile(const std::string& relative)
{
    return testsupport::binaryDir() + "/tests/peers/fakemapi/" + relative;
}

inline bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return in.good() && out.good();
}

struct FakeMapiLayout {
    testsupport::TempDir dir;
    std::string outlookFolder = dir.path() + "/Office16";
    std::string systemFolder = dir.path() + "/system32";
    std::string scenarioFile = dir.path() + "/scenario.json";
    std::string machineFile = dir.path() + "/machine.json";

    FakeMapiLayout()
    {
        ::mkdir(outlookFolder.c_str(), 0700);
        ::mkdir(systemFolder.c_str(), 0700);
        copyFile(builtFile("outlook/olmapi32.dll"), outlookFolder + "/olmapi32.dll");
        copyFile(builtFile("outlook/pstprx32.dll"), outlookFolder + "/pstprx32.dll");
        copyFile(builtFile("system/msi.dll"), systemFolder + "/msi.dll");
        copyFile(builtFile("system/mapi32.dll"), systemFolder + "/mapi32.dll");
    }

    std::string outlookExe() const { return outlookFolder + "/OUTLOOK.EXE"; }
    std::string olmapi32() const { return outlookFolder + "/olmapi32.dll"; }
};

} // namespace fakemapi_testing
