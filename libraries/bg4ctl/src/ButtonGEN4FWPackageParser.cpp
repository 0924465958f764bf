#include "bg4ctl/ButtonGEN4FWPackageParser.h"

#include "tracing.h"

#include <stdexcept>

namespace bg4ctl {

namespace {
const char kCookie[] = "VELTOFWG4";
const char kGenerationLabel[] = "FWGen:";
const char kOffsetLabel[] = "Offset:";
const char kSizeLabel[] = "Size:";
const char kGen40[] = "1 GEN4.0";
const char kGen41[] = "2 GEN4.1";

std::string after(const std::string& line, const std::string& label)
{
    return line.substr(line.find(label) + label.size());
}
} // namespace

uint32_t buttonGenerationFromTypeText(const std::string& text)
{
    if (text.compare(0, 8, kGen40) == 0)
        return 1;
    if (text.compare(0, 8, kGen41) == 0)
        return 2;
    return 0;
}

std::string buttonTypeTextFromGeneration(uint32_t generation)
{
    return generation == 2 ? kGen41 : kGen40;
}

ButtonGEN4FWPackageParser::ButtonGEN4FWPackageParser(std::istream& input)
    : input_(input)
{
    if (!checkFWPackageCookieTag())
        return;
    valid_ = true;
    parseFWHeader();
}

bool ButtonGEN4FWPackageParser::checkFWPackageCookieTag()
{
    input_.clear();
    input_.seekg(0);
    std::string line;
    std::getline(input_, line);
    if (line != kCookie) {
        BG4CTL_TRACE_AT(4, "ERROR", "checkFWPackageCookieTag", "Invalid cookie tag read for Button FW file - read cookie %s",
                        line.substr(0, 64).c_str());
        return false;
    }
    return true;
}

bool ButtonGEN4FWPackageParser::isNotEndLine(std::string& line)
{
    if (!std::getline(input_, line))
        return false;
    return line.find("END") == std::string::npos;
}

void ButtonGEN4FWPackageParser::parseFWHeader()
{
    input_.clear();
    input_.seekg(0);
    std::string line;
    while (isNotEndLine(line)) {
        if (line.size() <= 5 || line.find(kGenerationLabel) == std::string::npos)
            continue;
        const int32_t generation = std::stoi(after(line, kGenerationLabel));
        int32_t offset = 0;
        int32_t size = 0;
        if (!getNextFWInfoFromHeader(offset, size))
            return;
        if (uint32_t(generation) < 3) {
            offsets_[generation] = offset;
            sizes_[generation] = size;
        } else {
            BG4CTL_TRACE_AT(4, "ERROR", "parseFWHeader", "%d is an invalid button FW generation number", generation);
        }
        offsets_[0] = offsets_[1];
        sizes_[0] = sizes_[1];
    }
}

bool ButtonGEN4FWPackageParser::readNextField(const std::string& label, std::string& value)
{
    std::string line;
    std::getline(input_, line);
    if (line.find(label) == std::string::npos)
        return false;
    value = after(line, label);
    return true;
}

bool ButtonGEN4FWPackageParser::getNextFWInfoFromHeader(int32_t& offset, int32_t& size)
{
    std::string offsetText;
    std::string sizeText;
    if (!readNextField(kOffsetLabel, offsetText)) {
        BG4CTL_TRACE_AT(4, "ERROR", "getNextFWInfoFromHeader",
                        "unexpected file structure: field [%s] not found directly after field [%s]", kOffsetLabel,
                        kGenerationLabel);
        valid_ = false;
        return false;
    }
    if (!readNextField(kSizeLabel, sizeText)) {
        BG4CTL_TRACE_AT(4, "ERROR", "getNextFWInfoFromHeader",
                        "unexpected file structure: field [%s] not found after field [%s]", kSizeLabel, kOffsetLabel);
        valid_ = false;
        return false;
    }
    try {
        offset = std::stoi(offsetText);
        size = std::stoi(sizeText);
    } catch (const std::logic_error& error) {
        BG4CTL_TRACE_AT(4, "ERROR", "getNextFWInfoFromHeader", "header contains invalid argument - catching exception %s",
                        error.what());
    }
    return true;
}

bool ButtonGEN4FWPackageParser::getFWInfo(int32_t generation, int32_t& offset, int32_t& size) const
{
    if (!valid_)
        return true;
    if (generation < 0 || generation >= 3) {
        BG4CTL_TRACE_AT(4, "ERROR", "getFWInfo", "%d is not a supported GEN4 generation type", generation);
        return true;
    }
    offset = offsets_[generation];
    size = sizes_[generation];
    return false;
}

} // namespace bg4ctl
