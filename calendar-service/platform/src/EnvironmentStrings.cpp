#include "calendar_service/platform/EnvironmentStrings.h"

#include "calendar_service/platform/Utf.h"

#include <cstdlib>

namespace calendar_service::platform {

std::uint32_t expandEnvironmentStrings(const std::u16string& source, std::u16string& expanded)
{
    expanded.clear();
    std::size_t position = 0;
    while (position < source.size()) {
        const std::size_t open = source.find(u'%', position);
        if (open == std::u16string::npos) {
            expanded.append(source, position, std::u16string::npos);
            break;
        }
        const std::size_t close = source.find(u'%', open + 1);
        if (close == std::u16string::npos) {
            expanded.append(source, position, std::u16string::npos);
            break;
        }
        expanded.append(source, position, open - position);
        const std::string name = toUtf8(source.substr(open + 1, close - open - 1));
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value)
            expanded += fromUtf8(value);
        else
            expanded.append(source, open, close - open + 1); // kept as written
        position = close + 1;
    }
    return static_cast<std::uint32_t>(expanded.size() + 1);
}

} // namespace calendar_service::platform
