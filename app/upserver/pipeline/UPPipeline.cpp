/*
 * Keeps the elements of a chain in a map by name, switches them on and off together and lends out
 * data items from a bounded pool. start() and stop() bracket createElements() and
 * destroyElements(); startElements() enables the elements while the pipeline is started and not
 * paused, and disables them in any other state. The pool holds a reference of its own on its items
 * until releasePool() drops it.
 */
#include "upserver/pipeline/UPPipeline.h"

#include "upserver/pipeline/UPCapturingElementBase.h"
#include "upserver/pipeline/UPElement.h"

#include "eds/EDSScreenGrabberDataBase.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <utility>

UPPipeline::UPPipeline(EDSTimestampProvider* timestampProvider)
    : QObject(nullptr), mvTimestampProvider(timestampProvider)
{
}

UPPipeline::~UPPipeline() = default;

void UPPipeline::start()
{
    if (mvStarted)
        return;
    // Set before createElements() runs, because startElements() disables the elements for as long
    // as this flag is false.
    mvStarted = true;
    LOL_DEBUG << "[UPPipeline::start] Initializing pipeline started.";
    createElements();
    LOL_DEBUG << "[UPPipeline::start] Initializing pipeline finished.";
}

void UPPipeline::stop()
{
    if (!mvStarted)
        return;
    LOL_DEBUG << "[UPPipeline::stop] Destructing pipeline started.";
    destroyElements();
    LOL_DEBUG << "[UPPipeline::stop] Destructing pipeline finished.";
    mvStarted = false;
}

void UPPipeline::startElements()
{
    if (mvPaused || !mvStarted) {
        stopElements();
        return;
    }
    for (auto it = mvElements.cbegin(); it != mvElements.cend(); ++it) {
        LOL_DEBUG << "[UPPipeline::startElements] Enabling " << it.key();
        it.value()->mpSetEnabled(true);
    }
}

void UPPipeline::stopElements()
{
    for (auto it = mvElements.cbegin(); it != mvElements.cend(); ++it) {
        LOL_DEBUG << "[UPPipeline::stopElements] Disabling " << it.key();
        it.value()->mpSetEnabled(false);
    }
}

void UPPipeline::pause()
{
    if (mvPaused)
        return;
    // Set before the call below: startElements() reads the flag and, finding it true, disables the
    // elements.
    mvPaused = true;
    startElements();
}

void UPPipeline::resume()
{
    if (!mvPaused)
        return;
    mvPaused = false;
    startElements();
}

EDSScreenGrabberDataBase* UPPipeline::getData()
{
    for (int i = 0; i < mvPool.size(); ++i) {
        EDSScreenGrabberDataBase* item = mvPool.at(i);
        if (!item->isShared()) {
            // A reused item moves to the back, so reuse goes round: with A, B and C all free,
            // taking A leaves B, C, A and the next call tries B first.
            mvPool.remove(i);
            mvPool.append(item);
            return item;
        }
    }
    if (mvPool.size() >= mvPoolLimit)
        return nullptr; // all in flight: the owner skips the frame
    EDSScreenGrabberDataBase* item = createData(mvTimestampProvider);
    if (!item)
        return nullptr;
    // The pool's own reference; releasePool() drops it under the same owner name.
    item->mpRef(QString());
    LOL_DEBUG << "[UPPipeline::getData] Creating new data item.";
    mvPool.append(item);
    return item;
}

void UPPipeline::addElement(UPElement* element)
{
    // A second element of the same name is ignored and stays with the caller: removeAllElements()
    // deletes just those in the map.
    if (!element || mvElements.contains(element->name()))
        return;
    mvElements.insert(element->name(), element);
}

void UPPipeline::linkElements(UPElement* first, UPElement* second)
{
    first->setNext(second);
    second->setPrevious(first);
}

void UPPipeline::removeAllElements()
{
    if (mvElements.isEmpty())
        return;
    stopElements();
    // Capture threads push down the chain on their own: they end before any element goes.
    for (UPElement* element : qAsConst(mvElements))
        if (auto* capture = dynamic_cast<UPCapturingElementBase*>(element))
            capture->stopCapture();
    // Deletion follows the map's order, not the chain's, so an element's next() or previous() may
    // already be gone when its destructor runs.
    for (UPElement* element : qAsConst(mvElements))
        delete element;
    mvElements.clear();
}

void UPPipeline::setTcpStreamingParameters(const QString& host, EDSConnectionClient* connectionClient)
{
    mvHost = host;
    mvConnectionClient = connectionClient;
}

void UPPipeline::releasePool()
{
    // Emptied, not only released: a later getData must never hand out an item it no longer holds.
    const QVector<EDSScreenGrabberDataBase*> pool = std::exchange(mvPool, {});
    for (EDSScreenGrabberDataBase* item : pool)
        item->mpUnRef(QString());
}
