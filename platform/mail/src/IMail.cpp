/*
 * Picks DesktopMail, with its default program and timeout, behind the interface.
 */
#include "mail/IMail.h"

#include "mail/DesktopMail.h"

namespace mail {

std::unique_ptr<IMail> createMail()
{
    return std::make_unique<DesktopMail>();
}

} // namespace mail
