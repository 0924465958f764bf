#pragma once
// The X11 window layer with its grabs counted, and printWindow made to fail on demand (a window that
// gives no picture).
#include <windows/windows.h>

#include <atomic>
#include <memory>

namespace windowtest {

class CountingWindows : public platform::windows::Windows {
public:
    using WindowId = platform::windows::WindowId;
    explicit CountingWindows(std::unique_ptr<platform::windows::Windows> real)
        : m_real(std::move(real))
    {
    }

    std::atomic<int> grabs{0};       // grabWindow and printWindow calls
    std::atomic<bool> printFails{false};

    std::vector<WindowId> enumerate() override { return m_real->enumerate(); }
    std::vector<WindowId> descendants(WindowId w) override { return m_real->descendants(w); }
    bool exists(WindowId w) override { return m_real->exists(w); }
    std::string title(WindowId w) override { return m_real->title(w); }
    std::string className(WindowId w) override { return m_real->className(w); }
    uint32_t processId(WindowId w) override { return m_real->processId(w); }
    std::string processPath(uint32_t pid) override { return m_real->processPath(pid); }
    platform::windows::Styles styles(WindowId w) override { return m_real->styles(w); }
    WindowId owner(WindowId w) override { return m_real->owner(w); }
    WindowId rootOwner(WindowId w) override { return m_real->rootOwner(w); }
    WindowId parent(WindowId w) override { return m_real->parent(w); }
    bool geometry(WindowId w, platform::windows::Geometry& out) override { return m_real->geometry(w, out); }
    WindowId foreground() override { return m_real->foreground(); }
    WindowId windowAt(int32_t x, int32_t y, platform::windows::Box* rect) override { return m_real->windowAt(x, y, rect); }
    QImage snapshot(WindowId w) override { return m_real->snapshot(w); }
    QImage icon(WindowId w) override { return m_real->icon(w); }
    bool resolveIndirectString(const std::string& text, std::string& out) override
    {
        return m_real->resolveIndirectString(text, out);
    }
    bool windowInfo(WindowId w, platform::windows::Geometry& out) override { return m_real->windowInfo(w, out); }
    bool grabWindow(WindowId w, const platform::windows::Box& area, uint8_t* dst, int32_t width, int32_t height,
                    int32_t stride) override
    {
        ++grabs;
        return m_real->grabWindow(w, area, dst, width, height, stride);
    }
    bool printWindow(WindowId w, uint8_t* dst, int32_t width, int32_t height, int32_t stride) override
    {
        ++grabs;
        return !printFails && m_real->printWindow(w, dst, width, height, stride);
    }
    bool canPrintFullContent() override { return m_real->canPrintFullContent(); }
    void releaseWindow(WindowId w) override { m_real->releaseWindow(w); }
    std::unique_ptr<platform::windows::ChangeWatch> watchChanges(WindowId w, bool shown) override
    {
        return m_real->watchChanges(w, shown);
    }

private:
    std::unique_ptr<platform::windows::Windows> m_real;
};

} // namespace windowtest
