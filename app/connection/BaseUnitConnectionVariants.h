#pragma once

#include "button/link/ButtonEnumeration.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace client {

class BaseUnitConnectionMediator;
class BaseUnitConnectionProxy;
class BaseUnitConnectionProtocolSettings;
class DongleListener;

// Button: a Gen2 or Gen3 Button (`device`); ButtonGen4: the Ruz4 Uzeriv.
enum class VariantKind { Network, Hybrid, Button, ButtonGen4 };

// Everything a variant is made from. `button` is the device path of the Button to open
// (VariantKind::Button), `device` its enumeration entry; `dongleListener` hears the Button's
// events (Button kinds).
struct VariantRequest {
    VariantKind kind;
    std::weak_ptr<BaseUnitConnectionProxy> listener;
    std::shared_ptr<BaseUnitConnectionProtocolSettings> settings;
    QString address;
    quint16 port = 0;
    QString button;
    USBDeviceMetaData device;
    std::shared_ptr<DongleListener> dongleListener;
};

using VariantFactory = std::function<std::unique_ptr<BaseUnitConnectionMediator>(const VariantRequest&)>;
using ButtonFinder = std::function<QList<USBDeviceMetaData>()>;

// The process-wide source of transport variants. Until the variants land it makes none (null)
// and finds no Button; a test or the client's start-up replaces them before connections start.
void setVariantFactory(VariantFactory factory);
// The factory in place (to chain a new one in front of it).
VariantFactory variantFactory();
std::unique_ptr<BaseUnitConnectionMediator> makeVariant(const VariantRequest& request);
void setButtonFinder(ButtonFinder finder);
// The Buttons plugged in (kind and device path), in the order of the system's enumeration.
QList<USBDeviceMetaData> findConnectedButtons();

} // namespace client
