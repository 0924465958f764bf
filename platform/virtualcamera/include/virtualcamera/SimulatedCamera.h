#pragma once

#include "virtualcamera/virtualcamera.h"

#include <functional>
#include <mutex>

namespace virtualcamera {

// A video input for tests: a name, whether it supports setting the data property, a scripted
// running state (0..3, what property 1 answers) and the frames written through property 0.
class SimulatedCamera : public VideoInput {
public:
    explicit SimulatedCamera(std::string name = "Lumaportal Room Camera", bool settable = true);

    void setRunningState(uint32_t state);
    std::vector<std::vector<uint8_t>> frames() const;
    size_t frameCount() const;

    bool friendlyName(std::string& name) override;
    bool bindFilter() override { return true; }
    bool supportsSet(uint32_t id) override { return id == 0 && m_settable; }
    bool hasControl() override { return true; }
    bool getProperty(uint32_t id, uint32_t& value) override;
    bool setProperty(uint32_t id, const uint8_t* data, uint32_t length) override;

private:
    mutable std::mutex m_mutex;
    const std::string m_name;
    const bool m_settable;
    uint32_t m_state = 0;
    std::vector<std::vector<uint8_t>> m_frames;
};

// The inputs of the system: those listed, each shown while `present` answers true (the bus has
// made the virtual camera appear).
class SimulatedVideoInputs : public VideoInputs {
public:
    SimulatedVideoInputs(std::vector<std::shared_ptr<VideoInput>> inputs, std::function<bool()> present);
    std::vector<std::shared_ptr<VideoInput>> enumerate() override;

private:
    std::vector<std::shared_ptr<VideoInput>> m_inputs;
    std::function<bool()> m_present;
};

} // namespace virtualcamera
