#pragma once

// The Ruz4 Uzeriv stack's logger adapter: installed once per process at start-up (later calls do
// nothing), the flag cleared again at tear-down. The adapter itself comes with the Gen4 stack.
namespace donglecontroller {
void installButtonGen4StackLogger();
void releaseButtonGen4StackLogger();
bool isButtonGen4StackLoggerInstalled();
} // namespace donglecontroller
