// orvacfg's resources: dialog 103 and icon groups 107 (large) and 109 (small).
#pragma once

#include <windows.h>

extern const DialogTemplate kConfigDialogTemplate;

// Generated from the images rendered from packaging/icons/orvacfg.svg.
extern const IconImage kLargeIconImages[];
extern const UINT kLargeIconImagesCount;
extern const IconImage kSmallIconImages[];
extern const UINT kSmallIconImagesCount;
