// Test hooks that drive the scan-out clock.
#include "ddraw_private.h"
#include "presentation.h"

#include <ddraw_test_hooks.h>

extern "C" {

ORVA_DDRAW_EXPORT void orva_ddraw_test_drive_clock(BOOL driven)
{
    // Presentations made from now on get a driven clock; the live ones
    // change theirs.
    orva_ddraw::set_clock_driven_by_test(driven != FALSE);
    orva_ddraw::Presentation::driveClock(driven != FALSE);
}

ORVA_DDRAW_EXPORT void orva_ddraw_test_pass_refreshes(unsigned count)
{
    orva_ddraw::Presentation::advanceDriven(count);
}

ORVA_DDRAW_EXPORT unsigned long orva_ddraw_test_refresh(void)
{
    return (unsigned long)orva_ddraw::Presentation::newestRefresh();
}

}  // extern "C"
