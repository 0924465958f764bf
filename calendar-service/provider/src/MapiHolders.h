#pragma once

// Owners for what MAPI hands out during one query, so that every path gives it back.

#include "calendar_service/mapi/Mapi.h"
#include "calendar_service/mapi/MapiFunctions.h"

#include <memory>

namespace calendar_service::provider {

struct MapiReleaser {
    void operator()(mapi::IUnknown* object) const
    {
        if (object)
            object->Release();
    }
};

// One reference to a MAPI object.
template <typename T>
using MapiRef = std::unique_ptr<T, MapiReleaser>;

// A MAPI buffer, freed with MAPIFreeBuffer.
template <typename T>
class MapiBuffer {
public:
    MapiBuffer(mapi::MapiFunctions& functions, T* buffer = nullptr) : m_functions(&functions), m_buffer(buffer) {}
    ~MapiBuffer() { reset(); }
    MapiBuffer(MapiBuffer&& other) noexcept : m_functions(other.m_functions), m_buffer(other.m_buffer)
    {
        other.m_buffer = nullptr;
    }
    MapiBuffer(const MapiBuffer&) = delete;
    MapiBuffer& operator=(const MapiBuffer&) = delete;

    T* get() const { return m_buffer; }
    T* operator->() const { return m_buffer; }
    explicit operator bool() const { return m_buffer != nullptr; }
    T** out()
    {
        reset();
        return &m_buffer;
    }
    void reset()
    {
        if (m_buffer)
            m_functions->MAPIFreeBuffer(m_buffer);
        m_buffer = nullptr;
    }

private:
    mapi::MapiFunctions* m_functions;
    T* m_buffer;
};

// A row set, freed with FreeProws.
class MapiRows {
public:
    explicit MapiRows(mapi::MapiFunctions& functions) : m_functions(functions) {}
    ~MapiRows() { m_functions.FreeProws(m_rows); }
    MapiRows(const MapiRows&) = delete;
    MapiRows& operator=(const MapiRows&) = delete;

    mapi::SRowSet* get() const { return m_rows; }
    mapi::SRowSet* operator->() const { return m_rows; }
    explicit operator bool() const { return m_rows != nullptr; }
    mapi::SRowSet** out() { return &m_rows; }

private:
    mapi::MapiFunctions& m_functions;
    mapi::SRowSet* m_rows = nullptr;
};

// The interface an object offers, as an owned reference; null when it offers none.
template <typename T>
MapiRef<T> queryInterface(mapi::IUnknown* object, const mapi::IID& iid)
{
    void* result = nullptr;
    if (!object || mapi::failed(object->QueryInterface(iid, &result)))
        return MapiRef<T>();
    return MapiRef<T>(static_cast<T*>(result));
}

} // namespace calendar_service::provider
