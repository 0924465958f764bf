#pragma once

#include "certificatehelper/Types.h"

#include <openssl/types.h>

#include <chrono>
#include <memory>
#include <string>

namespace certificatehelper {

class Extension;
class Key;
class Name;
class PublicKey;

// An X.509 certificate. Setters, sign and verify log failures and do not throw.
class Certificate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    Certificate(); // version 3
    explicit Certificate(X509* certificate); // takes ownership
    Certificate(const std::string& text, Encoding encoding);
    Certificate(const Certificate& other);
    Certificate& operator=(const Certificate& other);
    Certificate(Certificate&&) noexcept = default;
    Certificate& operator=(Certificate&&) noexcept = default;

    // 1 PEM, 2 DER, 0 neither.
    static int detectEncoding(const std::string& text);

    Name getIssuer() const;
    Name getSubject() const;
    TimePoint getNotBefore() const; // time point 0 when absent
    TimePoint getNotAfter() const;
    PublicKey getPublicKey() const;
    std::string getSerial() const; // decimal
    unsigned long getSubjectHash() const;
    long getVersion() const; // 0 for version 1, 2 for version 3

    std::string serialize(Encoding encoding) const;

    void setIssuer(const Name& name);
    void setSubject(const Name& name);
    void setPublicKey(const Key& key);
    void setVersion(long version);
    int setSerial(const std::string& decimal);
    int setNotBefore(const TimePoint& time);
    int setNotAfter(const TimePoint& time);
    // Not-before now, not-after now plus the seconds.
    void setValidity(long seconds);

    // Version 3 only; appends a copy.
    int addExtension(const Extension& extension);
    Extension getExtension(const std::string& oid, const std::string& shortName, const std::string& longName) const;

    void sign(const Key& privateKey, DigestAlgorithm algorithm);
    bool verify(const Key& key) const; // signature only, no chain or time check

    X509* get() const { return m_certificate.get(); }
    bool operator==(const Certificate& other) const;
    bool operator!=(const Certificate& other) const { return !(*this == other); }

private:
    std::shared_ptr<X509> m_certificate;
};

} // namespace certificatehelper
