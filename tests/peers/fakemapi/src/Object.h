#pragma once

#include "Buffers.h"

#include <atomic>

namespace fakemapi {

// Reference counting shared by every object the store hands out; each new object carries one
// reference and is counted as live until its last Release.
template <typename Interface>
class Object : public Interface {
public:
    Object();
    virtual ~Object();
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override;

protected:
    virtual bool supports(const IID& iid) const = 0;

private:
    std::atomic<ULONG> m_references{1};
};

template <typename Interface>
Object<Interface>::Object()
{
    objectMade();
}

template <typename Interface>
Object<Interface>::~Object()
{
    objectGone();
}

template <typename Interface>
HRESULT Object<Interface>::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_INVALIDARG;
    if (!supports(iid)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<Interface*>(this);
    return S_OK;
}

template <typename Interface>
ULONG Object<Interface>::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

} // namespace fakemapi
