#pragma once

#include "content_source/ShareWindowInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content_source {

// Fillers: true when the record was filled; with force every filter is skipped.
bool fillShareWindowInfo(int64_t window, bool checkOwner, bool force, ShareWindowInfo& info);
bool fillUWPShareWindowInfo(int64_t window, bool force, ShareWindowInfo& info);
bool fillShareWindowInfoForWindow(int64_t window, ShareWindowInfo& info);

// Mode 1: the shareable windows front to back; mode 0: every visible window unfiltered; other modes
// nothing. maxCount above 0 stops the enumeration at that many records.
std::vector<ShareWindowInfo> getShareWindowList(int32_t mode = 1, int32_t maxCount = 0);
std::unique_ptr<ShareWindowInfo> createShareWindowInfo(int64_t window);

struct ContentSourceEntry {
    int32_t sourceType = 0;
    int64_t sourceId = 0;
    std::string name;
};
// Types 0 and 1: the screens; types 0 and 2: the shareable windows.
std::vector<ContentSourceEntry> getContentSourceList(int32_t type);
// key "nameClass" compares the class, "nameTitle" the title.
std::unique_ptr<ShareWindowInfo> findShareWindow(const std::string& processName, const std::string& key,
                                                 const std::string& value);

namespace helper {
bool isPowerPointWindow(int64_t window);
bool isSlideShowWindow(int64_t window);
bool isPresenterViewWindow(int64_t window);
} // namespace helper

} // namespace content_source
