#pragma once

#include <bunita/src/generic/log.h>
#include <bunita/src/model/model_subscribers.h>

#include <zkt/libgenericmodel/model/path.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace bunita::model {

struct Delegate {
    ModelSubscriberList subscribers;
    std::string name;
};

// Named subscription lists handed out by number; ids are never reused.
class DelegateRegistry {
public:
    // Registers the constructing thread with the engine logger (unless it already is).
    DelegateRegistry();
    ~DelegateRegistry();
    DelegateRegistry(const DelegateRegistry&) = delete;
    DelegateRegistry& operator=(const DelegateRegistry&) = delete;

    uint32_t addDelegate(const std::string& name);
    // The delegate's subscriptions, shared: a concurrent removeDelegate cannot free the list
    // under the caller. Raises std::runtime_error for an unknown id.
    std::shared_ptr<ModelSubscriberList> getDelegate(uint32_t id);
    // Drops the delegate and every subscription made through it; an unknown id is ignored.
    void removeDelegate(uint32_t id);

private:
    ThreadRegistrar m_registrar;
    std::map<uint32_t, std::shared_ptr<Delegate>> m_delegates;
    uint32_t m_nextId = 0;
    std::mutex m_mutex;
};

// The model paths of the engine's model interface, by path id 0 to 26.
constexpr uint32_t kModelPathCount = 27;
class ModelPathTable {
public:
    ModelPathTable();
    // std::out_of_range "invalid array<T, N> subscript" for an id above 26.
    const zkt::frameworks::genericmodel::model::Path& at(uint32_t id) const;

private:
    std::array<zkt::frameworks::genericmodel::model::Path, kModelPathCount> m_paths;
};

} // namespace bunita::model
