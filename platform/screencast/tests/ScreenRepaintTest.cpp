// What asking a desktop to draw its screens again tells where it cannot (on the sway rig it draws:
// ScreenCastDesktopTest).
#include <screencast/ScreenRepaint.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using platform::screencast::ScreenRepaint;

namespace {

// A socket that takes the connection and never answers (a compositor that stands still).
class SilentDisplay {
public:
    explicit SilentDisplay(const std::string& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      ::listen(m_fd, 4) == 0;
    }
    ~SilentDisplay()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

} // namespace

TEST(ScreenRepaint, WithoutADesktopThatDrawsItTellsWhyAndNeverWaitsPastItsTime)
{
    testsupport::TempDir dir;
    SilentDisplay silent(dir.file("silent-0"));
    ASSERT_TRUE(silent.listening());
    struct Case {
        const char* what;
        QString display;
        ScreenRepaint::Result expected;
        const char* told; // a part of the reason
    };
    const Case cases[] = {
        {"no display named", QString(), ScreenRepaint::Result::Unavailable, "no Wayland display"},
        {"a display that is not there", QString::fromStdString(dir.file("gone-0")), ScreenRepaint::Result::Unavailable,
         "gone-0 does not answer"},
        {"a display that never answers", QString::fromStdString(dir.file("silent-0")), ScreenRepaint::Result::TimedOut,
         "did not list its interfaces in time"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_EQ(ScreenRepaint::drawOnce(c.display, 300, &why), c.expected) << c.what;
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.told))) << c.what << ": " << why.toStdString();
    }
}
