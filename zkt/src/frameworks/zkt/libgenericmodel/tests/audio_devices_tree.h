#pragma once

#include <zkt/libgenericmodel/model/object.h>

#include <memory>

namespace modeltest {

// A tree shaped like the audio engine's model, built as the engine builds it: bottom-up, each
// node made locally and added to its parent as a copy.
//   audiodevices  suspendState (bool), state (text, one of five names); signals initDevice,
//                 initDeviceResult
//     speaker     volume (float), mute (bool); signals volumeUp, volumeDown
//     hiddevice   signal inputreport(report: uint64)
inline std::unique_ptr<zkt::frameworks::genericmodel::model::Object> makeAudioDevicesTree()
{
    namespace model = zkt::frameworks::genericmodel::model;
    using zkt::frameworks::base::Range;
    using zkt::frameworks::base::Variant;
    using VariantRange = Range<Variant>;

    auto root = std::make_unique<model::Object>("audiodevices", nullptr, nullptr);
    const VariantRange states({Variant("Suspended"), Variant("Initializing"), Variant("Content"), Variant("Roomdock"),
                               Variant("Error")});
    root->addParameter(model::Parameter("suspendState", Variant(false), VariantRange(), 2, 2));
    root->addParameter(model::Parameter("state", Variant("Initializing"), states, nullptr, nullptr, 2, 2));

    model::Object speaker("speaker", nullptr, nullptr);
    speaker.addParameter(model::Parameter("volume", Variant(0.0f), VariantRange()));
    speaker.addParameter(model::Parameter("mute", Variant(false), VariantRange()));
    speaker.addSignal(model::Signal("volumeUp", nullptr, {}));
    speaker.addSignal(model::Signal("volumeDown", nullptr, {}));

    model::Object hiddevice("hiddevice", nullptr, nullptr);
    const std::vector<model::Parameter> report{model::Parameter("report", Variant(uint64_t(0)), VariantRange())};
    hiddevice.addSignal(model::Signal("inputreport", nullptr, report));

    root->addSignal(model::Signal("initDevice", nullptr,
                                  {model::Parameter("initDeviceParams", Variant(""), VariantRange())}));
    root->addSignal(model::Signal("initDeviceResult", nullptr,
                                  {model::Parameter("initDeviceResultParams", Variant(false), VariantRange())}));
    root->addObject(speaker);
    root->addObject(hiddevice);
    return root;
}

} // namespace modeltest
