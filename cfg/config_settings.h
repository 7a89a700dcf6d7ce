// orvacfg's settings record and its store under HKCU\Software\ORVA\Global.
#pragma once

#include <windows.h>

// Field names double as the registry value names; numbers are 0-based
// positions in the dialog's lists.
struct ConfigSettings {
    bool UseGraphicsSettings;
    DWORD ScalingMode;
    bool ChangeColorDepth;
    DWORD ScalingFilter;
    DWORD TextureFilter;
    DWORD AnisotropicFiltering;
    DWORD Antialiasing;
    DWORD AdjustAspectRatio;
    DWORD AdjustPrimaryResolution;
    WCHAR ShaderFile[MAX_PATH + 1];
    bool UseAudioSettings;
    bool Use3DAudio;
    bool GlobalAudio;
    bool UseInputSettings;
    bool GlobalInput;
};

// The one record, alive for the whole process.
extern ConfigSettings g_settings;

// Zeroes the record, then reads the key into it. False when the key could
// not be opened (the record then holds the defaults); SettingsStoreError
// says why.
bool LoadGlobalSettings();
// Reads the fifteen values of an open key into the record.
void ReadSettings(HKEY key);
// Writes the nine written values of the record into an open key, each even
// after one that failed. False when any failed; SettingsStoreError then
// names the first.
bool WriteSettings(HKEY key);
// Opens the key, writes the record into it and flushes it, as one rewrite
// of the file. False when a value or the flush failed: the values set
// before the failed flush are then not stored either, while a value that
// failed on its own leaves the others stored.
bool SaveGlobalSettings();
// Why the last load or save failed: the first value that could not be
// saved, then the registry's code in words, as FormatMessageW gives them.
const WCHAR* SettingsStoreError();
// The registry's code for that failure: ERROR_SHARING_VIOLATION when
// another program kept the settings locked while it saved.
LONG SettingsStoreErrorCode();
