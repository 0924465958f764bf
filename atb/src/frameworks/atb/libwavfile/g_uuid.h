#pragma once

#include <cstdint>
#include <string>

namespace atb::frameworks::wavfile {

// A GUID as Wave64 chunks and extensible sub-formats name it: 36 characters, 8-4-4-4-12 hex
// digits with dashes, always lower case. Binary form (16 bytes): the first group as a u32, the
// second and third as u16s, each little-endian, then the eight bytes of the last two groups in
// text order. Equal when the texts are equal.
class GUuid {
public:
    // InvalidArgument "Guuid string <text> is not valid!" unless the text has 36 characters
    // (only the length is checked).
    explicit GUuid(std::string text);
    // From the 16-byte binary form.
    explicit GUuid(const uint8_t* bytes);

    // InvalidArgument "GUuid conversion from string to binary failed." unless the text without
    // dashes is 32 hexadecimal digits.
    void toBinary(uint8_t* bytes) const;
    const std::string& toString() const { return m_text; }
    bool operator==(const GUuid& other) const { return m_text == other.m_text; }
    bool operator!=(const GUuid& other) const { return m_text != other.m_text; }

private:
    std::string m_text;
};

// Sub-formats of WAVE_FORMAT_EXTENSIBLE: integer PCM and IEEE float.
extern const GUuid c_subFormatPcm;
extern const GUuid c_subFormatIeeeFloat;

} // namespace atb::frameworks::wavfile
