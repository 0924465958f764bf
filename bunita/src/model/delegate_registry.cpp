#include <bunita/src/model/delegate_registry.h>

#include <bunita/src/model/bunita_data_model.h>

#include <stdexcept>

namespace bunita::model {

DelegateRegistry::DelegateRegistry()
{
    m_registrar.registerCurrentThread();
}

DelegateRegistry::~DelegateRegistry()
{
    std::map<uint32_t, std::shared_ptr<Delegate>> remaining;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        remaining.swap(m_delegates);
    }
    for (auto& [id, delegate] : remaining)
        delegate->subscribers.clear();
}

uint32_t DelegateRegistry::addDelegate(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint32_t id = m_nextId;
    const std::string shown = "(" + (name.empty() ? std::string("no name") : name) + ")";
    logFormatted("Delegate was added %s[%u]", shown.c_str(), id);
    ++m_nextId;
    if (m_delegates.find(id) == m_delegates.end()) {
        auto delegate = std::make_shared<Delegate>();
        delegate->name = name;
        m_delegates.emplace(id, std::move(delegate));
    }
    return m_nextId - 1;
}

std::shared_ptr<ModelSubscriberList> DelegateRegistry::getDelegate(uint32_t id)
{
    std::shared_ptr<Delegate> delegate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_delegates.find(id);
        if (found != m_delegates.end())
            delegate = found->second;
    }
    if (!delegate)
        throw std::runtime_error("getDelegate: no delegate was found for given id (" + std::to_string(id) + ")");
    return std::shared_ptr<ModelSubscriberList>(delegate, &delegate->subscribers);
}

void DelegateRegistry::removeDelegate(uint32_t id)
{
    std::shared_ptr<Delegate> removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_delegates.find(id);
        if (found == m_delegates.end())
            return;
        removed = std::move(found->second);
        m_delegates.erase(found);
    }
    removed->subscribers.clear();
}

ModelPathTable::ModelPathTable()
    : m_paths{paths::kStreamsVoiceState,
              paths::kMicrophoneMute,
              paths::kSpeakerMute,
              paths::kMicrophoneInUse,
              paths::kHidReportDescriptor,
              paths::kVoiceDiagnosticsSpeakerDroppedAudio,
              paths::kVoiceDiagnosticsSpeakerLostAudio,
              paths::kVoicePeriodicMetricsSpeakerDroppedAudio,
              paths::kVoicePeriodicMetricsSpeakerLostAudio,
              paths::kEnvironmentCorporateNetwork,
              paths::kHidInputReport,
              paths::kHidOutputReport,
              paths::kSpeakerVolumeUp,
              paths::kSpeakerVolumeDown,
              paths::kSpeakerVolumeMuteToggle,
              paths::kState,
              paths::kStreamsContentState,
              paths::kStreamsMicrophoneState,
              paths::kHidCallOffHook,
              paths::kInitDevice,
              paths::kInitDeviceResult,
              paths::kHidInitDevice,
              paths::kHidInitDeviceResult,
              paths::kCardNameSpeaker,
              paths::kCardNameMicrophone,
              paths::kRuntimeError,
              paths::kGeneralSuspendState}
{
}

const zkt::frameworks::genericmodel::model::Path& ModelPathTable::at(uint32_t id) const
{
    if (id >= kModelPathCount)
        throw std::out_of_range("invalid array<T, N> subscript");
    return m_paths[id];
}

} // namespace bunita::model
