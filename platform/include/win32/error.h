// Error codes and their texts: the thread's last error, FormatMessageW over
// the system's message table, and LocalFree for the buffers it allocates.
#pragma once

#include <cstdarg>

#include "types.h"

typedef HANDLE HLOCAL;

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define PRIMARYLANGID(lgid) ((WORD)(lgid)&0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)

// Per thread. Only FormatMessageW and LocalFree set it here; the registry
// calls return their codes.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD code);

// FORMAT_MESSAGE_FROM_SYSTEM only, with or without
// FORMAT_MESSAGE_IGNORE_INSERTS and FORMAT_MESSAGE_ALLOCATE_BUFFER (then
// `buffer` is an LPWSTR* that receives a block for LocalFree, of at least
// `size` characters). The texts are the home platform's English ones,
// ending in "\r\n", for the codes this layer returns. Returns the length
// without the terminating null; 0 on failure, with GetLastError giving
// ERROR_INSUFFICIENT_BUFFER (nothing written), ERROR_MR_MID_NOT_FOUND (no
// text for the code), ERROR_RESOURCE_LANG_NOT_FOUND (a language other than
// neutral or English) or ERROR_INVALID_PARAMETER (another source, a width,
// argument arrays, inserts without their arguments, no buffer).
//
// The layer's one extension: when the code is the one the latest failed
// call of the layer on this thread returned, and that call left words of
// its own (the registry names the settings file, and the line of a file it
// cannot read), those words follow the system text on a line of their own.
DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                            LPWSTR buffer, DWORD size, va_list* arguments);

// Frees a block that FormatMessageW allocated; returns null (also for a
// null block).
HLOCAL WINAPI LocalFree(HLOCAL block);
