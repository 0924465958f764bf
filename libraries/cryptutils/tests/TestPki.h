#pragma once

#include "testsupport/TempDir.h"

#include <string>
#include <vector>

// Test CAs and prime256v1 device certificates made with the openssl tool, once per process.
struct TestPki {
    testsupport::TempDir dir;
    std::string caPem, caKey;          // root A
    std::string otherCaPem;            // root B
    std::string deviceCert, deviceKey; // client device, issued by A
    std::string serverCert, serverKey; // Base Unit device, issued by A
    std::string foreignCert, foreignKey; // issued by B

    std::string path(const std::string& name) const { return dir.file(name); }

    static const TestPki& instance(); // fails the current test (ADD_FAILURE) when openssl fails
    bool ok = false;
};

// Runs the openssl tool; returns its exit code and leaves stderr in `error` when given.
int runOpenssl(const std::vector<std::string>& arguments, std::string* error = nullptr,
               const std::string& input = std::string());
