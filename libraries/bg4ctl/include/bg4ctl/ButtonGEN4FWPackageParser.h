#pragma once

// bg4ctl::ButtonGEN4FWPackageParser: reads the text header of a Button firmware package (the
// cookie line, then per generation "FWGen:", "Offset:" and "Size:" lines, up to a line holding
// "END") and answers where each generation's image lies. It reads the stream but does not own it.
// A generation number that is not a number throws std::invalid_argument / std::out_of_range out of
// the constructor.
#include <cstdint>
#include <istream>
#include <string>

namespace bg4ctl {

// 1 for "1 GEN4.0", 2 for "2 GEN4.1" (the first 8 characters compared), else 0.
uint32_t buttonGenerationFromTypeText(const std::string& text);
// "2 GEN4.1" for 2, "1 GEN4.0" for every other value.
std::string buttonTypeTextFromGeneration(uint32_t generation);

class ButtonGEN4FWPackageParser {
public:
    explicit ButtonGEN4FWPackageParser(std::istream& input);

    bool isValid() const { return valid_; }
    // False (no error) with the image's offset and size for a generation 0 to 2 of a valid package.
    bool getFWInfo(int32_t generation, int32_t& offset, int32_t& size) const;

private:
    bool checkFWPackageCookieTag();
    void parseFWHeader();
    bool getNextFWInfoFromHeader(int32_t& offset, int32_t& size);
    bool readNextField(const std::string& label, std::string& value);
    bool isNotEndLine(std::string& line);

    std::istream& input_;
    bool valid_ = false;
    int32_t offsets_[3] = {0, 0, 0};
    int32_t sizes_[3] = {0, 0, 0};
};

} // namespace bg4ctl
