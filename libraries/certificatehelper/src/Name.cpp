/*
 * Builds, reads and compares X.509 distinguished names on top of an owned X509_NAME. Entry types
 * are turned into OpenSSL short names by shortName, which both addEntry and getEntry use, so
 * writing and reading agree on the field. Null results from OpenSSL are turned into exceptions by
 * checked before they reach the owning pointer.
 */
#include "certificatehelper/Name.h"

#include "certificatehelper/Exceptions.h"

#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

namespace certificatehelper {

namespace {
constexpr int kTextBuffer = 8192;

const char* shortName(Name::EntryType type)
{
    switch (type) {
    case Name::C: return "C";
    case Name::ST: return "ST";
    case Name::L: return "L";
    case Name::O: return "O";
    case Name::OU: return "OU";
    case Name::emailAddress: return "emailAddress";
    case Name::serialNumber: return "serialNumber";
    case Name::GN: return "GN";
    case Name::UID: return "UID";
    case Name::title: return "title";
    case Name::CN: return "CN";
    }
    // Reached only by a value cast from outside the enum, since the cases above return.
    throw InvalidStateException("Invalid entry type");
}

X509_NAME* checked(X509_NAME* name)
{
    if (!name)
        throw RunTimeException("Error creating name : NULL");
    return name;
}
} // namespace

Name::Name() : m_name(checked(X509_NAME_new()), X509_NAME_free) {}

Name::Name(X509_NAME* name) : m_name(checked(name), X509_NAME_free) {}

Name::Name(const Name& other) : m_name(checked(X509_NAME_dup(other.get())), X509_NAME_free) {}

Name& Name::operator=(const Name& other)
{
    // The duplicate is made and checked before reset runs, so a failed copy throws and leaves the
    // old name in place.
    if (this != &other)
        m_name.reset(checked(X509_NAME_dup(other.get())), X509_NAME_free);
    return *this;
}

bool Name::addEntry(EntryType type, const std::string& text)
{
    const char* field = shortName(type);
    // Position -1 with set 0 appends the entry as a new component at the end. OpenSSL applies its
    // length limits here, so "US" is accepted for C and "USA" is refused.
    const bool added = X509_NAME_add_entry_by_txt(m_name.get(), field, MBSTRING_ASC,
                                                  reinterpret_cast<const unsigned char*>(text.data()),
                                                  static_cast<int>(text.size()), -1, 0)
        == 1;
    // A refusal is reported by the return value alone; its queued errors would otherwise turn up
    // in a later getOpenSslErrors text.
    if (!added)
        ERR_clear_error();
    return added;
}

std::string Name::getEntry(EntryType type) const
{
    const int nid = OBJ_txt2nid(shortName(type));
    char buffer[kTextBuffer] = {};
    // A negative result means the name has no such entry, which callers see as an empty string.
    if (X509_NAME_get_text_by_NID(m_name.get(), nid, buffer, kTextBuffer) < 0)
        return std::string();
    return std::string(buffer);
}

std::string Name::toString() const
{
    char buffer[kTextBuffer] = {};
    if (!X509_NAME_oneline(m_name.get(), buffer, kTextBuffer))
        return std::string();
    return std::string(buffer);
}

bool Name::operator==(const Name& other) const { return X509_NAME_cmp(get(), other.get()) == 0; }

Name createName(const NameFields& fields)
{
    Name name;
    // The order of these calls is the order in the encoded name and in toString. A field that
    // OpenSSL refuses is left out and the others are still added.
    name.addEntry(Name::C, fields.country);
    name.addEntry(Name::ST, fields.state);
    name.addEntry(Name::L, fields.locality);
    name.addEntry(Name::O, fields.organisation);
    name.addEntry(Name::OU, fields.organisationalUnit);
    name.addEntry(Name::CN, fields.commonName);
    return name;
}

} // namespace certificatehelper
