#pragma once

// The four failure reports of the certificate helper. Each owns its message text.

#include <exception>
#include <string>

namespace certificatehelper {

class CertificateHelperException : public std::exception {
public:
    explicit CertificateHelperException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A key, request or certificate text cannot be read, or an extension cannot be found or decoded.
class DecodeException : public CertificateHelperException {
public:
    using CertificateHelperException::CertificateHelperException;
};

// Serialising a key, request or certificate fails, or a public key cannot be derived.
class EncodeException : public CertificateHelperException {
public:
    using CertificateHelperException::CertificateHelperException;
};

// An enumeration value is out of range or the operation does not apply to the object.
class InvalidStateException : public CertificateHelperException {
public:
    using CertificateHelperException::CertificateHelperException;
};

// Generation, signing or building a value failed, a held pointer would be null, or a time is invalid.
class RunTimeException : public CertificateHelperException {
public:
    using CertificateHelperException::CertificateHelperException;
};

} // namespace certificatehelper
