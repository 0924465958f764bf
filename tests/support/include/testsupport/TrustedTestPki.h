#pragma once

#include "testsupport/Process.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <sys/stat.h>

#include <string>

namespace testsupport {

// The installer values that make the client trust the test CA of tests/pki, as a deployment names its
// own CA (machine scope): INI lines for a "[General]" group.
inline std::string trustedTestPkiLines()
{
    const std::string ca = sourceDir() + "/tests/pki/ca.pem";
    return "BaseUnitCACertificate=" + ca + "\nRoomDockChainCertificate=" + ca + "\n";
}

// For one scope, a machine store ($XDG_CONFIG_DIRS) whose installer key holds trustedTestPkiLines()
// and `extraLines`. Main thread only (it changes the environment).
class TrustedTestPki {
public:
    explicit TrustedTestPki(const std::string& extraLines = std::string())
    {
        ::mkdir(m_dir.file("Velto").c_str(), 0700);
        writeFile(m_dir.file("Velto/Lumaportal Installer.conf"), "[General]\n" + trustedTestPkiLines() + extraLines);
        m_env.set("XDG_CONFIG_DIRS", m_dir.path());
    }

private:
    TempDir m_dir;
    ScopedEnv m_env;
};

} // namespace testsupport
