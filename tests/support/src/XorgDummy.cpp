#include "testsupport/XorgDummy.h"

#include "DisplaySockets.h"
#include "testsupport/Process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

const char* const kDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Only what the dummy screen needs: no input devices (the server would look for them on a console),
// one 1920x1080 mode, and a frame buffer RandR may grow the screen to.
std::string configuration(int virtualWidth, int virtualHeight, int videoRamKb)
{
    return "Section \"ServerFlags\"\n"
           "    Option \"AutoAddDevices\" \"false\"\n"
           "    Option \"AutoAddGPU\" \"false\"\n"
           "EndSection\n"
           "Section \"Device\"\n"
           "    Identifier \"dummy\"\n"
           "    Driver \"dummy\"\n"
           "    VideoRam "
        + std::to_string(videoRamKb)
        + "\n"
          "EndSection\n"
           "Section \"Monitor\"\n"
           "    Identifier \"monitor\"\n"
           "    HorizSync 5.0 - 1000.0\n"
           "    VertRefresh 5.0 - 200.0\n"
           "    Modeline \"1920x1080\" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync\n"
           "EndSection\n"
           "Section \"Screen\"\n"
           "    Identifier \"screen\"\n"
           "    Device \"dummy\"\n"
           "    Monitor \"monitor\"\n"
           "    DefaultDepth 24\n"
           "    SubSection \"Display\"\n"
           "        Depth 24\n"
           "        Virtual "
        + std::to_string(virtualWidth) + " " + std::to_string(virtualHeight)
        + "\n"
          "        Modes \"1920x1080\"\n"
          "    EndSubSection\n"
          "EndSection\n";
}

} // namespace

std::string XorgDummy::missing()
{
    if (::geteuid() != 0)
        return "root (Xorg without a console runs as root only)";
    if (findProgram("Xorg").empty())
        return "Xorg (xserver-xorg-core)";
    if (!exists(kDummyDriver))
        return "the dummy video driver (xserver-xorg-video-dummy)";
    return std::string();
}

XorgDummy::XorgDummy(int virtualWidth, int virtualHeight, int videoRamKb)
{
    if (!missing().empty())
        return;
    std::ofstream(m_folder.file("xorg.conf")) << configuration(virtualWidth, virtualHeight, videoRamKb);
    // A number that another server holds (its lock, or its sockets answering: servers started with
    // -displayfd keep no lock) is left alone; a start that fails (another server took the number
    // meanwhile) moves on to the next.
    for (int number = 200; number < 300 && m_pid < 0; ++number)
        if (detail::displayLooksFree(number))
            start(number);
}

bool XorgDummy::start(int number)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_RDONLY);
        const int output = ::open(m_folder.file("Xorg.out").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (devnull >= 0)
            ::dup2(devnull, 0);
        if (output >= 0) {
            ::dup2(output, 1);
            ::dup2(output, 2);
        }
        const std::string display = ":" + std::to_string(number);
        const std::string config = m_folder.file("xorg.conf"), log = m_folder.file("Xorg.log");
        ::execlp("Xorg", "Xorg", display.c_str(), "-config", config.c_str(), "-logfile", log.c_str(), "-noreset",
                 "-nolisten", "tcp", "-novtswitch", "-sharevts", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // On a busy machine the start can take many seconds: the wait ends when clients can connect or
    // the server ended, with a deadline far above a quiet machine's second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        // Its own socket, not another server's: a server that lost the number to another one started
        // at the same moment ends, while the winner's socket already answers.
        if (detail::displayLockHolder(number) == long(pid) && detail::acceptsConnections(number)) {
            m_pid = pid;
            m_number = number;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

XorgDummy::~XorgDummy()
{
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        ::waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
}

void XorgDummy::exportDisplay()
{
    m_exported.set("DISPLAY", display());
}

std::string XorgDummy::log() const
{
    return readFile(m_folder.file("Xorg.log")) + readFile(m_folder.file("Xorg.out"));
}

} // namespace testsupport
