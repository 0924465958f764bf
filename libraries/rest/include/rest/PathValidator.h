#pragma once

#include <string>
#include <vector>

namespace rest {

// Judges route paths for the router: acceptable, with ":name" segments, and their names.
class PathValidator {
public:
    virtual ~PathValidator() = default;
    virtual bool isValid(const std::string& path) const = 0;
    virtual bool isDynamic(const std::string& path) const = 0;
    virtual std::vector<std::string> parameterNames(const std::string& path) const = 0;
};

} // namespace rest
