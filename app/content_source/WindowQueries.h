#pragma once

#include "content_source/ContentSourceTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::windows {
class Windows;
}

// Small questions about one window, over the windows layer. Strings are UTF-8 and empty when the
// system reports nothing. Callable from any thread.
namespace content_source {

// Replaces the windows layer (null: back to make_windows()). For tests and start-up.
void setWindows(std::shared_ptr<platform::windows::Windows> windows);
std::shared_ptr<platform::windows::Windows> windowsLayer();

// The window exists (closed windows do not; hidden ones do).
bool windowExists(int64_t window);
std::string getWindowTitle(int64_t window);
std::string getWindowClassName(int64_t window);
// The window's own process, else the first descendant's of another process.
std::string getProcessPath(int64_t window);
// The first descendant of another process first (the application inside a frame), else its own.
std::string getHostedProcessPath(int64_t window);
// The part after the last "\" or "/", lower-cased.
std::string toLowerFileName(const std::string& path);
bool isRootOwnerWindow(int64_t window);

namespace helper {
// The rectangle a capture of the window should cover (invisible resize borders cut off).
bool getWindowRect(int64_t window, Rect& out);
bool getWindowClientRect(int64_t window, Rect& out);
bool isForegroundWindow(int64_t window);
} // namespace helper

} // namespace content_source
