#pragma once

#include <csignal>
#include <cstdint>

// The process's top-level crash filter, as one chain: a fatal signal (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGTRAP) is caught on an alternate stack, given an exception code and handed to the
// current filter. The filter's result decides the end: 1 ends the process at once with
// _exit(128 + signal); 0 restores the default action and raises the signal again.
namespace crashhandler {

// Exception codes of the crash reports.
enum : std::uint32_t {
    kAccessViolation = 0xC0000005u,
    kInPageError = 0xC0000006u,
    kIllegalInstruction = 0xC000001Du,
    kArrayBoundsExceeded = 0xC000008Cu,
    kFltDenormalOperand = 0xC000008Du,
    kFltDivideByZero = 0xC000008Eu,
    kFltInexactResult = 0xC000008Fu,
    kFltInvalidOperation = 0xC0000090u,
    kFltOverflow = 0xC0000091u,
    kFltStackCheck = 0xC0000092u,
    kFltUnderflow = 0xC0000093u,
    kIntDivideByZero = 0xC0000094u,
    kIntOverflow = 0xC0000095u,
    kPrivInstruction = 0xC0000096u,
    kStackOverflow = 0xC00000FDu,
    kBreakpoint = 0x80000003u,
    kSingleStep = 0x80000004u,
    kDatatypeMisalignment = 0x80000002u,
};

struct ExceptionPointers {
    int signal = 0;
    siginfo_t* info = nullptr;  // may be null
    void* context = nullptr;    // ucontext_t*, may be null
    std::uint32_t code = 0;
    bool hasRecord = false;     // code is meaningful
};

enum FilterResult : long { ContinueSearch = 0, ExecuteHandler = 1 };
using TopLevelFilter = long (*)(ExceptionPointers*);

// Installs the signal handlers on first use (alternate stack for the calling thread) and makes
// filter the current one; returns the one it replaces (null at first).
TopLevelFilter setUnhandledExceptionFilter(TopLevelFilter filter);

// Gives the calling thread an alternate signal stack, so that its stack overflow still reaches
// the filter. The installing thread gets one with the first filter; other threads call this
// once when they start.
void prepareThreadForCrash();

// The exception code of a signal, from its si_code (and the stack pointer for stack overflow).
std::uint32_t exceptionCodeOf(int signal, const siginfo_t* info, const void* context);

// Ends the crashing process as a filter result asks: 1 -> _exit(128 + signal); otherwise the
// default action of the signal is restored and the signal raised again. Async-signal-safe.
[[noreturn]] void endProcess(long result, int signal);

// Runs body(argument) in a forked copy of the process (only the calling thread survives there)
// and waits at most timeoutMs for it; answers its exit code 0..255, or -1 when it could not
// start, crashed or timed out (it is then killed). Keeps the crashing context small: the copy
// may allocate and log, and a lock held by another thread of the original blocks only the copy.
int runInChild(int (*body)(void*), void* argument, int timeoutMs);

} // namespace crashhandler
