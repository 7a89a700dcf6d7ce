#include "config_settings.h"

#include <cstring>

ConfigSettings g_settings;

namespace {

const WCHAR kSettingsKey[] = TEXT("Software\\ORVA\\Global");

constexpr DWORD kShaderFileChars = MAX_PATH;  // without the terminating null

WCHAR g_storeError[1024];

// Keeps the registry's reason for the failure; returns false.
bool Failed()
{
    const WCHAR* why = orva_registry_last_error();
    DWORD i = 0;
    for (; why[i] != 0 && i + 1 < sizeof g_storeError / sizeof g_storeError[0]; ++i)
        g_storeError[i] = why[i];
    g_storeError[i] = 0;
    return false;
}

bool OpenSettingsKey(HKEY* key)
{
    return RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, key, nullptr) == ERROR_SUCCESS;
}

// Queries at most 4 bytes; any type is taken. Shorter data is widened with
// zero high bytes.
bool QueryNumber(HKEY key, LPCWSTR name, DWORD* number)
{
    BYTE bytes[4] = {};
    DWORD size = sizeof bytes;
    if (RegQueryValueExW(key, name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS) return false;
    DWORD value = 0;
    for (DWORD i = 0; i < size && i < sizeof bytes; ++i) value |= DWORD(bytes[i]) << (8 * i);
    *number = value;
    return true;
}

void ReadNumber(HKEY key, LPCWSTR name, DWORD* field)
{
    QueryNumber(key, name, field);  // a failed query keeps the field
}

void ReadFlag(HKEY key, LPCWSTR name, bool* field)
{
    DWORD number = 0;
    *field = QueryNumber(key, name, &number) && number != 0;
}

void ReadText(HKEY key, LPCWSTR name, WCHAR (&field)[kShaderFileChars + 1])
{
    WCHAR text[kShaderFileChars] = {};
    DWORD size = sizeof text;
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) !=
        ERROR_SUCCESS)
        return;
    DWORD length = 0;
    const DWORD stored = size / sizeof(WCHAR);  // an odd last byte is no character
    while (length < stored && length < kShaderFileChars && text[length] != 0) ++length;
    std::memcpy(field, text, length * sizeof(WCHAR));
    field[length] = 0;
}

void WriteNumber(HKEY key, LPCWSTR name, DWORD number)
{
    BYTE bytes[4] = {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)};
    RegSetValueExW(key, name, 0, REG_DWORD, bytes, sizeof bytes);
}

void WriteText(HKEY key, LPCWSTR name, const WCHAR (&field)[kShaderFileChars + 1])
{
    if (field[0] == 0) {
        RegDeleteValueW(key, name);  // missing already is fine
        return;
    }
    WCHAR text[kShaderFileChars + 1];
    DWORD length = 0;
    while (length < kShaderFileChars && field[length] != 0) {
        text[length] = field[length];
        ++length;
    }
    text[length] = 0;
    // A path that fills the field is stored without its null: with it the
    // value would outgrow what loading takes, and the next save would
    // delete it.
    const DWORD stored = length < kShaderFileChars ? length + 1 : length;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   stored * sizeof(WCHAR));
}

}  // namespace

void ReadSettings(HKEY key)
{
    g_settings.UseGraphicsSettings = true;
    ReadNumber(key, TEXT("ScalingMode"), &g_settings.ScalingMode);
    ReadFlag(key, TEXT("ChangeColorDepth"), &g_settings.ChangeColorDepth);
    ReadNumber(key, TEXT("ScalingFilter"), &g_settings.ScalingFilter);
    ReadNumber(key, TEXT("TextureFilter"), &g_settings.TextureFilter);
    ReadNumber(key, TEXT("AnisotropicFiltering"), &g_settings.AnisotropicFiltering);
    ReadNumber(key, TEXT("Antialiasing"), &g_settings.Antialiasing);
    ReadNumber(key, TEXT("AdjustAspectRatio"), &g_settings.AdjustAspectRatio);
    ReadNumber(key, TEXT("AdjustPrimaryResolution"), &g_settings.AdjustPrimaryResolution);
    ReadText(key, TEXT("ShaderFile"), g_settings.ShaderFile);
    g_settings.UseAudioSettings = true;
    ReadFlag(key, TEXT("Use3DAudio"), &g_settings.Use3DAudio);
    ReadFlag(key, TEXT("GlobalAudio"), &g_settings.GlobalAudio);
    g_settings.UseInputSettings = true;
    ReadFlag(key, TEXT("GlobalInput"), &g_settings.GlobalInput);
}

void WriteSettings(HKEY key)
{
    WriteNumber(key, TEXT("ScalingMode"), g_settings.ScalingMode);
    WriteNumber(key, TEXT("ChangeColorDepth"), g_settings.ChangeColorDepth ? 1 : 0);
    WriteNumber(key, TEXT("ScalingFilter"), g_settings.ScalingFilter);
    WriteNumber(key, TEXT("TextureFilter"), g_settings.TextureFilter);
    WriteNumber(key, TEXT("AnisotropicFiltering"), g_settings.AnisotropicFiltering);
    WriteNumber(key, TEXT("Antialiasing"), g_settings.Antialiasing);
    WriteNumber(key, TEXT("AdjustAspectRatio"), g_settings.AdjustAspectRatio);
    WriteNumber(key, TEXT("AdjustPrimaryResolution"), g_settings.AdjustPrimaryResolution);
    WriteText(key, TEXT("ShaderFile"), g_settings.ShaderFile);
}

bool LoadGlobalSettings()
{
    g_settings = ConfigSettings{};
    HKEY key;
    if (!OpenSettingsKey(&key)) {
        // Without a key the always-on flags are still on.
        g_settings.UseGraphicsSettings = true;
        g_settings.UseAudioSettings = true;
        g_settings.UseInputSettings = true;
        return Failed();
    }
    ReadSettings(key);
    RegCloseKey(key);
    return true;
}

bool SaveGlobalSettings()
{
    HKEY key;
    if (!OpenSettingsKey(&key)) return Failed();
    WriteSettings(key);
    // The nine values go to the file together, or none of them does.
    const bool written = RegFlushKey(key) == ERROR_SUCCESS;
    if (!written) Failed();
    RegCloseKey(key);
    return written;
}

const WCHAR* SettingsStoreError() { return g_storeError; }
