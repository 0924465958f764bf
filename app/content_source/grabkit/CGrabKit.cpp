#include "content_source/grabkit/CGrabKit.h"

namespace grabkit {

CGrabKit::CGrabKit(CGrabKitCore::ScreenFactory screenFactory, CGrabKitCore::MsClock clock)
    : m_core(std::make_unique<CGrabKitCore>(std::move(screenFactory), std::move(clock)))
{
}

CGrabKit::~CGrabKit() = default;

} // namespace grabkit
