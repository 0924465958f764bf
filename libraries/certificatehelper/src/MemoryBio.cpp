/*
 * Wraps an OpenSSL memory BIO so that OpenSSL calls can read from and write to strings. One
 * constructor preloads text for parsing, and readAll takes out whatever was written.
 */
#include "certificatehelper/MemoryBio.h"

#include "certificatehelper/Exceptions.h"

#include <openssl/bio.h>
#include <openssl/err.h>

namespace certificatehelper {

MemoryBio::MemoryBio() : m_bio(BIO_new(BIO_s_mem()), BIO_free_all)
{
    if (!m_bio)
        throw RunTimeException("Error creating memory BIO");
}

MemoryBio::MemoryBio(const std::string& text) : MemoryBio()
{
    if (!text.empty() && BIO_write(m_bio.get(), text.data(), static_cast<int>(text.size())) != static_cast<int>(text.size()))
        throw RunTimeException("Error filling memory BIO");
}

std::string MemoryBio::readAll()
{
    const size_t pending = BIO_ctrl_pending(m_bio.get());
    std::string text(pending, '\0');
    if (pending == 0)
        return text;
    // Reading consumes the data, so a second readAll without new writes returns an empty string.
    const int read = BIO_read(m_bio.get(), &text[0], static_cast<int>(pending));
    text.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return text;
}

std::string getOpenSslErrors()
{
    MemoryBio bio;
    // Printing also empties the thread's error queue, so errors are reported once and do not leak
    // into a later message.
    ERR_print_errors(bio.get());
    return bio.readAll();
}

} // namespace certificatehelper
