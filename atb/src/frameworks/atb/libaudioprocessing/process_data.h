#pragma once

#include <zkt/libmath/matrix2d.h>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace atb::frameworks::audioprocessing {

// The input buffer, output buffer and sample rate of one processing position. The buffers are
// not owned: they must outlive every process data and every block that refers to them. A
// one-sided process data refers to its own empty matrix in place of the missing buffer.
class ProcessData {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;

    // When both buffers have channels their sample counts must be equal (Assert); the channel
    // counts may differ.
    ProcessData(const Matrix& inputBuffer, Matrix& outputBuffer, uint32_t sampleRate, const std::string& name);
    // A pure source: only an output buffer (a modifiable matrix selects this form).
    ProcessData(Matrix& outputBuffer, uint32_t sampleRate, const std::string& name);
    // A pure sink: only an input buffer (a const matrix selects this form).
    ProcessData(const Matrix& inputBuffer, uint32_t sampleRate, const std::string& name);
    // A side that referred to the source's empty matrix refers to the copy's own.
    ProcessData(const ProcessData& other);
    ProcessData& operator=(const ProcessData& other);

    const Matrix& inputBuffer() const { return *m_inputBuffer; }
    Matrix& outputBuffer() const { return *m_outputBuffer; }
    uint32_t sampleRate() const { return m_sampleRate; }
    const std::string& name() const { return m_name; }
    // Input and output share their sample storage (two empty buffers count as in place).
    bool isInplace() const;

private:
    void adoptBuffers(const ProcessData& other);

    zkt::frameworks::math::Matrix2d<float> m_emptyBuffer{"Matrix2d"};
    const Matrix* m_inputBuffer = nullptr;
    Matrix* m_outputBuffer = nullptr;
    uint32_t m_sampleRate = 0;
    std::string m_name;
};

std::ostream& operator<<(std::ostream& stream, const ProcessData& processData);

} // namespace atb::frameworks::audioprocessing
