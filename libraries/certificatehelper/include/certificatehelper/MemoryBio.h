#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace certificatehelper {

// Shared holder of a read/write memory BIO; freed when the last copy goes.
class MemoryBio {
public:
    MemoryBio();
    explicit MemoryBio(const std::string& text);

    // Every pending byte, exactly.
    std::string readAll();
    BIO* get() const { return m_bio.get(); }

private:
    std::shared_ptr<BIO> m_bio;
};

// All queued OpenSSL errors of the calling thread, one line each; empties the queue.
std::string getOpenSslErrors();

} // namespace certificatehelper
