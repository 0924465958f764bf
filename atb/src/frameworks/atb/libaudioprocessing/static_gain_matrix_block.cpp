#include <atb/libaudioprocessing/static_gain_matrix_block.h>

namespace atb::frameworks::audioprocessing {

template <int Variant>
StaticGainMatrixBlock<Variant>::StaticGainMatrixBlock(const ProcessData& processData)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::StaticGainMatrixBlock<0>::StaticGainMatrixBlock")
{
    setBlockType(c_staticGainMatrixBlock);
    m_gainMatrix.resize(processData.inputBuffer().channels(), processData.outputBuffer().channels(), 0.0f);
}

template <int Variant>
void StaticGainMatrixBlock<Variant>::processNonInplace()
{
    const ProcessData::Matrix& input = m_processData.inputBuffer();
    ProcessData::Matrix& output = m_processData.outputBuffer();
    if (m_clearOutput)
        output.setAll(0.0f);
    const uint32_t samples = output.samples();
    for (uint32_t i = 0; i < m_gainMatrix.channels(); ++i) {
        const float* in = input.row(i);
        for (uint32_t j = 0; j < m_gainMatrix.samples(); ++j) {
            const float gain = m_gainMatrix.at(i, j);
            float* out = output.row(j);
            for (uint32_t k = 0; k < samples; ++k)
                out[k] += gain * in[k];
        }
    }
}

template class StaticGainMatrixBlock<0>;

} // namespace atb::frameworks::audioprocessing
