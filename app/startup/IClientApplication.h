#pragma once

#include <QByteArray>
#include <QStringList>

class ApplicationSettings;

// What the REST API, the client core, the user interface and the start-up helpers use of the
// application object. GUI thread.
class IClientApplication {
public:
    virtual ~IClientApplication() = default;

    // The application object of the process while it lives; null before and after.
    static IClientApplication* instance() { return s_instance; }

    virtual bool mpHandleCommand(const QByteArray& text, bool trusted) = 0;
    virtual QByteArray queryUIProperty(const QByteArray& objectName, const QByteArray& propertyName) = 0;
    // The settings, made on first use; null when they cannot be read.
    virtual ApplicationSettings* getApplicationSettings() { return nullptr; }
    // The log files of the client and its helpers, as the feedback mail attaches them.
    virtual QStringList getLogFileList() { return {}; }

protected:
    // The application object registers itself while it is built and unregisters while it goes.
    static void setInstance(IClientApplication* application) { s_instance = application; }

private:
    static inline IClientApplication* s_instance = nullptr;
};
