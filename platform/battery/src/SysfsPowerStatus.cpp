#include "battery/SysfsPowerStatus.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <vector>

namespace battery {

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// -1 when the file is missing or not a number.
long long readNumber(const std::string& path)
{
    const std::string text = readText(path);
    if (text.empty())
        return -1;
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() ? value : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace

SysfsPowerStatus::SysfsPowerStatus(std::string root) : m_root(std::move(root)) {}

bool SysfsPowerStatus::read(PowerStatus& status)
{
    DIR* dir = opendir(m_root.c_str());
    if (!dir)
        return false;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    PowerStatus result;
    bool sawBattery = false;
    for (const auto& name : names) {
        const std::string base = m_root + "/" + name + "/";
        const std::string type = readText(base + "type");
        if (type == "Mains" || type == "USB") {
            if (readNumber(base + "online") == 1)
                result.pluggedIn = true;
        } else if (type == "Battery" && !sawBattery && readText(base + "present") != "0") {
            sawBattery = true;
            const long long capacity = readNumber(base + "capacity");
            if (capacity >= 0 && capacity <= 100)
                result.percentage = int(capacity);
            if (readText(base + "status") == "Discharging") {
                long long amount = readNumber(base + "energy_now");
                long long rate = readNumber(base + "power_now");
                if (amount < 0 || rate <= 0) {
                    amount = readNumber(base + "charge_now");
                    rate = readNumber(base + "current_now");
                }
                if (amount >= 0 && rate > 0)
                    result.secondsLeft = int(amount * 3600 / rate);
            }
        }
    }
    status = result;
    return true;
}

} // namespace battery
