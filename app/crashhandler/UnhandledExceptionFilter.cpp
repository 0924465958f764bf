/*
 * Catches fatal signals, asks the current filter about them and ends the process by its answer.
 * The first setUnhandledExceptionFilter call installs onSignal, which builds an ExceptionPointers
 * on its own stack, calls the filter held in g_filter and passes the result to endProcess. A
 * filter with heavy work to do can hand it to runInChild, which forks, waits by polling and brings
 * back nothing but an exit code.
 */
#include "crashhandler/UnhandledExceptionFilter.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <sys/mman.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace crashhandler {

namespace {

std::atomic<TopLevelFilter> g_filter{nullptr};
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};

void onSignal(int signal, siginfo_t* info, void* context)
{
    ExceptionPointers pointers;
    pointers.signal = signal;
    pointers.info = info;
    pointers.context = context;
    pointers.code = exceptionCodeOf(signal, info, context);
    pointers.hasRecord = true;
    const TopLevelFilter filter = g_filter.load();
    const long result = filter ? filter(&pointers) : ContinueSearch;
    endProcess(result, signal);
}

void installAlternateStack()
{
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return; // this thread has one already
    // The whole crash path runs on this stack, including the body that runInChild starts in the
    // copy, so large local buffers there count against these 256 KiB.
    const size_t size = 256 * 1024;
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = size;
    ::sigaltstack(&stack, nullptr);
}

void installSignals()
{
    installAlternateStack();
    for (const int signal : kSignals) {
        struct sigaction action{};
        action.sa_sigaction = onSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        // With an empty mask only the signal being handled is blocked while onSignal runs;
        // endProcess has to unblock it again.
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

void prepareThreadForCrash()
{
    installAlternateStack();
}

TopLevelFilter setUnhandledExceptionFilter(TopLevelFilter filter)
{
    static std::once_flag once;
    // The handlers go in before the filter is stored. A signal arriving in between finds a null
    // filter and is treated as ContinueSearch.
    std::call_once(once, installSignals);
    return g_filter.exchange(filter);
}

std::uint32_t exceptionCodeOf(int signal, const siginfo_t* info, const void* context)
{
    const int code = info ? info->si_code : 0;
    switch (signal) {
    case SIGSEGV: {
#if defined(__x86_64__)
        if (info && context) {
            // A fault next to the stack pointer is the stack running into its guard page.
            const auto* uc = static_cast<const ucontext_t*>(context);
            const auto sp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
            const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
            // Subtracts the smaller from the larger, as the values are unsigned. With sp 0x20000
            // and a fault at 0x1FFF8 the distance is 8, a stack overflow; address 0 is left out,
            // so a null pointer access stays an access violation.
            const std::uintptr_t distance = address > sp ? address - sp : sp - address;
            if (address != 0 && distance < 64 * 1024)
                return kStackOverflow;
        }
#endif
        return kAccessViolation;
    }
    case SIGBUS:
        return code == BUS_ADRALN ? kDatatypeMisalignment : kInPageError;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? kPrivInstruction : kIllegalInstruction;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return kIntDivideByZero;
        case FPE_INTOVF: return kIntOverflow;
        case FPE_FLTDIV: return kFltDivideByZero;
        case FPE_FLTOVF: return kFltOverflow;
        case FPE_FLTUND: return kFltUnderflow;
        case FPE_FLTRES: return kFltInexactResult;
        case FPE_FLTINV: return kFltInvalidOperation;
        case FPE_FLTSUB: return kArrayBoundsExceeded;
        default: return kFltInvalidOperation;
        }
    case SIGTRAP:
        return code == TRAP_TRACE ? kSingleStep : kBreakpoint;
    default:
        return 0;
    }
}

void endProcess(long result, int signal)
{
    if (result == ExecuteHandler)
        ::_exit(128 + signal);
    // The order matters: the default action comes first, so that raise does not enter the handler
    // again, and then the unblocking, as a blocked signal would stay pending instead of ending the
    // process.
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal); // a signal whose default action is to ignore it still ends the process
}

int runInChild(int (*body)(void*), void* argument, int timeoutMs)
{
    const pid_t pid = ::_Fork();
    if (pid < 0)
        return -1;
    // Only the low eight bits of the body's result survive: 2 arrives as 2, -1 as 255 and 256 as
    // 0.
    if (pid == 0) {
        // Nothing of the crash path may run the original's crash handling again.
        for (const int signal : kSignals)
            ::signal(signal, SIG_DFL);
        ::signal(SIGABRT, SIG_DFL);
        ::_exit(body(argument) & 0xff);
    }
    const timespec pause{0, 5 * 1000 * 1000};
    // Time is counted in pauses of 5 ms, not read from a clock: a limit of 5000 allows 1000 pauses
    // before the copy is killed.
    for (int waited = 0;; waited += 5) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR)
            return -1;
        if (waited >= timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::nanosleep(&pause, nullptr);
    }
}

} // namespace crashhandler
