// The settings record loaded from and saved to a real hive file in a
// temporary XDG_CONFIG_HOME, one row per stored shape.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "config_settings.h"
#include "reg_reader.h"
#include "registry_fault_hook.h"
#include "test_bytes.h"

namespace fs = std::filesystem;

namespace {

// Value names whose RegSetValueExW fails, as a value the registry refuses
// on its own would: the test links with --wrap=RegSetValueExW.
std::vector<std::u16string> g_refused;
// Whether RegFlushKey fails (--wrap=RegFlushKey).
bool g_flushFails = false;

}  // namespace

// With --wrap the linker sends calls of RegSetValueExW to the __wrap_ function below and resolves
// this __real_ name to the actual one. Both need C linkage, because the linker matches the plain
// names.
extern "C" LONG WINAPI __real_RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type,
                                             const BYTE* data, DWORD size);
// A refused name returns its error without reaching the registry, so the value stored before stays
// as it was. A null name is passed on, and so is everything while g_refused is empty.
extern "C" LONG WINAPI __wrap_RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type,
                                             const BYTE* data, DWORD size)
{
    for (const std::u16string& refused : g_refused)
        if (name && refused == name) return ERROR_NOT_ENOUGH_MEMORY;
    return __real_RegSetValueExW(key, name, reserved, type, data, size);
}

extern "C" LONG WINAPI __real_RegFlushKey(HKEY key);
// When told to fail, it does not call the real flush at all, so the error stands for a flush that
// wrote nothing.
extern "C" LONG WINAPI __wrap_RegFlushKey(HKEY key)
{
    return g_flushFails ? ERROR_DISK_FULL : __real_RegFlushKey(key);
}

namespace {

using Bytes = std::vector<BYTE>;

// The path below the root, used both to create the key through the registry API and to find it in
// the parsed file.
const std::u16string kKey = u"Software\\ORVA\\Global";
const std::u16string_view kRoot = u"HKEY_CURRENT_USER";

// The type and the bytes are set independently, so a row can describe data whose length does not
// suit its type, such as a two-byte REG_DWORD.
struct Stored {
    std::u16string name;
    DWORD type;
    Bytes data;
};

// Lowest byte first, as a REG_DWORD is stored: 0x105 becomes 05 01 00 00.
Bytes dword(DWORD n) { return {BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)}; }

// Two bytes per unit, low byte first; u"x" gives 78 00 and, when terminated, two zero bytes more.
// Registry text may lack its closing null, which `terminated` set to false reproduces.
Bytes utf16(std::u16string_view s, bool terminated = true)
{
    Bytes out;
    for (char16_t c : s) {
        out.push_back(BYTE(c));
        out.push_back(BYTE(c >> 8));
    }
    if (terminated) out.insert(out.end(), {0, 0});
    return out;
}

// The letters follow from their position, starting with 'd' at index 3, so a dropped or shifted
// character shows up in a comparison. A length below 3 still gives the three characters of the
// drive prefix.
std::u16string path_of(std::size_t length)
{
    std::u16string p = u"C:\\";
    while (p.size() < length) p.push_back(char16_t(u'a' + p.size() % 26));
    return p;
}

// The two sides of the limit: 259 characters and a null fill 260 units, while 260 characters fit
// those units only without their null.
const std::u16string kPath259 = path_of(259);
const std::u16string kPath260 = path_of(260);

// The record after loading when nothing is stored.
ConfigSettings defaults()
{
    // The braces zero the whole record, the path array included, so a row can copy characters in
    // and rely on a null after them.
    ConfigSettings s{};
    s.UseGraphicsSettings = s.UseAudioSettings = s.UseInputSettings = true;
    return s;
}

