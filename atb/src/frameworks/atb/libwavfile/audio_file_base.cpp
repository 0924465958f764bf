/*
 * Moves samples and positions for audio files through two wrappers, one for reading and one for
 * writing, either of which may be null. An operation first asks for the wrapper it needs and
 * throws RuntimeError if it is missing. Writes are followed by updateHeader().
 */
#include <atb/libwavfile/audio_file_base.h>

#include <atb/libwavfile/data_read_access_wrapper.h>
#include <atb/libwavfile/data_write_access_wrapper.h>

#include <zkt/libbase/check.h>

#include <sstream>

namespace atb::frameworks::wavfile {

using zkt::frameworks::base::RuntimeError;

std::string AudioFileBase::toString() const
{
    std::ostringstream text;
    text << "NrOfSamples     : " << getNumberOfSamples() << "\n";
    return text.str();
}

// The reader's position wins if both wrappers are present.
uint64_t AudioFileBase::getPosition() const
{
    if (const DataReadAccessWrapper* reading = getReadAccess())
        return reading->getPosition();
    if (const DataWriteAccessWrapper* writing = getWriteAccess())
        return writing->getPosition();
    ZKT_THROW(RuntimeError, "No file access.");
}

bool AudioFileBase::setPosition(uint64_t sampleIndex)
{
    DataReadAccessWrapper* reading = getReadAccess();
    if (!reading)
        ZKT_THROW(RuntimeError, "Repositioning only in read mode available.");
    return reading->setPosition(sampleIndex);
}

// Throws without any access, through getPosition(). An empty file is at its end at position 0.
bool AudioFileBase::isEndOfData() const { return getNumberOfSamples() == getPosition(); }

// Access is checked before the count, so reading 0 samples without a reader still throws.
template <typename T>
uint64_t AudioFileBase::read(uint64_t count, T* destination) const
{
    DataReadAccessWrapper* reading = getReadAccess();
    if (!reading)
        ZKT_THROW(RuntimeError, "No read access available.");
    if (count == 0)
        return 0;
    return reading->read(count, destination);
}

// An empty vector returns 0 before access is checked, so it does not throw without a reader.
uint64_t AudioFileBase::read(std::vector<float>& destination) const
{
    if (destination.empty())
        return 0;
    return read(destination.size(), destination.data());
}

template <typename T>
uint64_t AudioFileBase::write(uint64_t count, const T* source)
{
    DataWriteAccessWrapper* writing = getWriteAccess();
    if (!writing)
        ZKT_THROW(RuntimeError, "No write access available.");
    if (count == 0) {
        // Writing 0 samples is a way to refresh the header alone.
        updateHeader();
        return 0;
    }
    const uint64_t written = writing->write(count, source);
    updateHeader();
    return written;
}

uint64_t AudioFileBase::write(const std::vector<float>& source)
{
    // Unlike a count of 0 above, an empty vector neither checks access nor updates the header.
    if (source.empty())
        return 0;
    return write(source.size(), source.data());
}

// The template bodies live in this source file, so other sources can link only to the sample types
// listed here. A new type needs its own pair of lines.
template uint64_t AudioFileBase::read<float>(uint64_t, float*) const;
template uint64_t AudioFileBase::read<int16_t>(uint64_t, int16_t*) const;
template uint64_t AudioFileBase::read<int32_t>(uint64_t, int32_t*) const;
template uint64_t AudioFileBase::write<float>(uint64_t, const float*);
template uint64_t AudioFileBase::write<int16_t>(uint64_t, const int16_t*);
template uint64_t AudioFileBase::write<int32_t>(uint64_t, const int32_t*);

} // namespace atb::frameworks::wavfile
