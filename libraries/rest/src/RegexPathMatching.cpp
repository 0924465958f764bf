/*
 * Checks route paths and turns those with ":name" parts into regular expressions that capture the
 * matching parts of a request path. The validator lists the parameter names and the factory's
 * matcher returns the captured values, both from left to right, so a caller pairs them by
 * position.
 */
#include "rest/DynamicPathMatcherFactory.h"

#include <regex>

namespace rest {

namespace {

// Built during static initialisation and only read afterwards.
const std::regex validatorParameterPattern("\\:[a-zA-Z0-9-_]+");
// Must accept the same names as the validator's pattern, or names and captured values would no
// longer line up.
const std::regex factoryParameterPattern("\\:[a-zA-Z0-9-_]+");
// Dots are allowed only in the first segment and a leading colon only in later ones: "/a.b/:id" is
// valid, "/:id" and "/a/" are not.
const std::regex routePathPattern("(\\/[a-zA-Z.0-9-_]+)(\\/:?[a-zA-Z0-9-_]+)*");

class RegexPathValidator : public PathValidator {
public:
    bool isValid(const std::string& path) const override
    {
        return path.empty() || path == "/" || std::regex_match(path, routePathPattern);
    }

    bool isDynamic(const std::string& path) const override { return path.find(':') != std::string::npos; }

    std::vector<std::string> parameterNames(const std::string& path) const override
    {
        std::vector<std::string> names;
        for (auto it = std::sregex_iterator(path.begin(), path.end(), validatorParameterPattern);
             it != std::sregex_iterator(); ++it)
            names.push_back(it->str().substr(1));
        return names;
    }
};

class RegexMatcherForDynamicPath : public DynamicPathMatcher {
public:
    explicit RegexMatcherForDynamicPath(const std::string& pattern)
        : m_expression(pattern, std::regex::ECMAScript), m_pattern(pattern)
    {
    }

    bool isLessThan(const DynamicPathMatcher& other) const override
    {
        const auto* regexOther = dynamic_cast<const RegexMatcherForDynamicPath*>(&other);
        // Routes that differ only in parameter names, such as /a/:x and /a/:y, have the same
        // pattern, so neither is less than the other.
        return regexOther && m_pattern < regexOther->m_pattern;
    }

    std::vector<std::string> match(const std::string& path) const override
    {
        std::vector<std::string> values;
        std::smatch found;
        if (!std::regex_match(path, found, m_expression))
            return values;
        // Group 0 is the whole path, so the values start at 1. An empty result means no match.
        for (std::size_t i = 1; i < found.size(); ++i) {
            if (found[i].matched)
                values.push_back(found[i].str());
        }
        return values;
    }

private:
    std::regex m_expression;
    std::string m_pattern;
};

class RegexDynamicPathMatcherFactory : public DynamicPathMatcherFactory {
public:
    std::unique_ptr<DynamicPathMatcher> create(const std::string& path) const override
    {
        // "/users/:id" ends up as "^\/users\/([^,\/]+)$", so a value is at least one character
        // long and contains neither a comma nor a slash.
        std::string pattern;
        for (char c : path) {
            if (c == '/')
                pattern += "\\/";
            else
                pattern += c;
        }
        // '.' stays unescaped: in a route it matches any one character of a request path.
        pattern = "^" + std::regex_replace(pattern, factoryParameterPattern, "([^,\\/]+)") + "$";
        return std::unique_ptr<DynamicPathMatcher>(new RegexMatcherForDynamicPath(pattern));
    }
};

const RegexPathValidator defaultValidatorInstance;
const RegexDynamicPathMatcherFactory defaultFactoryInstance;

} // namespace

const PathValidator& defaultPathValidator = defaultValidatorInstance;
const DynamicPathMatcherFactory& defaultDynamicPathMatcherFactory = defaultFactoryInstance;

} // namespace rest
