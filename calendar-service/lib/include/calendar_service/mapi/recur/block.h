#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace calendar_service::mapi::recur {

class binaryParser;

// The base of every field and structure of a blob. An element is read at most once, from the
// reader it was given, at that reader's position. Reading never fails: what cannot be read keeps
// its zero value and reading goes on with the next field.
class block {
public:
    virtual ~block();

    // Reads the element unless it is already parsed, has no reader, or its reader is at the end
    // (then it stays unparsed and all its values stay zero or empty).
    void ensureParsed();
    bool isParsed() const { return m_parsed; }

    // Reads a whole blob into this (outermost) element: a new reader over a copy of the bytes.
    // A structure object reads one blob in its life.
    void parseBlob(const std::uint8_t* data, std::size_t size);

    const binaryParser* reader() const { return m_reader.get(); }
    // Where the element's bytes began in the blob and how many it took (0 when unparsed).
    std::size_t offset() const { return m_offset; }
    std::size_t size() const { return m_size; }

protected:
    virtual void parse() = 0;
    // Reads a member (field or nested structure) at the shared position.
    void readMember(block& member);
    binaryParser& in() { return *m_reader; }

private:
    std::shared_ptr<binaryParser> m_reader;
    bool m_parsed = false;
    std::size_t m_offset = 0;
    std::size_t m_size = 0;
};

} // namespace calendar_service::mapi::recur
