#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace certificatehelper {

// A distinguished name built entry by entry.
class Name {
public:
    enum EntryType : int {
        C = 0,
        ST = 1,
        L = 2,
        O = 3,
        OU = 4,
        emailAddress = 5,
        serialNumber = 6,
        GN = 7,
        UID = 8,
        title = 9,
        CN = 10,
    };

    Name();
    explicit Name(X509_NAME* name); // takes ownership
    Name(const Name& other);
    Name& operator=(const Name& other);
    Name(Name&&) noexcept = default;
    Name& operator=(Name&&) noexcept = default;

    // Appends one ASCII entry as a new set; false when OpenSSL refuses it (e.g. a country that is
    // not two letters).
    bool addEntry(EntryType type, const std::string& text);
    // First entry of that type (at most 8191 bytes, cut at a NUL); empty when absent.
    std::string getEntry(EntryType type) const;
    // "/C=US/CN=x"
    std::string toString() const;

    X509_NAME* get() const { return m_name.get(); }
    bool operator==(const Name& other) const;
    bool operator!=(const Name& other) const { return !(*this == other); }

private:
    std::shared_ptr<X509_NAME> m_name;
};

struct NameFields {
    std::string country;
    std::string state;
    std::string locality;
    std::string organisation;
    std::string organisationalUnit;
    std::string commonName;
};

// C, ST, L, O, OU and CN in this order; the entries' results are not checked.
Name createName(const NameFields& fields);

} // namespace certificatehelper
