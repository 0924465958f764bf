#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

#include "certificatehelper/Types.h"

namespace certificatehelper {

// An OpenSSL asymmetric key in a shared holder. A constructed key always holds a key until it
// is moved from; copies duplicate the key container.
class Key {
public:
    explicit Key(EVP_PKEY* key); // takes ownership; null raises RunTimeException
    Key(const Key& other);
    Key& operator=(const Key& other);
    Key(Key&& other) noexcept;
    Key& operator=(Key&& other) noexcept;
    virtual ~Key();

    virtual std::string serialize(Encoding encoding) const = 0;

    EVP_PKEY* get() const { return m_key.get(); }
    bool isValid() const { return m_key != nullptr; }

    // Public components and parameters are equal.
    bool operator==(const Key& other) const;
    bool operator!=(const Key& other) const { return !(*this == other); }

    // A new container of the same RSA or EC key; other types raise InvalidStateException.
    static EVP_PKEY* duplicate(EVP_PKEY* key);

private:
    std::shared_ptr<EVP_PKEY> m_key;
};

} // namespace certificatehelper
