#pragma once

#include "windows/windows.h"

#include <map>
#include <mutex>

namespace platform::windows {

struct FakeWindow {
    WindowId id = 0;
    std::string title;
    std::string className;
    uint32_t pid = 0;
    Styles styles;
    WindowId owner = 0;
    WindowId parent = 0;    // for child windows and the content of a UWP frame
    Geometry geometry;
    QImage snapshot;
    QImage icon;
    uint32_t dpi = 0;
    bool dpiAware = true;
    bool grabFails = false;  // grabWindow answers false
    bool printFails = false; // printWindow answers false
};

// What a test scripts; shared by every FakeWindows made over it.
struct FakeWindowsState {
    std::mutex mutex;
    std::vector<FakeWindow> windows;            // top-level and child windows, front to back
    std::map<uint32_t, std::string> processes;  // pid -> executable path
    WindowId foreground = 0;
    std::map<std::string, std::string> indirectStrings;
    bool printFullContent = true;
    int grabs = 0;  // grabWindow calls that copied
    int prints = 0; // printWindow calls that copied
};

class FakeWindows : public Windows {
public:
    explicit FakeWindows(std::shared_ptr<FakeWindowsState> state);
    std::vector<WindowId> enumerate() override;
    std::vector<WindowId> descendants(WindowId window) override;
    bool exists(WindowId window) override;
    std::string title(WindowId window) override;
    std::string className(WindowId window) override;
    uint32_t processId(WindowId window) override;
    std::string processPath(uint32_t pid) override;
    Styles styles(WindowId window) override;
    WindowId owner(WindowId window) override;
    WindowId rootOwner(WindowId window) override;
    WindowId parent(WindowId window) override;
    bool geometry(WindowId window, Geometry& out) override;
    WindowId foreground() override;
    WindowId windowAt(int32_t x, int32_t y, Box* rect) override;
    QImage snapshot(WindowId window) override;
    QImage icon(WindowId window) override;
    bool resolveIndirectString(const std::string& text, std::string& out) override;
    uint32_t dpi(WindowId window) override;
    bool dpiAware(WindowId window) override;
    // The pictures come from the window's snapshot (the size of its `window` rectangle).
    bool grabWindow(WindowId window, const Box& area, uint8_t* dst, int32_t dstWidth, int32_t dstHeight,
                    int32_t stride) override;
    bool printWindow(WindowId window, uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t stride) override;
    bool canPrintFullContent() override;

private:
    const FakeWindow* find(WindowId window) const;
    void appendTree(WindowId parent, std::vector<WindowId>& out) const;
    std::shared_ptr<FakeWindowsState> m_state;
};

} // namespace platform::windows
