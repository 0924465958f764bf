/*
 * Delivers samples by turning the wanted count into bytes, cutting that to what the chunk has
 * left, and converting the bytes read. The byte position is kept here and read does not seek
 * first, so code sharing the reader must restore its position between calls.
 */
#include <atb/libwavfile/data_read_access_wrapper.h>

#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/read_converter_base.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::wavfile {

DataReadAccessWrapper::DataReadAccessWrapper(IoReaderInterface& reader, std::shared_ptr<ReadConverterBase> converter,
                                             uint64_t dataSize)
    : m_reader(&reader), m_io(&dynamic_cast<IoBasicInterface&>(reader)), m_converter(std::move(converter)),
      m_dataSize(dataSize), m_dataStart(m_io->getPosition())
{
}

template <typename T>
uint64_t DataReadAccessWrapper::read(uint64_t count, T* destination)
{
    const uint64_t sampleSize = m_converter->getSizeInBytes(1);
    // The position may lie past the data after setPosition; the test keeps the subtraction from
    // wrapping.
    const uint64_t left = m_position < m_dataSize ? m_dataSize - m_position : 0;
    // Dividing avoids overflow for a huge count. With 3-byte samples and 10 bytes left, a count of
    // 4 reads all 10 bytes, but only 9 are converted into three samples.
    const uint64_t bytes = count > left / sampleSize ? left : m_converter->getSizeInBytes(count);
    m_buffer.resize(bytes);
    if (bytes > 0 && m_reader->read(bytes, m_buffer.data()) != bytes)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Read error.");
    m_position += bytes;
    const uint64_t whole = bytes - bytes % sampleSize;
    if (whole == 0)
        return 0;
    return m_converter->convert(m_buffer.data(), destination, whole);
}

template uint64_t DataReadAccessWrapper::read<float>(uint64_t, float*);
template uint64_t DataReadAccessWrapper::read<int16_t>(uint64_t, int16_t*);
template uint64_t DataReadAccessWrapper::read<int32_t>(uint64_t, int32_t*);

uint64_t DataReadAccessWrapper::getPosition() const { return m_position / m_converter->getSizeInBytes(1); }

bool DataReadAccessWrapper::setPosition(uint64_t sampleIndex)
{
    const uint64_t bytes = m_converter->getSizeInBytes(sampleIndex);
    if (bytes == m_position)
        return true;
    m_position = bytes;
    return m_io->setPosition(m_dataStart + bytes);
}

} // namespace atb::frameworks::wavfile
