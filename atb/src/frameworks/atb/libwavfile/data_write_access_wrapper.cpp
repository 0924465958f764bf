/*
 * Converts samples into a byte buffer and hands it to the writer in one call, after checking the
 * byte limit. Bytes go to wherever the writer stands, so code that moves it must return it before
 * the next write.
 */
#include <atb/libwavfile/data_write_access_wrapper.h>

#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_writer_interface.h>
#include <atb/libwavfile/write_converter_base.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::wavfile {

DataWriteAccessWrapper::DataWriteAccessWrapper(IoWriterInterface& writer,
                                               std::shared_ptr<WriteConverterBase> converter, uint64_t maxBytes)
    : m_writer(&writer), m_converter(std::move(converter)),
      m_dataStart(dynamic_cast<IoBasicInterface&>(writer).getPosition()), m_maxBytes(maxBytes)
{
}

template <typename T>
uint64_t DataWriteAccessWrapper::write(uint64_t count, const T* source)
{
    const uint64_t sampleSize = m_converter->getSizeInBytes(1);
    // Cannot wrap, because the check below keeps the bytes written within the limit.
    const uint64_t room = m_maxBytes - m_bytesWritten;
    // With 10 bytes of room and 4-byte samples two fit, so a count of 3 is refused whole, before
    // the writer is touched.
    if (count > room / sampleSize)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Write error.");
    const uint64_t bytes = m_converter->getSizeInBytes(count);
    m_buffer.resize(bytes);
    m_converter->convert(source, m_buffer.data(), count);
    if (m_writer->write(bytes, m_buffer.data()) != bytes)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Write error.");
    // Counted only after a full write, so getPosition leaves out a failed transfer.
    m_bytesWritten += bytes;
    return count;
}

template uint64_t DataWriteAccessWrapper::write<float>(uint64_t, const float*);
template uint64_t DataWriteAccessWrapper::write<int16_t>(uint64_t, const int16_t*);
template uint64_t DataWriteAccessWrapper::write<int32_t>(uint64_t, const int32_t*);

uint64_t DataWriteAccessWrapper::getPosition() const { return m_bytesWritten / m_converter->getSizeInBytes(1); }

} // namespace atb::frameworks::wavfile
