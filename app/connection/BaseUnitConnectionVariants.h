#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace client {

class BaseUnitConnectionMediator;
class BaseUnitConnectionProxy;
class BaseUnitConnectionProtocolSettings;

enum class VariantKind { Network, Hybrid, Button };

// Everything a variant is made from. `button` names the Button for VariantKind::Button.
struct VariantRequest {
    VariantKind kind;
    std::weak_ptr<BaseUnitConnectionProxy> listener;
    std::shared_ptr<BaseUnitConnectionProtocolSettings> settings;
    QString address;
    quint16 port = 0;
    QString button;
};

using VariantFactory = std::function<std::unique_ptr<BaseUnitConnectionMediator>(const VariantRequest&)>;
using ButtonFinder = std::function<QStringList()>;

// The process-wide source of transport variants. Until the variants land it makes none (null)
// and finds no Button; a test or the client's start-up replaces them before connections start.
void setVariantFactory(VariantFactory factory);
// The factory in place (to chain a new one in front of it).
VariantFactory variantFactory();
std::unique_ptr<BaseUnitConnectionMediator> makeVariant(const VariantRequest& request);
void setButtonFinder(ButtonFinder finder);
// The Buttons plugged in, in the order the Button manager lists them.
QStringList findConnectedButtons();

} // namespace client
