#pragma once

// The mirroring clients' own text log. It starts closed and nothing in this client opens it, so
// every line written to it goes nowhere.
class MBPLogFile {
public:
    bool isOpen() const { return false; }
};
