#include <zkt/libbase/check.h>

#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace zkt::frameworks::base::detail {

namespace {

using Bindings = std::vector<std::pair<std::string, std::string>>;

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits "T = float; U = std::map<int, int>" (GCC) or "T = float, U = std::map<int, int>" (clang) at
// the top-level separator.
Bindings parseBindings(const std::string& list, char separator)
{
    Bindings bindings;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : separator;
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')' || c == ']')
            --depth;
        else if (c == separator && depth <= 0) {
            const std::string item = list.substr(start, i - start);
            const size_t eq = item.find(" = ");
            if (eq != std::string::npos)
                bindings.emplace_back(item.substr(0, eq), item.substr(eq + 3));
            start = i + 2;
        }
    }
    return bindings;
}

std::string substitute(const std::string& name, const Bindings& bindings)
{
    if (bindings.empty())
        return name;
    std::string out;
    size_t i = 0;
    while (i < name.size()) {
        if (!isIdentifierChar(name[i])) {
            out += name[i++];
            continue;
        }
        size_t end = i;
        while (end < name.size() && isIdentifierChar(name[end]))
            ++end;
        const std::string token = name.substr(i, end - i);
        const bool qualifiedMember = i >= 2 && name[i - 1] == ':' && name[i - 2] == ':';
        bool replaced = false;
        if (!qualifiedMember) {
            for (const auto& [parameter, value] : bindings) {
                if (parameter == token) {
                    out += value;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += token;
        i = end;
    }
    return out;
}

// Position where the qualified name begins: after the last space outside brackets that
// precedes the name (the return type and qualifiers end there). Operator names may hold
// brackets and spaces of their own, so scanning stops at "operator".
size_t nameStart(const std::string& head)
{
    size_t scanEnd = head.size();
    for (size_t pos = head.find("operator"); pos != std::string::npos;
         pos = head.find("operator", pos + 1)) {
        const bool startsToken = pos == 0 || !isIdentifierChar(head[pos - 1]);
        const size_t after = pos + std::strlen("operator");
        const bool endsToken = after >= head.size() || !isIdentifierChar(head[after]);
        if (startsToken && endsToken) {
            scanEnd = pos;
            break;
        }
    }
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < scanEnd; ++i) {
        const char c = head[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')' || c == ']')
            --depth;
        else if (c == ' ' && depth == 0)
            start = i + 1;
    }
    // clang writes a returned reference or pointer against the name ("T &ns::f(...)").
    while (start < scanEnd && (head[start] == '&' || head[start] == '*'))
        ++start;
    return start;
}

} // namespace

std::string plainFunctionName(const char* prettyFunction)
{
    std::string text = prettyFunction ? prettyFunction : "";
    Bindings bindings;
    // Template arguments follow the signature: " [with T = float]" (GCC) or " [T = float]" (clang).
    const size_t with = text.rfind(" [with ");
    const size_t bracket = text.rfind(" [");
    if (with != std::string::npos && !text.empty() && text.back() == ']') {
        bindings = parseBindings(text.substr(with + 7, text.size() - with - 8), ';');
        text.erase(with);
    } else if (bracket != std::string::npos && text.back() == ']' && text.find(" = ", bracket) != std::string::npos) {
        bindings = parseBindings(text.substr(bracket + 2, text.size() - bracket - 3), ',');
        text.erase(bracket);
    }
    // The parameter list is the bracket pair that closes last.
    const size_t close = text.rfind(')');
    // No parameter list, or a lambda ("f()::<lambda(int)>"): the whole name stands.
    if (close == std::string::npos || (close + 1 < text.size() && text[close + 1] == '>'))
        return substitute(text.substr(nameStart(text)), bindings);
    int depth = 0;
    size_t open = std::string::npos;
    for (size_t i = close + 1; i-- > 0;) {
        if (text[i] == ')')
            ++depth;
        else if (text[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string::npos)
        return text;
    const std::string head = text.substr(0, open);
    return substitute(head.substr(nameStart(head)), bindings);
}

} // namespace zkt::frameworks::base::detail
