#pragma once

#include "rest/HttpHeaderInfo.h"

#include <cstdint>
#include <memory>
#include <string>

// Reads the head of one request from text handed over in whole lines.
class HttpHeaderInfoParser {
public:
    virtual ~HttpHeaderInfoParser() = default;
    // Returns the bytes taken up: up to and including the empty line when it was seen.
    virtual int32_t parse(const std::string& text) = 0;
    virtual bool isComplete() = 0;
    virtual int64_t contentLength() = 0;
    virtual std::unique_ptr<HttpHeaderInfo> headerInfo() = 0;
};
