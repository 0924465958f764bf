#pragma once

#include <cstdint>
#include <string>

namespace lpconference {

// What a room-dock link needs to open: built from the pipeline's configuration for every attempt.
struct ConnectionSettings {
    std::string host;
    uint16_t port = 0; // the DTLS audio port; the control connection has its own
    std::string certificateFile;
    std::string keyFile;
    std::string caFile;
    std::string certificatePem;
    std::string keyPem;
    bool useFiles = false; // true: certificate and key from the files, else from the PEM texts
};

} // namespace lpconference
