/*
 * Asks ddraw.dll two separate things: IdentifyDDraw loads it and calls an export, while
 * GetDDrawVersion reads the file's version resource without calling into it. Neither depends on
 * the other having run.
 */
#include "ddraw_identification.h"

#include <vector>

#include <wx/intl.h>

#include <windows.h>

namespace {

typedef INT(WINAPI* IsORVADDrawFunction)();

const WCHAR kLibraryName[] = u"ddraw.dll";

}  // namespace

int IdentifyDDraw()
{
    HMODULE library = LoadLibraryW(kLibraryName);
    if (!library) return 0;
    int result = 0;
    if (FARPROC function = GetProcAddress(library, "IsORVADDraw"))
        // The export returns a 32-bit integer, whatever FARPROC says.
        result = reinterpret_cast<IsORVADDrawFunction>(reinterpret_cast<void (*)()>(function))();
    // The export's code lives in the library, so the call must be finished before this.
    FreeLibrary(library);
    return result;
}

void GetDDrawVersion(wxString& text)
{
    // Set first, so that each early return below leaves this word in place.
    text = _("unknown");
    const DWORD size = GetFileVersionInfoSizeW(kLibraryName, nullptr);
    if (size == 0) return;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(kLibraryName, 0, size, block.data())) return;
    LPVOID value = nullptr;
    UINT length = 0;
    // The root block "\\" holds the fixed version information; value points into block, not to a
    // copy.
    if (!VerQueryValueW(block.data(), u"\\", &value, &length) || !value ||
        length < sizeof(VS_FIXEDFILEINFO))
        return;
    // Only a fixed part that lies wholly inside the block is read.
    const BYTE* fixed = static_cast<const BYTE*>(value);
    if (fixed < block.data() || fixed + sizeof(VS_FIXEDFILEINFO) > block.data() + block.size())
        return;
    const VS_FIXEDFILEINFO* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    const wxString dot = _(".");
    // Each DWORD packs two numbers, high word first: 0x00040002 gives "4.2".
    text = wxString::Format("%u", unsigned(HIWORD(info->dwFileVersionMS))) + dot +
           wxString::Format("%u", unsigned(LOWORD(info->dwFileVersionMS))) + dot +
           wxString::Format("%u", unsigned(HIWORD(info->dwFileVersionLS))) + dot +
           wxString::Format("%u", unsigned(LOWORD(info->dwFileVersionLS)));
}
