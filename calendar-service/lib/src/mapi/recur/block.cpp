#include "calendar_service/mapi/recur/block.h"

#include "calendar_service/mapi/recur/binaryParser.h"

namespace calendar_service::mapi::recur {

block::~block() = default;

void block::ensureParsed()
{
    if (m_parsed || !m_reader || m_reader->atEnd())
        return;
    m_parsed = true;
    m_offset = m_reader->position();
    parse();
    m_size = m_reader->position() - m_offset;
}

void block::parseBlob(const std::uint8_t* data, std::size_t size)
{
    m_reader = std::make_shared<binaryParser>(data, size);
    m_parsed = false;
    ensureParsed();
}

void block::readMember(block& member)
{
    member.m_reader = m_reader;
    member.ensureParsed();
}

} // namespace calendar_service::mapi::recur
