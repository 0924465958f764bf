#pragma once

#include <string>
#include <vector>

namespace rest {

// Matches request paths against one ":name" route.
class DynamicPathMatcher {
public:
    virtual ~DynamicPathMatcher() = default;
    // Strict weak ordering; equivalent matchers stand for the same route.
    virtual bool isLessThan(const DynamicPathMatcher& other) const = 0;
    // Values of the ":name" segments in path order, empty when the path does not match.
    virtual std::vector<std::string> match(const std::string& path) const = 0;
};

} // namespace rest
