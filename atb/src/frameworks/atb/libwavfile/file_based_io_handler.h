#pragma once

#include <atb/libwavfile/io_basic_interface.h>
#include <atb/libwavfile/io_reader_interface.h>
#include <atb/libwavfile/io_writer_interface.h>

#include <fstream>
#include <string>

namespace atb::frameworks::wavfile {

// The byte layer over a binary file, opened by the constructor and closed by the destructor.
// Stream failures show only in results (setPosition false, getPosition all ones, short
// counts); the stream never throws. Used by one thread at a time.
class FileBasedIoHandler : public IoBasicInterface, public IoWriterInterface, public IoReaderInterface {
public:
    enum class FileMode : int { Read = 0, Write = 1 };

    // Read opens for binary reading; Write creates or empties the file. RuntimeError "Unknown
    // mode." or "Could not open file <name>".
    FileBasedIoHandler(const std::string& fileName, FileMode mode);
    ~FileBasedIoHandler() override;

    uint64_t getSize() override;
    bool setPosition(const uint64_t& position) override;
    uint64_t getPosition() override;
    // At the end of the file: the bytes that were there; the stream stays usable.
    uint64_t read(const uint64_t& count, char* destination) override;
    uint64_t write(const uint64_t& count, const char* source) override;

    std::string getFileName() const { return m_fileName; }

private:
    std::string m_fileName;
    std::fstream m_stream;
    FileMode m_mode;
};

} // namespace atb::frameworks::wavfile
