/*
 * Builds the core from the two factories, the clock and the composition probe, moving each one in,
 * and owns that core until it is destroyed.
 */
#include "content_source/grabkit/CGrabKit.h"

namespace grabkit {

CGrabKit::CGrabKit(CGrabKitCore::ScreenFactory screenFactory, CGrabKitCore::MsClock clock,
                   CGrabKitCore::WindowsFactory windowsFactory, CGrabKitCore::CompositionProbe composition)
    : m_core(std::make_unique<CGrabKitCore>(std::move(screenFactory), std::move(clock), std::move(windowsFactory),
                                            std::move(composition)))
{
}

CGrabKit::~CGrabKit() = default;

} // namespace grabkit
