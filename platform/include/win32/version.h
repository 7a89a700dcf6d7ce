// File version information: a fixed-file-info block carried in an ELF
// section of a shared library, read back from the library file by name.
#pragma once

#include "types.h"

typedef UINT* PUINT;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VS_FFI_STRUCVERSION 0x00010000u
#define VS_FFI_FILEFLAGSMASK 0x0000003Fu
#define VS_FF_DEBUG 0x01u
#define VS_FF_PRERELEASE 0x02u
#define VS_FF_PATCHED 0x04u
#define VS_FF_PRIVATEBUILD 0x08u
#define VS_FF_INFOINFERRED 0x10u
#define VS_FF_SPECIALBUILD 0x20u
#define VOS_NT_WINDOWS32 0x00040004u
#define VFT_UNKNOWN 0u
#define VFT_APP 1u
#define VFT_DLL 2u

// The version block as a file carries it and as GetFileVersionInfoW copies
// it: the head of a VS_VERSIONINFO resource with its fixed part and no
// string or variable tables.
struct OrvaVersionInfo {
    WORD wLength;       // bytes of the whole block
    WORD wValueLength;  // sizeof(VS_FIXEDFILEINFO)
    WORD wType;         // 0: binary value
    WCHAR szKey[16];    // u"VS_VERSION_INFO"
    WORD Padding1;
    VS_FIXEDFILEINFO Value;
};
static_assert(sizeof(OrvaVersionInfo) == 92, "version block layout");

#define ORVA_VERSION_SECTION ".orva_version"

#define ORVA_VERSION_MS(a, b) ((DWORD)((((DWORD)(a)&0xFFFFu) << 16) | ((DWORD)(b)&0xFFFFu)))

// Puts the version block into the shared library (or program) that uses it.
// Use once per library, in one source file, at namespace scope.
#define ORVA_VERSION_BLOCK(fmajor, fminor, fbuild, frevision, pmajor, pminor, pbuild, prevision,  \
                           fileFlags, fileType)                                                   \
    extern "C" __attribute__((used, retain, section(ORVA_VERSION_SECTION), visibility("hidden"))) \
    const OrvaVersionInfo orva_version_info = {                                                   \
        (WORD)sizeof(OrvaVersionInfo),                                                            \
        (WORD)sizeof(VS_FIXEDFILEINFO),                                                           \
        0,                                                                                        \
        u"VS_VERSION_INFO",                                                                       \
        0,                                                                                        \
        {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, ORVA_VERSION_MS(fmajor, fminor),                  \
         ORVA_VERSION_MS(fbuild, frevision), ORVA_VERSION_MS(pmajor, pminor),                     \
         ORVA_VERSION_MS(pbuild, prevision), VS_FFI_FILEFLAGSMASK, (DWORD)(fileFlags),            \
         VOS_NT_WINDOWS32, (DWORD)(fileType), 0, 0, 0}}

// A library's file version; the product version is the same, no flags.
#define ORVA_FILE_VERSION(major, minor, build, revision) \
    ORVA_VERSION_BLOCK(major, minor, build, revision, major, minor, build, revision, 0, VFT_DLL)

// Size in bytes of the version information of the file the loader finds for
// this name (the loaded one when loaded); 0 when it has none or is unreadable.
DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
// Copies up to len bytes of that information into data.
BOOL WINAPI GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD len, LPVOID data);
// subBlock u"\\": *buffer points at the VS_FIXEDFILEINFO inside block.
BOOL WINAPI VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT len);
