#pragma once

#include <QByteArray>

// What the REST API and the client core use of the application object.
class IClientApplication {
public:
    virtual ~IClientApplication() = default;
    virtual bool mpHandleCommand(const QByteArray& text, bool trusted) = 0;
    virtual QByteArray queryUIProperty(const QByteArray& objectName, const QByteArray& propertyName) = 0;
};
