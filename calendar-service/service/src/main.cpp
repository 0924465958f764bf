// diaryfeed32 and diaryfeed64: one program, told apart only by the MAPI export names they ask for.

#include "calendar_service/mapi/MapiExportNames.h"
#include "calendar_service/service/Diaryfeed.h"

int main(int argc, char** argv)
{
#if defined(DIARYFEED_X86_EXPORT_NAMES)
    return calendar_service::diaryfeedMain(argc, argv, calendar_service::mapi::x86MapiExportNames());
#else
    return calendar_service::diaryfeedMain(argc, argv, calendar_service::mapi::x64MapiExportNames());
#endif
}
