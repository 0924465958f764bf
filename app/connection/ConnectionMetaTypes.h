#pragma once

// Registers, once per process and under the names the code uses, every type that crosses the
// connection thread in a queued call or relayed signal. Safe from any thread.
void registerConnectionMetaTypes();