// Compares field by field so that a failure names the field. ShaderFile is compared up to its
// first null; what lies behind it does not count.
void expect_record(const ConfigSettings& got, const ConfigSettings& want)
{
    EXPECT_EQ(got.UseGraphicsSettings, want.UseGraphicsSettings);
    EXPECT_EQ(got.ScalingMode, want.ScalingMode);
    EXPECT_EQ(got.ChangeColorDepth, want.ChangeColorDepth);
    EXPECT_EQ(got.ScalingFilter, want.ScalingFilter);
    EXPECT_EQ(got.TextureFilter, want.TextureFilter);
    EXPECT_EQ(got.AnisotropicFiltering, want.AnisotropicFiltering);
    EXPECT_EQ(got.Antialiasing, want.Antialiasing);
    EXPECT_EQ(got.AdjustAspectRatio, want.AdjustAspectRatio);
    EXPECT_EQ(got.AdjustPrimaryResolution, want.AdjustPrimaryResolution);
    EXPECT_EQ(std::u16string(got.ShaderFile), std::u16string(want.ShaderFile));
    EXPECT_EQ(got.UseAudioSettings, want.UseAudioSettings);
    EXPECT_EQ(got.Use3DAudio, want.Use3DAudio);
    EXPECT_EQ(got.GlobalAudio, want.GlobalAudio);
    EXPECT_EQ(got.UseInputSettings, want.UseInputSettings);
    EXPECT_EQ(got.GlobalInput, want.GlobalInput);
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/orva-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Points the registry at the new folder, replacing any value already set. This has to come
        // before the first registry call of a test.
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        hive_ = root_ / "winreg" / "HKEY_CURRENT_USER.reg";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Goes through the registry API and therefore through the wrapper above, so g_refused must be
    // empty when it is called. A failed ASSERT leaves this function only; the test that called it
    // runs on.
    void seed(const std::vector<Stored>& values)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        for (const Stored& v : values)
            ASSERT_EQ(
                RegSetValueExW(key, v.name.c_str(), 0, v.type, v.data.data(), DWORD(v.data.size())),
                ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The settings key as the file holds it; parsing the file itself.
    const orva::reg::Key* stored_key()
    {
        std::ifstream in(hive_, std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        // The result is kept in the fixture because the key returned is a pointer into it. The
        // next call replaces it, so a key from an earlier call must not be used afterwards.
        parsed_ = orva::reg::parse_hive(bytes, kRoot);
        EXPECT_TRUE(parsed_.ok) << parsed_.error;
        return parsed_.hive.find_key(kKey);
    }

    // The bytes as they are on disk, without any conversion of the encoding.
    std::string file_text()
    {
        std::ifstream in(hive_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    orva::reg::ParseResult parsed_;
    fs::path root_;
    fs::path hive_;
};

// `expect` is a plain function pointer, so the rows' lambdas cannot capture anything; each changes
// only the fields that differ from the defaults.
struct Row {
    const char* what;
    std::vector<Stored> stored;       // empty: no key at all
    void (*expect)(ConfigSettings&);  // the record after loading, from defaults()
};

// Values that a save must neither create, change nor delete; the loading test checks all six for
// every row.
const char16_t* const kNeverWritten[] = {u"UseGraphicsSettings", u"UseAudioSettings",
                                         u"Use3DAudio",          u"GlobalAudio",
                                         u"UseInputSettings",    u"GlobalInput"};

// Each row is one shape of stored data, and together they fix how bytes become fields. Numbers are
// taken from the raw bytes whatever the type says, up to four of them, with zeros for those not
// given; longer data counts as absent. Text ends at the first null or at the end of its data.
const Row kRows[] = {
    {"no key at all", {}, [](ConfigSettings&) {}},
    {"ChangeColorDepth 7 is true",
     {{u"ChangeColorDepth", REG_DWORD, dword(7)}},
     [](ConfigSettings& s) { s.ChangeColorDepth = true; }},
    {"AdjustPrimaryResolution 7 stays 7",
     {{u"AdjustPrimaryResolution", REG_DWORD, dword(7)}},
     [](ConfigSettings& s) { s.AdjustPrimaryResolution = 7; }},
    {"ScalingMode 12 stays 12",
     {{u"ScalingMode", REG_DWORD, dword(12)}},
     [](ConfigSettings& s) { s.ScalingMode = 12; }},
    {"every number in its field",
     {{u"ScalingMode", REG_DWORD, dword(1)},
      {u"ScalingFilter", REG_DWORD, dword(2)},
      {u"TextureFilter", REG_DWORD, dword(3)},
      {u"AnisotropicFiltering", REG_DWORD, dword(4)},
      {u"Antialiasing", REG_DWORD, dword(5)},
      {u"AdjustAspectRatio", REG_DWORD, dword(6)},
      {u"AdjustPrimaryResolution", REG_DWORD, dword(0x80000000u)}},
     [](ConfigSettings& s) {
         // A different number in each field reveals two that are swapped, and the top bit in the
         // last shows that numbers are unsigned.
         s.ScalingMode = 1;
         s.ScalingFilter = 2;
         s.TextureFilter = 3;
         s.AnisotropicFiltering = 4;
         s.Antialiasing = 5;
         s.AdjustAspectRatio = 6;
         s.AdjustPrimaryResolution = 0x80000000u;
     }},
    {"an 8-byte number is ignored",
     {{u"ScalingFilter", REG_QWORD, {2, 0, 0, 0, 0, 0, 0, 0}}},
     [](ConfigSettings&) {}},
    {"a 4-byte REG_BINARY is a number",
     {{u"TextureFilter", REG_BINARY, {5, 1, 0, 0}}},
     [](ConfigSettings& s) { s.TextureFilter = 0x105; }},
    {"shorter numbers and flags widen with zero high bytes",
     {{u"AnisotropicFiltering", REG_BINARY, {3}},
      {u"Antialiasing", REG_DWORD, {1, 2}},
      {u"GlobalInput", REG_BINARY, {0x80}},
      {u"ChangeColorDepth", REG_BINARY, {}}},
     [](ConfigSettings& s) {
         // The two bytes 01 02 read as 0x201, and 0x80 alone is enough for a true flag. The
         // ChangeColorDepth row has no bytes at all and stays false.
         s.AnisotropicFiltering = 3;
         s.Antialiasing = 0x201;
         s.GlobalInput = true;
     }},
    {"ShaderFile of 259 characters loads whole",
     {{u"ShaderFile", REG_SZ, utf16(kPath259)}},
     [](ConfigSettings& s) { std::copy(kPath259.begin(), kPath259.end(), s.ShaderFile); }},
    {"ShaderFile of 260 characters does not load",
     {{u"ShaderFile", REG_SZ, utf16(kPath260)}},
     [](ConfigSettings&) {}},
    {"ShaderFile of 260 characters without its null loads whole",
     {{u"ShaderFile", REG_SZ, utf16(kPath260, false)}},
     [](ConfigSettings& s) { std::copy(kPath260.begin(), kPath260.end(), s.ShaderFile); }},
    {"ShaderFile without a null loads to the end of its data",
     {{u"ShaderFile", REG_EXPAND_SZ, utf16(u"C:\\a.glsl", false)}},
     [](ConfigSettings& s) { std::copy_n(u"C:\\a.glsl", 9, s.ShaderFile); }},
    {"ShaderFile stops at its first null",
     {{u"ShaderFile", REG_SZ, utf16(std::u16string(u"ab\0cd", 5))}},
     [](ConfigSettings& s) { std::copy_n(u"ab", 2, s.ShaderFile); }},
    {"ShaderFile with an odd last byte drops it",
     {{u"ShaderFile", REG_BINARY, {'x', 0, 'y'}}},
     [](ConfigSettings& s) { s.ShaderFile[0] = u'x'; }},
    {"empty ShaderFile is deleted", {{u"ShaderFile", REG_SZ, utf16(u"")}}, [](ConfigSettings&) {}},
    {"the six never-written values stay as stored",
     {{u"UseGraphicsSettings", REG_DWORD, dword(0)},
      {u"UseAudioSettings", REG_QWORD, {0, 0, 0, 0, 0, 0, 0, 0}},
      {u"Use3DAudio", REG_DWORD, dword(1)},
      {u"GlobalAudio", REG_SZ, utf16(u"x")},
      {u"UseInputSettings", REG_BINARY, {0, 0}},
      {u"GlobalInput", REG_DWORD, dword(0)}},
     [](ConfigSettings& s) {
         // The three flags of the form Use...Settings remain true although zeros are stored for
         // them, so this row changes only these two fields.
         s.Use3DAudio = true;
         s.GlobalAudio = true;  // 'x', 0: four bytes, not 0
     }},
    {"a flag value of 5 bytes is false",
     {{u"Use3DAudio", REG_BINARY, {1, 0, 0, 0, 0}}},
     [](ConfigSettings&) {}},
    {"ScalingMode stored as the text \"1\" is 49",
     {{u"ScalingMode", REG_SZ, utf16(u"1")}},
     [](ConfigSettings& s) { s.ScalingMode = 49; }},
};

// Each row is taken through load, save and a second load. The record is compared after both loads,
// and between them the file is parsed to check types and bytes as they were stored.
TEST_F(SettingsStore, LoadThenSaveKeepsTheStoredInterface)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // Removes the hive left by the row before, so that its values cannot leak into this one.
        fs::remove_all(root_ / "winreg");
        if (!row.stored.empty()) seed(row.stored);

        // The record is a global that outlives each row. Values that no row expects are planted to
        // show that loading clears what it does not find.
        g_settings.ScalingMode = 99;  // loading starts from zeros
        g_settings.ShaderFile[0] = u'z';
        LoadGlobalSettings();
        ConfigSettings want = defaults();
        row.expect(want);
        expect_record(g_settings, want);

        // Loading alone has to create the key, but with no value in it.
        if (row.stored.empty()) {
            const auto key = stored_key();
            ASSERT_NE(key, nullptr) << "the key exists once the tool has started";
            EXPECT_EQ(key->value_count(), 0u);
        }

        EXPECT_TRUE(SaveGlobalSettings());
        const auto key = stored_key();
        ASSERT_NE(key, nullptr);
        // All eight are written on every save, even those that were not stored. The save also
        // settles their form: a ChangeColorDepth of 7 becomes 1, and a ScalingMode stored as the
        // text "1" becomes the REG_DWORD 49.
        const std::pair<const char16_t*, DWORD> numbers[] = {
            {u"ScalingMode", want.ScalingMode},
            {u"ChangeColorDepth", want.ChangeColorDepth ? 1u : 0u},
            {u"ScalingFilter", want.ScalingFilter},
            {u"TextureFilter", want.TextureFilter},
            {u"AnisotropicFiltering", want.AnisotropicFiltering},
            {u"Antialiasing", want.Antialiasing},
            {u"AdjustAspectRatio", want.AdjustAspectRatio},
            {u"AdjustPrimaryResolution", want.AdjustPrimaryResolution},
        };
        for (const auto& [name, number] : numbers) {
            const orva::reg::Value* v = key->find_value(name);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->type, DWORD(REG_DWORD));
            EXPECT_EQ(v->data, dword(number));
        }
        const orva::reg::Value* shader = key->find_value(u"ShaderFile");
        // An empty path is stored by having no value, so the row that seeds an empty ShaderFile
        // must end without one.
        if (want.ShaderFile[0] == 0) {
            EXPECT_EQ(shader, nullptr);
        } else {
            ASSERT_NE(shader, nullptr);
            EXPECT_EQ(shader->type, DWORD(REG_SZ));
            const std::u16string path(want.ShaderFile);
            // The closing null is written only while it fits in 260 units. A path of 259
            // characters has it, one of 260 does not, and both take 520 bytes.
            EXPECT_EQ(shader->data, utf16(path, path.size() < kPath260.size()));
        }
        for (const char16_t* name : kNeverWritten) {
            const orva::reg::Value* now = key->find_value(name);
            // Finds what the row seeded under this name; the end of the list means nothing was,
            // and then the save must not have added it.
            const auto was = std::find_if(row.stored.begin(), row.stored.end(),
                                          [&](const Stored& s) { return s.name == name; });
            if (was == row.stored.end()) {
                EXPECT_EQ(now, nullptr);
            } else {
                ASSERT_NE(now, nullptr);
                // Type and raw bytes are compared, so even odd shapes such as a two-byte
                // REG_BINARY have to come through the save unchanged.
                EXPECT_EQ(now->type, was->type);
                EXPECT_EQ(now->data, was->data);
            }
        }

        // What a save leaves loads back as the same record, run after run.
        LoadGlobalSettings();
        expect_record(g_settings, want);
    }
}

// The file that a save leaves is one that the home platform's editor can
// import: exactly this text, in its own form (UTF-16LE, CRLF).
TEST_F(SettingsStore, SavedFileIsAnEditorImport)
{
    // The record is assigned whole because other tests leave their own values in this global.
    g_settings = defaults();
    g_settings.ScalingMode = 2;
    g_settings.ChangeColorDepth = true;
    g_settings.TextureFilter = 6;
    g_settings.AdjustPrimaryResolution = 1;
    // The path has 21 characters, and the zeroed array supplies the null. It contains quotes and
    // backslashes because the file must escape both.
    std::copy_n(u"C:\\Shaders\\\"crt\".glsl", 21, g_settings.ShaderFile);
    EXPECT_TRUE(SaveGlobalSettings());

    // The whole text is compared, so the order of the values, the lines for the parent keys and
    // the blank lines are all fixed. Another order of writing in the save fails here.
    EXPECT_EQ(orva::reg::testing::text_of_utf16_file(file_text()),
              u"Windows Registry Editor Version 5.00\r\n"
              u"\r\n"
              u"[HKEY_CURRENT_USER\\Software]\r\n"
              u"\r\n"
              u"[HKEY_CURRENT_USER\\Software\\ORVA]\r\n"
              u"\r\n"
              u"[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n"
              u"\"ScalingMode\"=dword:00000002\r\n"
              u"\"ChangeColorDepth\"=dword:00000001\r\n"
              u"\"ScalingFilter\"=dword:00000000\r\n"
              u"\"TextureFilter\"=dword:00000006\r\n"
              u"\"AnisotropicFiltering\"=dword:00000000\r\n"
              u"\"Antialiasing\"=dword:00000000\r\n"
              u"\"AdjustAspectRatio\"=dword:00000000\r\n"
              u"\"AdjustPrimaryResolution\"=dword:00000001\r\n"
              u"\"ShaderFile\"=\"C:\\\\Shaders\\\\\\\"crt\\\".glsl\"\r\n"
              u"\r\n");
}

// A global, since the hook receives the step alone and has nowhere else to count.
int renames = 0;
// Counts completed replacements of the file; the other steps of a rewrite are ignored.
void count_renames(orva::reg::ReplaceStep step)
{
    if (step == orva::reg::ReplaceStep::AfterRename) ++renames;
}

// One save is one rewrite of the file, whatever it changes.
TEST_F(SettingsStore, OneSaveIsOneRewrite)
{
    // Seeding writes the file too, so it is done before the counter is reset and the hook is set.
    seed({{u"ShaderFile", REG_SZ, utf16(u"C:\\old.glsl")}});
    LoadGlobalSettings();
    g_settings.ShaderFile[0] = 0;  // the save deletes it, too
    renames = 0;
    orva::reg::set_replace_step_hook(count_renames);
    EXPECT_TRUE(SaveGlobalSettings());
    // Taken out before the checks, so that later saves in this process no longer call it.
    orva::reg::set_replace_step_hook(nullptr);
    EXPECT_EQ(renames, 1);
    // The eight numbers remain; a ninth value would mean that ShaderFile was not deleted.
    EXPECT_EQ(stored_key()->value_count(), 8u);
}

// Settings saved in the store's earlier UTF-8 form load unchanged.
TEST_F(SettingsStore, EarlierUtf8FileLoads)
{
    // This test writes the file by hand and not through seed, so the folder has to be made first.
    fs::create_directories(hive_.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // loading starts.
    std::ofstream(hive_, std::ios::binary) << "Windows Registry Editor Version 5.00\n\n"
                                              "[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\n"
                                              "\"ScalingMode\"=\"1\"\n"
                                              "\"TextureFilter\"=dword:00000004\n"
                                              "\"ShaderFile\"=\"C:\\\\caf\xc3\xa9.glsl\"\n\n";
    EXPECT_TRUE(LoadGlobalSettings());
    ConfigSettings want = defaults();
    // The text "1" with its null is the bytes 31 00 00 00, which read as the number 49.
    want.ScalingMode = 49;
    want.TextureFilter = 4;
    std::copy_n(u"C:\\caf\u00e9.glsl", 12, want.ShaderFile);
    expect_record(g_settings, want);
}

// A file that cannot be read: loading fails with the file and the line
// named, the record holds the defaults, saving fails too, and the file is
// left byte for byte as it was.
TEST_F(SettingsStore, UnreadableFileIsToldAndLeftUntouched)
{
    fs::create_directories(hive_.parent_path());
    const std::string corrupt = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\x\n";
    std::ofstream(hive_, std::ios::binary) << corrupt;

    // A leftover that the failed load must replace with the default.
    g_settings.Antialiasing = 3;
    EXPECT_FALSE(LoadGlobalSettings());
    expect_record(g_settings, defaults());
    const std::u16string why = SettingsStoreError();
    const std::string path = hive_.string();
    EXPECT_TRUE(why.starts_with(u"The configuration registry database is corrupt.\r\n"))
        << std::string(why.begin(), why.end());
    // Widening the path byte by byte is enough because this file's path is plain ASCII.
    EXPECT_NE(why.find(std::u16string(path.begin(), path.end())), std::u16string::npos);
    EXPECT_NE(why.find(u"line 3"), std::u16string::npos);
    EXPECT_FALSE(why.ends_with(u"\n")) << "the text's own line end is dropped";

    // Changed so that a save which did go through would have something new to write.
    g_settings.ScalingMode = 4;
    EXPECT_FALSE(SaveGlobalSettings());
    EXPECT_NE(std::u16string(SettingsStoreError()).find(u"line 3"), std::u16string::npos);
    EXPECT_EQ(file_text(), corrupt);
}

// A store that cannot be written refuses each value at once, so the flush
// after them has nothing to write and succeeds: the save still fails, and
// names the first value.
TEST_F(SettingsStore, SaveToAStoreThatCannotBeWrittenFailsNamingTheFirstValue)
{
    seed({{u"ScalingMode", REG_DWORD, dword(1)}});
    // With the lock file from seeding gone, the save would have to create one, which a folder of
    // mode 0500 does not allow.
    fs::remove(hive_.string() + ".lock");
    const std::string before = file_text();
    // Root ignores file modes: the save runs as an ordinary user then.
    constexpr uid_t kNobody = 65534;
    // The files go to the user the child will become, so that the owner's mode bits set below
    // apply to it. The iterator does not visit root_ itself, and mkdtemp made that folder for its
    // owner alone, so it is handed over separately.
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(root_.c_str(), kNobody, kNobody), 0);
    }
    // Both modes are needed: replacing a file by a rename asks for write permission on the folder,
    // not on the file.
    chmod(hive_.c_str(), 0400);
    chmod(hive_.parent_path().c_str(), 0500);
    // A process that gives up root cannot take it back, so a child does it and the parent keeps
    // the rights it needs to clean up.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, which skips the test framework and TearDown, so it cannot
    // delete the folder under the parent. Codes 10 to 14 tell which step failed, and 0 means all
    // passed.
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change it.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
        // Reading still has to work, otherwise the refusal below would prove nothing about
        // writing.
        if (!LoadGlobalSettings() || g_settings.ScalingMode != 1) _exit(11);
        g_settings.ScalingMode = 2;
        if (SaveGlobalSettings()) _exit(12);
        const std::u16string why = SettingsStoreError();
        if (!why.starts_with(u"ScalingMode could not be saved: Access is denied.\r\n")) _exit(13);
        if (why.find(u"cannot be written") == std::u16string::npos) _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // TearDown needs a writable folder to remove the file, so this comes before checks that could
    // end the test.
    chmod(hive_.parent_path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(file_text(), before);
}

// A value refused on its own: the values after it are still written, and
// the save fails naming the first refused value.
TEST_F(SettingsStore, FailedValueLeavesTheOthersWrittenAndIsNamed)
{
    // Both values to be refused are stored as 1 beforehand, so that "left alone" can be told from
    // "not stored".
    seed({{u"TextureFilter", REG_DWORD, dword(1)}, {u"Antialiasing", REG_DWORD, dword(1)}});
    LoadGlobalSettings();
    g_settings.ScalingMode = 3;
    g_settings.TextureFilter = 4;
    g_settings.Antialiasing = 2;
    g_settings.AdjustPrimaryResolution = 5;
    // Two are refused to show which one is named: TextureFilter, because the save reaches it
    // before Antialiasing.
    g_refused = {u"TextureFilter", u"Antialiasing"};
    // The result is kept and the list cleared before any check, so a failing one cannot leave
    // refusals behind for other tests.
    const bool saved = SaveGlobalSettings();
    g_refused.clear();
    EXPECT_FALSE(saved);
    const std::u16string why = SettingsStoreError();
    EXPECT_EQ(why,
              u"TextureFilter could not be saved: Not enough memory resources are available "
              u"to process this command.")
        << std::string(why.begin(), why.end());
    const orva::reg::Key* key = stored_key();
    ASSERT_NE(key, nullptr);
    // A value that is not stored gives an empty optional and so differs from any bytes expected
    // below.
    const auto number = [&](std::u16string_view name) {
        const orva::reg::Value* v = key->find_value(name);
        return v ? std::optional<Bytes>(v->data) : std::nullopt;
    };
    EXPECT_EQ(number(u"ScalingMode"), dword(3));
    EXPECT_EQ(number(u"TextureFilter"), dword(1)) << "as stored before";
    EXPECT_EQ(number(u"Antialiasing"), dword(1)) << "as stored before";
    EXPECT_EQ(number(u"AdjustPrimaryResolution"), dword(5)) << "written after the failed ones";
}

// A flush that fails after every value was taken fails the save and is
// named; after a refused value, the value stays named, since it is what the
// user can act on.
TEST_F(SettingsStore, FailedFlushFailsTheSaveWithoutHidingARefusedValue)
{
    // An empty `refused` is the case where only the flush fails. Every text starts with the empty
    // `why_starts`, so that case rests on the later checks.
    struct Case {
        std::vector<std::u16string> refused;
        std::u16string_view why_starts;
    };
    const Case cases[] = {
        {{}, u""},
        {{u"Antialiasing"}, u"Antialiasing could not be saved: "},
    };
    for (const Case& c : cases) {
        // Puts ScalingMode back to 1 in the file kept from the round before, so each save has a
        // change to make.
        seed({{u"ScalingMode", REG_DWORD, dword(1)}});
        LoadGlobalSettings();
        g_settings.ScalingMode = 2;
        g_refused = c.refused;
        // Set only after seeding and loading, so the failure meets the save alone.
        g_flushFails = true;
        const bool saved = SaveGlobalSettings();
        g_flushFails = false;
        g_refused.clear();
        EXPECT_FALSE(saved);
        const std::u16string why = SettingsStoreError();
        SCOPED_TRACE(std::string(why.begin(), why.end()));
        EXPECT_TRUE(why.starts_with(c.why_starts));
        // Works in both directions: the phrase must appear when a value was refused and must not
        // when only the flush failed.
        EXPECT_EQ(why.find(u"could not be saved") != std::u16string::npos, !c.refused.empty());
        EXPECT_FALSE(why.empty());
        // The code follows the same precedence as the text: the refused value's error is reported
        // even though the flush is set to fail as well.
        EXPECT_EQ(SettingsStoreErrorCode(),
                  c.refused.empty() ? ERROR_DISK_FULL : ERROR_NOT_ENOUGH_MEMORY);
    }
}

}  // namespace
