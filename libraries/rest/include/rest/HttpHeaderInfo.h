#pragma once

#include <cstdint>
#include <map>
#include <string>

// Method numbers of a request line; the word is compared upper-cased. Any other word (PATCH
// included) and a missing word give Other.
struct HttpMethod {
    enum : int32_t { Other = 0, Get = 1, Put = 2, Delete = 3, Head = 4, Post = 5, Connect = 6, Options = 7, Trace = 8 };
};

// The parsed head of one HTTP request. Nothing is percent-decoded.
struct HttpHeaderInfo {
    int32_t method = HttpMethod::Other;
    std::string path;                              // target up to the first '?'
    std::map<std::string, std::string> parameters; // query parameters, later ones win
    std::string userAgent;
    int64_t contentLength = 0;
    std::string host;      // the "Host" value, "" when absent
    int hostHeaders = 0;   // how many "Host" lines the head carried
    bool hasOrigin = false; // an "Origin" line was present, whatever its value
};
