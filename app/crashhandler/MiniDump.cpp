/*
 * Writes a readable text dump of a crashing process. The filter forks a copy of the process
 * through runInChild, and that copy works out the file name, opens the file and fills it, so that
 * allocation, regex work and logging happen away from the crashed original. The output folder and
 * application name are process-wide strings which the copy inherits at the fork, so they count
 * only when set before the crash. The filter then answers ContinueSearch, which leaves the end of
 * the process to the signal's default action.
 */
#include "crashhandler/MiniDump.h"

#include "crashhandler/CrashLog.h"

#include <lol/lol.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <regex>
#include <ucontext.h>
#include <unistd.h>

namespace {

std::string g_outputFolder;
std::string g_appName;

// Repeats write until the whole text is out, since one call may take only part of it: if 4096 of
// 5000 bytes are taken, the next round starts at byte 4096. An error or a zero result ends the
// loop silently and leaves a shorter file.
void writeText(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

std::string hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, value);
    return text;
}

int writeInCopy(void* argument)
{
    auto* pointers = static_cast<crashhandler::ExceptionPointers*>(argument);
    crashhandler::CrashLog log;
    log.info("[MiniDump] Exception detected. Creating minidump");
    // Flushed before the dump starts, so that this line is handed to the log even when writeDump
    // fails or the copy is killed at its time limit.
    log.flush();
    MiniDump::writeDump(MiniDump::dumpFilePath(), pointers);
    return 0;
}

} // namespace

void MiniDump::installFilter()
{
    LOL_INFO << "[MiniDump] Connecting unhandled exception filter";
    void* frames[4];
    ::backtrace(frames, 4); // loads the unwinder now, not while crashing
    crashhandler::setUnhandledExceptionFilter(unhandledExceptionFilter);
}

void MiniDump::setOutputPath(const std::string& folder)
{
    g_outputFolder = folder;
}

void MiniDump::setAppName(const std::string& name)
{
    g_appName = name;
}

long MiniDump::unhandledExceptionFilter(crashhandler::ExceptionPointers* pointers)
{
    // pointers refers to the crashed thread's stack; the copy finds the same data at the same
    // address. The result is ignored, so a failed dump does not change how the process ends.
    crashhandler::runInChild(writeInCopy, pointers, 10000);
    return crashhandler::ContinueSearch;
}

std::string MiniDump::executableName()
{
    if (!g_appName.empty())
        return g_appName;
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    // readlink adds no terminator, so its length bounds the string. A path without a slash gives
    // npos, and npos + 1 is 0, which keeps the whole text.
    const std::string full(path, static_cast<size_t>(length));
    return full.substr(full.find_last_of('/') + 1);
}

std::string MiniDump::defaultFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    return home && home[0] ? std::string(home) + "/.local/share" : std::string();
}

std::string MiniDump::dumpFilePath()
{
    const std::string name = executableName();
    std::string folder = g_outputFolder;
    if (folder.empty()) {
        std::smatch match;
        // The folder drops a final .exe but the file name keeps it: app.exe gives a folder ending
        // in /app and a file starting with app.exe-. No folder is created here, so it must exist
        // for writeDump to open the file.
        const std::string base = std::regex_search(name, match, std::regex("^(.*)\\.exe$")) ? match[1].str() : name;
        folder = defaultFolder() + "/" + base;
    }
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%d.%m.%y-%H.%M.%S", &local);
    return folder + "/" + name + "-" + stamp + ".dmp";
}

void MiniDump::writeDump(const std::string& path, crashhandler::ExceptionPointers* pointers)
{
    crashhandler::CrashLog log;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log.error("[MiniDump] Could not open minidump output file");
        log.flush();
        return;
    }
    std::string text = "Process: " + std::to_string(::getpid()) + " " + executableName() + "\n";
    if (pointers) {
        const char* name = ::strsignal(pointers->signal);
        text += "Signal: " + std::to_string(pointers->signal) + " (" + (name ? name : "?") + ")\n";
        char code[16];
        std::snprintf(code, sizeof(code), "0x%08X", static_cast<unsigned>(pointers->code));
        text += std::string("Exception code: ") + code + "\n";
        if (pointers->info)
            text += "Fault address: " + hex(reinterpret_cast<std::uintptr_t>(pointers->info->si_addr)) + "\n";
#if defined(__x86_64__)
        if (pointers->context) {
            static const std::pair<int, const char*> registers[] = {
                {REG_RIP, "rip"}, {REG_RSP, "rsp"}, {REG_RBP, "rbp"}, {REG_RAX, "rax"}, {REG_RBX, "rbx"},
                {REG_RCX, "rcx"}, {REG_RDX, "rdx"}, {REG_RSI, "rsi"}, {REG_RDI, "rdi"}, {REG_R8, "r8"},
                {REG_R9, "r9"},   {REG_R10, "r10"}, {REG_R11, "r11"}, {REG_R12, "r12"}, {REG_R13, "r13"},
                {REG_R14, "r14"}, {REG_R15, "r15"}, {REG_EFL, "eflags"},
            };
            const auto* uc = static_cast<const ucontext_t*>(pointers->context);
            text += "Registers:\n";
            for (const auto& [index, registerName] : registers)
                text += std::string("  ") + registerName + " " + hex(static_cast<std::uint64_t>(uc->uc_mcontext.gregs[index])) + "\n";
        }
#endif
    }
    text += "Backtrace:\n";
    // Written out before the backtrace, because backtrace_symbols_fd writes straight to the
    // descriptor and would land ahead of text still held in memory.
    writeText(fd, text);
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), fd);
    writeText(fd, "Maps:\n");
    // The forked copy has the original's memory layout, so these ranges can be matched with the
    // backtrace and register values above.
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(maps, buffer, sizeof(buffer))) > 0)
            writeText(fd, std::string(buffer, static_cast<size_t>(n)));
        ::close(maps);
    }
    ::close(fd);
    log.info("[MiniDump] Created minidump at " + path);
    log.flush();
}
