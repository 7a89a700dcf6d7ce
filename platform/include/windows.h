// The Win32 subset that the programs use, implemented by our platform layer.
#pragma once

#include "win32/dialog.h"
#include "win32/display.h"
#include "win32/error.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/message_box.h"
#include "win32/region.h"
#include "win32/registry.h"
#include "win32/types.h"
#include "win32/user.h"
#include "win32/version.h"
#include "win32/wgl.h"
#include "win32/wstring.h"
