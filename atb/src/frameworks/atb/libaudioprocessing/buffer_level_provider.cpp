/*
 * Loads the statistics pointer afresh for each query, so a replacement answers from the next call
 * on; it must not be null.
 */
#include <atb/libaudioprocessing/buffer_level_provider.h>

#include <atb/libdsp/sync/stream_statistics_interface.h>

namespace atb::frameworks::audioprocessing {

uint32_t BufferLevelProvider::referenceValue() const { return m_statistics.load()->targetLevel(); }

uint32_t BufferLevelProvider::currentValue() const { return m_statistics.load()->averageLevel(); }

} // namespace atb::frameworks::audioprocessing
