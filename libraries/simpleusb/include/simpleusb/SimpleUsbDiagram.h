#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

// A debugging page of the units a SimpleUSB link receives: "<name>.html", drawn as a timeline by
// "../doc/simpleusb-diagram.js" with a konva 2.1.7 kept beside it ("../doc/konva-2.1.7.min.js").
// Records are collected in memory and written at close. The name and any payload text are escaped
// for the place they land in (HTML text, or a JSON string inside the script), so that neither
// can end the script or add markup.
class SimpleUsbDiagram : public std::ofstream {
public:
    SimpleUsbDiagram(const std::string& name, bool showData, int timeUnit);
    ~SimpleUsbDiagram() override;

    void logReceivedTransfer(int initiator, const uint8_t* bytes, uint32_t count);
    void logEvent(int initiator, int eventType, const std::string& text);
    void logLoss(int initiator, const uint8_t* bytes, uint32_t count);
    void close();

    // Exposed for tests: the description and transfer type of one received unit.
    static std::string describe(const uint8_t* bytes, uint32_t count, bool showData, std::string* transferType);
    static std::string jsonString(const std::string& text);
    static std::string htmlText(const std::string& text);

private:
    std::string timestamp();

    std::ostringstream m_records;
    std::mutex m_mutex;
    bool m_hasOrigin = false;
    std::chrono::steady_clock::time_point m_origin;
    bool m_showData;
    int m_timeUnit;
    bool m_closed = false;
};
