#include "upserver/UPPointerProtocolHandler.h"

#include "eds/EDSCursor.h"

#include <lol/lol.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <exception>

using namespace unifiedprotocol;

namespace {

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        bytes.clear();
    return bytes;
}

void append(std::vector<char>& payload, const QByteArray& bytes)
{
    payload.insert(payload.end(), bytes.constData(), bytes.constData() + bytes.size());
}

} // namespace

UPPointerProtocolHandler::UPPointerProtocolHandler(UPServer* session, PointerModuleClient* module)
    : m_session(session), m_module(module)
{
    if (!m_module)
        return;
    m_module->setEventListener(this);
    try {
        StartPointerParams start;
        start.targetType = PT_FULL;
        m_module->startPointer(start, 0);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPPointerProtocolHandler::UPPointerProtocolHandler] Exception: " << e.what();
    }
}

UPPointerProtocolHandler::~UPPointerProtocolHandler()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

std::string UPPointerProtocolHandler::pointerID() const
{
    const auto& pointers = m_module->getPointers();
    return pointers.empty() ? std::string("1") : pointers.begin()->first;
}

PointerNotificationParams UPPointerProtocolHandler::describeCursor(const EDSCursor& cursor)
{
    PointerNotificationParams record;
    record.containsCursorDescription = true;
    record.handle = uint32_t(cursor.mvHandle);
    record.showShadow = !cursor.mvHideShadow;
    record.hotSpotX = cursor.mvHotSpotX;
    record.hotSpotY = cursor.mvHotSpotY;
    const QByteArray color = encodePng(cursor.mvColorImage);
    const QByteArray andMask = encodePng(cursor.mvAndMask);
    const QByteArray xorImage = encodePng(cursor.mvXorImage);
    record.sizeColorComponent = uint32_t(color.size());
    record.sizeANDComponent = uint32_t(andMask.size());
    record.sizeXORComponent = uint32_t(xorImage.size());
    record.cursorImage.reserve(size_t(color.size() + andMask.size() + xorImage.size()));
    append(record.cursorImage, color);
    append(record.cursorImage, andMask);
    append(record.cursorImage, xorImage);
    record.visible = true;
    return record;
}

// A handle is recorded only once the module took the record: a refused shape is sent again with
// the next change instead of being named by a handle the Base Unit never saw.
void UPPointerProtocolHandler::setPointerState(int x, int y, const EDSCursor& cursor)
{
    if (!m_module)
        return;
    const uint32_t handle = uint32_t(cursor.mvHandle);
    try {
        if (cursor.mvVisible && m_sentCursorHandles.count(handle) == 0) {
            PointerNotificationParams record = describeCursor(cursor);
            record.pointerID = pointerID();
            record.x = x;
            record.y = y;
            m_module->setPointer(record);
            m_sentCursorHandles.insert(handle);
            m_lastHandle = handle;
            return;
        }
        if (handle == m_lastHandle) {
            PointerCoordinatesParams position;
            position.pointerID = pointerID();
            position.visible = cursor.mvVisible;
            position.x = x;
            position.y = y;
            m_module->setPointerCoordinates(position);
            return;
        }
        PointerNotificationParams record;
        record.containsCursorDescription = false;
        record.handle = handle;
        record.pointerID = pointerID();
        record.x = x;
        record.y = y;
        record.visible = cursor.mvVisible;
        m_module->setPointer(record);
        m_lastHandle = handle;
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPPointerProtocolHandler::setPointerState] Exception: " << e.what();
    }
}

void UPPointerProtocolHandler::resetMouseCursors() { m_sentCursorHandles.clear(); }
