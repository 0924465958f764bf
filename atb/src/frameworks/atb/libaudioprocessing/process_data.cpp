#include <atb/libaudioprocessing/process_data.h>

#include <zkt/libbase/check.h>

#include <ostream>

namespace atb::frameworks::audioprocessing {

ProcessData::ProcessData(const Matrix& inputBuffer, Matrix& outputBuffer, uint32_t sampleRate, const std::string& name)
    : m_inputBuffer(&inputBuffer), m_outputBuffer(&outputBuffer), m_sampleRate(sampleRate), m_name(name)
{
    if (inputBuffer.channels() > 0 && outputBuffer.channels() > 0)
        ZKT_CHECK(inputBuffer.samples(), ==, outputBuffer.samples());
}

ProcessData::ProcessData(Matrix& outputBuffer, uint32_t sampleRate, const std::string& name)
    : m_inputBuffer(&m_emptyBuffer), m_outputBuffer(&outputBuffer), m_sampleRate(sampleRate), m_name(name)
{
}

ProcessData::ProcessData(const Matrix& inputBuffer, uint32_t sampleRate, const std::string& name)
    : m_inputBuffer(&inputBuffer), m_outputBuffer(&m_emptyBuffer), m_sampleRate(sampleRate), m_name(name)
{
}

ProcessData::ProcessData(const ProcessData& other) : m_sampleRate(other.m_sampleRate), m_name(other.m_name)
{
    adoptBuffers(other);
}

ProcessData& ProcessData::operator=(const ProcessData& other)
{
    if (this != &other) {
        m_sampleRate = other.m_sampleRate;
        m_name = other.m_name;
        adoptBuffers(other);
    }
    return *this;
}

void ProcessData::adoptBuffers(const ProcessData& other)
{
    m_inputBuffer = other.m_inputBuffer == &other.m_emptyBuffer ? &m_emptyBuffer : other.m_inputBuffer;
    m_outputBuffer = other.m_outputBuffer == &other.m_emptyBuffer ? &m_emptyBuffer : other.m_outputBuffer;
}

bool ProcessData::isInplace() const
{
    if (m_inputBuffer->data() == m_outputBuffer->data())
        return true;
    if (m_inputBuffer->channels() != m_outputBuffer->channels() || m_inputBuffer->channels() == 0)
        return false;
    for (uint32_t r = 0; r < m_inputBuffer->channels(); ++r)
        if (m_inputBuffer->row(r) != m_outputBuffer->row(r))
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& stream, const ProcessData& processData)
{
    stream << " " << processData.name() << " [" << static_cast<const void*>(&processData) << "]"
           << "\n  m_inputBuffer=";
    processData.inputBuffer().printInfo(stream);
    stream << "\n  m_outputBuffer=";
    processData.outputBuffer().printInfo(stream);
    return stream << "m_sampleRate=" << processData.sampleRate() << "\n";
}

} // namespace atb::frameworks::audioprocessing
