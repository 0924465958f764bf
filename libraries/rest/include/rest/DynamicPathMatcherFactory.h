#pragma once

#include "rest/DynamicPathMatcher.h"
#include "rest/PathValidator.h"

#include <memory>
#include <string>

namespace rest {

class DynamicPathMatcherFactory {
public:
    virtual ~DynamicPathMatcherFactory() = default;
    virtual std::unique_ptr<DynamicPathMatcher> create(const std::string& path) const = 0;
};

// The library's regular-expression implementations; stateless, shared by every router and thread.
extern const PathValidator& defaultPathValidator;
extern const DynamicPathMatcherFactory& defaultDynamicPathMatcherFactory;

} // namespace rest
