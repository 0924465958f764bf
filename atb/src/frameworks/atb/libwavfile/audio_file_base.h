#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atb::frameworks::wavfile {

class DataReadAccessWrapper;
class DataWriteAccessWrapper;

// The abstract audio file: counts and positions in samples summed over all channels (a stereo
// frame is two samples), and the sample transfer through the file's access wrappers.
class AudioFileBase {
public:
    virtual ~AudioFileBase() = default;

    virtual void close() = 0;
    virtual uint64_t getNumberOfSamples() const = 0;
    virtual double getLengthInSeconds() const = 0;
    virtual unsigned int getNumberOfChannels() const = 0;
    // "NrOfSamples     : <n>\n".
    virtual std::string toString() const;
    virtual DataReadAccessWrapper* getReadAccess() const { return nullptr; }
    virtual const DataWriteAccessWrapper* getWriteAccess() const { return nullptr; }
    virtual DataWriteAccessWrapper* getWriteAccess() { return nullptr; }
    // Rewrites the size fields when the file asks for it after every write.
    virtual void updateHeader() {}

    // RuntimeError "No file access." when neither reading nor writing.
    uint64_t getPosition() const;
    // RuntimeError "Repositioning only in read mode available." unless reading.
    bool setPosition(uint64_t sampleIndex);
    bool isEndOfData() const;

    // Up to count samples; RuntimeError "No read access available." unless reading. Instances:
    // float, int16_t, int32_t.
    template <typename T>
    uint64_t read(uint64_t count, T* destination) const;
    // Fills the vector (not resized); an empty vector gives 0 at once.
    uint64_t read(std::vector<float>& destination) const;
    // Writes count samples, then updateHeader (also for count 0); RuntimeError "No write access
    // available." unless writing.
    template <typename T>
    uint64_t write(uint64_t count, const T* source);
    // An empty vector gives 0 at once, without the check or a header update.
    uint64_t write(const std::vector<float>& source);
};

} // namespace atb::frameworks::wavfile
