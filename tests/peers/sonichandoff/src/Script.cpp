/*
 * Turns the script text into a Script and appends journal lines to a file. The first word of a
 * line selects what the rest sets: payload and history lines add up in file order, while for the
 * other settings a later line replaces an earlier one. A path that cannot be opened yields no
 * lines, so the defaults stay.
 */
#include "Script.h"

#include <fstream>
#include <sstream>

namespace {

std::string bytesOfHex(const std::string& hex)
{
    std::string bytes;
    // Takes whole pairs only: "0a1f" gives the bytes 0x0a and 0x1f, and a lone last digit is
    // dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

std::string Script::behaviourOf(const std::string& call) const
{
    const auto found = calls.find(call);
    return found == calls.end() ? std::string("ok") : found->second;
}

Script Script::load(const std::string& path)
{
    Script script;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        if (word == "payload") {
            Entry entry;
            std::string hex;
            words >> entry.delayMs >> entry.timestamp >> hex;
            entry.bytes = bytesOfHex(hex);
            script.payloads.push_back(entry);
        } else if (word == "history") {
            Entry entry;
            std::string hex;
            words >> entry.timestamp >> hex;
            entry.bytes = bytesOfHex(hex);
            script.history.push_back(entry);
        } else if (word == "stream") {
            words >> script.streamEnd;
        } else if (word == "listen") {
            words >> script.listenDelayMs;
        } else if (word == "sigterm") {
            std::string what;
            words >> what;
            script.ignoresSigterm = what == "ignore";
        } else if (word == "time") {
            words >> script.time;
        } else if (word == "version") {
            words >> script.version;
        } else {
            // Any other first word is kept as a call name, so "quit ignore" stores "ignore" under
            // "quit".
            words >> script.calls[word];
        }
    }
    return script;
}

void Journal::write(const std::string& line)
{
    if (m_path.empty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    // Opened and closed for each line, so nothing stays in the stream's buffer once write returns.
    std::ofstream file(m_path, std::ios::app);
    file << line << '\n';
}
