/*
 * Keeps one process-wide id list behind a mutex; readers get a copy, so a later set leaves lists
 * already handed out unchanged.
 */
#include <bunita/src/peripheral/peripheral_constants.h>

#include <mutex>

namespace bunita::peripheral {

namespace {
std::mutex g_idsMutex;
std::vector<uint32_t> g_roomdockUsbIds;
} // namespace

std::vector<uint32_t> roomdockUsbIds()
{
    std::lock_guard<std::mutex> lock(g_idsMutex);
    return g_roomdockUsbIds;
}

void setRoomdockUsbIds(std::vector<uint32_t> ids)
{
    std::lock_guard<std::mutex> lock(g_idsMutex);
    g_roomdockUsbIds = std::move(ids);
}

} // namespace bunita::peripheral
