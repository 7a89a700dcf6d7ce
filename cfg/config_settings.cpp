#include "config_settings.h"

#include <cstring>

ConfigSettings g_settings;

namespace {

const WCHAR kSettingsKey[] = TEXT("Software\\ORVA\\Global");

constexpr DWORD kShaderFileChars = MAX_PATH;  // without the terminating null

WCHAR g_storeError[1024];
LONG g_storeErrorCode = ERROR_SUCCESS;
bool g_saveFailed = false;  // in the current save

void Append(DWORD& length, const WCHAR* text)
{
    for (DWORD i = 0; text[i] != 0 && length + 1 < sizeof g_storeError / sizeof g_storeError[0];
         ++i)
        g_storeError[length++] = text[i];
    g_storeError[length] = 0;
}

// The system's text for the code, without its line end; the code itself
// when there is no text.
void AppendErrorText(DWORD& length, LONG code)
{
    WCHAR* text = nullptr;
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                            FORMAT_MESSAGE_ALLOCATE_BUFFER,
                        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&text), 0,
                        nullptr)) {
        WCHAR number[32];
        _snwprintf(number, sizeof number / sizeof number[0], u"Error %d.", static_cast<int>(code));
        Append(length, number);
        return;
    }
    const DWORD start = length;
    Append(length, text);
    LocalFree(text);
    while (length > start &&
           (g_storeError[length - 1] == u'\r' || g_storeError[length - 1] == u'\n'))
        g_storeError[--length] = 0;
}

// Keeps the reason for the failure, naming the value it was about when
// there is one; returns false.
bool Failed(LONG code, const WCHAR* value = nullptr)
{
    DWORD length = 0;
    g_storeError[0] = 0;
    if (value) {
        Append(length, value);
        Append(length, u" could not be saved: ");
    }
    AppendErrorText(length, code);
    g_storeErrorCode = code;
    return false;
}

// A failed write is noted, the first one kept; the next value is written all
// the same.
void Check(LONG result, LPCWSTR name)
{
    if (result != ERROR_SUCCESS && !g_saveFailed) {
        g_saveFailed = true;
        Failed(result, name);
    }
}

LONG OpenSettingsKey(HKEY* key)
{
    return RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, key, nullptr);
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
    Check(RegSetValueExW(key, name, 0, REG_DWORD, bytes, sizeof bytes), name);
}

void WriteText(HKEY key, LPCWSTR name, const WCHAR (&field)[kShaderFileChars + 1])
{
    if (field[0] == 0) {
        const LONG result = RegDeleteValueW(key, name);
        Check(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result, name);  // missing is fine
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
    Check(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         stored * sizeof(WCHAR)),
          name);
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

bool WriteSettings(HKEY key)
{
    g_saveFailed = false;
    WriteNumber(key, TEXT("ScalingMode"), g_settings.ScalingMode);
    WriteNumber(key, TEXT("ChangeColorDepth"), g_settings.ChangeColorDepth ? 1 : 0);
    WriteNumber(key, TEXT("ScalingFilter"), g_settings.ScalingFilter);
    WriteNumber(key, TEXT("TextureFilter"), g_settings.TextureFilter);
    WriteNumber(key, TEXT("AnisotropicFiltering"), g_settings.AnisotropicFiltering);
    WriteNumber(key, TEXT("Antialiasing"), g_settings.Antialiasing);
    WriteNumber(key, TEXT("AdjustAspectRatio"), g_settings.AdjustAspectRatio);
    WriteNumber(key, TEXT("AdjustPrimaryResolution"), g_settings.AdjustPrimaryResolution);
    WriteText(key, TEXT("ShaderFile"), g_settings.ShaderFile);
    return !g_saveFailed;
}

bool LoadGlobalSettings()
{
    g_settings = ConfigSettings{};
    HKEY key;
    if (const LONG result = OpenSettingsKey(&key); result != ERROR_SUCCESS) {
        // Without a key the always-on flags are still on.
        g_settings.UseGraphicsSettings = true;
        g_settings.UseAudioSettings = true;
        g_settings.UseInputSettings = true;
        return Failed(result);
    }
    ReadSettings(key);
    RegCloseKey(key);
    return true;
}

bool SaveGlobalSettings()
{
    HKEY key;
    if (const LONG result = OpenSettingsKey(&key); result != ERROR_SUCCESS) return Failed(result);
    // Each value is checked: a flush after sets that all failed has nothing
    // to write and succeeds. The values after a failed one are still
    // written, and the first that failed is named, even when the flush
    // fails too.
    bool saved = WriteSettings(key);
    if (const LONG result = RegFlushKey(key); result != ERROR_SUCCESS && saved)
        saved = Failed(result);
    RegCloseKey(key);
    return saved;
}

const WCHAR* SettingsStoreError() { return g_storeError; }

LONG SettingsStoreErrorCode() { return g_storeErrorCode; }
