/*
 * Owns an OpenSSL key through a shared pointer that frees it, and refuses a null key on
 * construction. Copying goes through duplicate, which makes a separate key, while moving only
 * passes the pointer on and can leave the source empty.
 */
#include "certificatehelper/Key.h"

#include "certificatehelper/Exceptions.h"

#include <openssl/evp.h>

namespace certificatehelper {

Key::Key(EVP_PKEY* key) : m_key(key, EVP_PKEY_free)
{
    if (!key)
        throw RunTimeException("Error creating key : NULL");
}

Key::Key(const Key& other) : Key(duplicate(other.get())) {}

Key& Key::operator=(const Key& other)
{
    if (this != &other)
        m_key.reset(duplicate(other.get()), EVP_PKEY_free);
    return *this;
}

Key::Key(Key&& other) noexcept : m_key(std::move(other.m_key)) {}

Key& Key::operator=(Key&& other) noexcept
{
    m_key.swap(other.m_key);
    return *this;
}

Key::~Key() = default;

bool Key::operator==(const Key& other) const
{
    if (!m_key || !other.m_key)
        return false;
    // EVP_PKEY_eq compares the public parts and returns negative values for differing key types,
    // so only 1 counts as equal.
    return EVP_PKEY_eq(m_key.get(), other.m_key.get()) == 1;
}

EVP_PKEY* Key::duplicate(EVP_PKEY* key)
{
    // A null key is given the type NONE, so it fails the same check as an unsupported type.
    const int type = key ? EVP_PKEY_get_base_id(key) : EVP_PKEY_NONE;
    if (type != EVP_PKEY_RSA && type != EVP_PKEY_EC)
        throw InvalidStateException("Error duplicating key : Unknown key");
    EVP_PKEY* copy = EVP_PKEY_dup(key);
    if (!copy)
        throw RunTimeException("Error creating key : NULL");
    return copy;
}

} // namespace certificatehelper
