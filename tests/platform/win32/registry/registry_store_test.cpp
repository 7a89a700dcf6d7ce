// The registry calls over a real hive file in a temporary XDG_CONFIG_HOME,
// with real processes for the concurrent and the crashing writer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "hive_file.h"
#include "reg_reader.h"
#include "registry_fault_hook.h"
#include "test_bytes.h"
#include "win32/error.h"
#include "win32/registry.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<BYTE>;

// Puts the low byte first and adds no terminator, so a test that wants a stored null puts it in
// the string itself.
Bytes utf16le(std::u16string_view s)
{
    Bytes out;
    for (char16_t c : s) {
        out.push_back(BYTE(c));
        out.push_back(BYTE(c >> 8));
    }
    return out;
}

// A file that cannot be opened gives an empty vector, not an error.
Bytes read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Makes the missing parent folders first and replaces whatever content the file had, so tests can
// place a hive before the store has made its folder.
void write_file(const fs::path& p, const Bytes& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// One byte for each character, for files in plain 8-bit text instead of UTF-16.
Bytes text_bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// What a program is told of a failed call: the code's system text, then the
// registry's reason.
std::u16string told(LONG code)
{
    WCHAR* text = nullptr;
    // With ALLOCATE_BUFFER the call makes the buffer itself and stores its address through the
    // fifth argument, which is why the address of the pointer is passed under a cast.
    // IGNORE_INSERTS leaves insert sequences as they are, since no arguments are given to fill
    // them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, DWORD(code), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    // The text is copied before the buffer is freed. A length of zero means the call failed and
    // gives an empty string, in which the searches for a reason find nothing.
    std::u16string words = length ? std::u16string(text, length) : u"";
    LocalFree(text);
    return words;
}

// Gives each test an empty folder of its own as the configuration home. Handles made through
// open() are gathered in open_ and closed at the end, so a test need not close them on every way
// out.
class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/orva-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Set before the test's first registry call. Child processes inherit the variable across
        // fork and so work on the same hive.
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        hive_ = root_ / "config" / "winreg" / "HKEY_CURRENT_USER.reg";
    }
    void TearDown() override
    {
        orva::reg::set_replace_step_hook(nullptr);
        // Closing a key can still write pending changes, so the keys are closed while the folder
        // exists and the folder is removed after them.
        for (HKEY k : open_) RegCloseKey(k);
        fs::remove_all(root_);
    }

    // Creates the key and its missing parents, or opens it when it is there. A failure is recorded
    // but does not stop the test, and the handle then does not enter the list. A test that closes
    // such a handle itself has to take it out of open_, or TearDown closes it a second time.
    HKEY open(std::u16string_view path, REGSAM access = KEY_ALL_ACCESS,
              DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        const LONG r = RegCreateKeyExW(HKEY_CURRENT_USER, std::u16string(path).c_str(), 0, nullptr,
                                       REG_OPTION_NON_VOLATILE, access, nullptr, &key, disposition);
        EXPECT_EQ(r, ERROR_SUCCESS);
        if (r == ERROR_SUCCESS) open_.push_back(key);
        return key;
    }

    // The view is copied into a string because the call needs a name that ends in a null, which a
    // view does not promise.
    static LONG set(HKEY key, std::u16string_view name, DWORD type, const Bytes& data)
    {
        return RegSetValueExW(key, std::u16string(name).c_str(), 0, type, data.data(),
                              DWORD(data.size()));
    }

    // The value as stored, or nothing when the query fails.
    static bool query(HKEY key, std::u16string_view name, DWORD& type, Bytes& data)
    {
        // The first call has no buffer and only asks for the size; the second fetches that many
        // bytes.
        DWORD size = 0;
        if (RegQueryValueExW(key, std::u16string(name).c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return false;
        // The filler makes bytes that the second call leaves unwritten show up as a difference in
        // the caller's comparison, where zeros could pass for data.
        data.assign(size, 0xEE);
        return RegQueryValueExW(key, std::u16string(name).c_str(), nullptr, &type, data.data(),
                                &size) == ERROR_SUCCESS &&
               size == data.size();
    }

    // The test's temporary folder; everything a test makes on disk lies below it.
    fs::path root_;
    // Where the store is expected to put the hive for the environment that SetUp sets.
    fs::path hive_;
    // Handles that TearDown still has to close.
    std::vector<HKEY> open_;
};

// Three levels deep, so creating it also creates two parents, and a lookup with other capitals is
// tried at each level.
const std::u16string kKey = u"Software\\ORVA\\Global";

// Replaces `from` with `to`, of the same length, in a UTF-16 hive file,
// writing into the file itself: same inode, same size.
void rewrite_in_place(const fs::path& hive, std::u16string_view from, std::u16string_view to)
{
    ASSERT_EQ(from.size(), to.size());
    Bytes bytes = read_file(hive);
    const Bytes needle = utf16le(from), replacement = utf16le(to);
    // Looks for the encoded bytes, not for characters, and changes the first match only.
    const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    std::copy(replacement.begin(), replacement.end(), at);
    // Opened without O_TRUNC and written from offset 0 with as many bytes as it had. Replacing the
    // file by a rename would give it another inode and defeat the purpose.
    const int fd = ::open(hive.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    close(fd);
}

// For helpers and child processes that have no fixture to hold their handles. Callers test the
// result for null, and closing it is up to them.
HKEY open_settings_key()
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

// Among many writers one may wait out the lock's time limit under load;
// the change is then dropped, and a caller sets it again.
bool set_and_flush(HKEY key, const std::u16string& name, const BYTE (&data)[4])
{
    // The value is set anew on each attempt, not just flushed again. Only a lock timeout leads to
    // another try; any other result decides at once, and ten timeouts in a row count as failure.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (RegSetValueExW(key, name.c_str(), 0, REG_DWORD, data, 4) != ERROR_SUCCESS) return false;
        const LONG r = RegFlushKey(key);
        if (r != ERROR_SHARING_VIOLATION) return r == ERROR_SUCCESS;
    }
    return false;
}

// Stores the number low byte first, so 258 becomes 02 01 00 00. Without flush the change stays
// pending on the key, which the lost-update scenario needs.
bool set_number(HKEY key, const std::u16string& name, DWORD n, bool flush)
{
    const BYTE data[4] = {BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)};
    if (flush) return set_and_flush(key, name, data);
    return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, data, 4) == ERROR_SUCCESS;
}

// The number stored in the file itself; -1 when it is not there.
long long number_in_file(const fs::path& hive, std::u16string_view name)
{
    // Goes to the file past the registry calls, so a view kept by this process cannot hide what is
    // on disk.
    const auto parsed = orva::reg::parse_hive(read_file(hive), u"HKEY_CURRENT_USER");
    const orva::reg::Key* key = parsed.ok ? parsed.hive.find_key(kKey) : nullptr;
    const orva::reg::Value* v = key ? key->find_value(name) : nullptr;
    // A file that does not parse, a missing key and data of another length end here too.
    if (!v || v->data.size() != 4) return -1;
    // The top byte is widened before the shift, so 00 00 00 80 gives 2147483648 and not a negative
    // number. No stored number can therefore be mistaken for the -1 above.
    return v->data[0] | v->data[1] << 8 | v->data[2] << 16 | (long long)(v->data[3]) << 24;
}

// The scenarios of lost updates, in a child on the file system under test:
// 0 when nothing was lost, else the number of the first that lost.
int lost_update_on_this_file_system(const fs::path& hive)
{
    // All within one second from its start, so every write shares its time.
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec pause = {0, 1'000'000'000 - now.tv_nsec + 10'000'000};
    nanosleep(&pause, nullptr);

    HKEY key = open_settings_key();
    // B is written out first, so this process holds a view of the file in which B is 0 before the
    // other process changes it.
    if (!key || !set_number(key, u"B", 0, true)) return 10;
    // Holds the child back until the parent has its own change pending; the byte written below
    // lets it go.
    int go[2];
    if (pipe(go) != 0) return 11;
    const pid_t other = fork();
    if (other == 0) {
        char c;
        (void)!read(go[0], &c, 1);
        // The child opens a key of its own instead of using the one it inherited, as an unrelated
        // program would.
        HKEY k = open_settings_key();
        // Two writes, because the second one can give the file back the inode it had before the
        // first. A check of identity alone would then take B = 2 for the file already known.
        _exit(k && set_number(k, u"B", 1, true) && set_number(k, u"B", 2, true) ? 0 : 1);
    }
    if (!set_number(key, u"A", 1, false)) return 12;  // pending until the close
    (void)!write(go[1], "x", 1);
    int status = 0;
    // Both writes must be on disk before the parent reads or closes, or the checks below would
    // prove nothing.
    if (waitpid(other, &status, 0) != other || status != 0) return 13;
    BYTE data[4] = {};
    DWORD size = sizeof data;
    // Reads while A is still pending. The answer is judged only after the close, so a loss in the
    // file is reported as 1 before a stale read is reported as 2. The buffer starts at zero, so a
    // failed query also counts as stale.
    RegQueryValueExW(key, u"B", nullptr, nullptr, data, &size);
    if (RegCloseKey(key) != ERROR_SUCCESS) return 14;
    // B must hold the other process's last value and A the value written by the close: the close
    // has to merge into the newer file and not put its old view back.
    if (number_in_file(hive, u"B") != 2 || number_in_file(hive, u"A") != 1) return 1;
    if (data[0] != 2) return 2;

    // Eight writers at once, each setting its own value again and again.
    constexpr int kWriters = 8, kRounds = 20;
    // Nothing is written to this pipe. A read on it returns once the last write end is closed,
    // which starts the writers together.
    int gate[2];
    if (pipe(gate) != 0) return 15;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Each child gives up its copy of the write end. A copy kept open would hold back its
            // own read and those of the others even after the parent closes its end.
            close(gate[1]);
            char c;
            (void)!read(gate[0], &c, 1);
            HKEY k = open_settings_key();
            // Writer w sets only its own name, W0 to W7, and flushes in each round, so 160
            // rewrites of the same file compete for the lock.
            for (int round = 1; round <= kRounds; ++round)
                if (!k || !set_number(k, u"W" + std::u16string(1, char16_t(u'0' + w)), DWORD(round),
                                      true))
                    _exit(1);
            _exit(0);
        }
        writers.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t pid : writers)
        if (waitpid(pid, &status, 0) != pid || status != 0) return 16;
    // Each writer's last round must be what the file holds. A smaller number means that a later
    // writer put back an older view.
    for (int w = 0; w < kWriters; ++w)
        if (number_in_file(hive, u"W" + std::u16string(1, char16_t(u'0' + w))) != kRounds) return 3;
    return 0;
}

// Checks each value twice, through a second handle and by parsing the file without the registry
// calls, so an error that both the store's writing and its reading share would still show in the
// file.
TEST_F(RegistryStore, EveryTypeSurvivesTheFileExactly)
{
    struct Case {
        std::u16string name;
        DWORD type;
        Bytes data;
    };
    // Strings with a null inside carry a length, because a string made from the bare literal would
    // stop at the first null: the six units of a\0bc\0\0 are kept by the 6. ShortDword has one
    // byte and must come back as one byte, not widened to four.
    const std::vector<Case> cases = {
        {u"Dword", REG_DWORD, {12, 0, 0, 0}},
        {u"ShortDword", REG_DWORD, {7}},
        {u"Text", REG_SZ, utf16le(std::u16string(u"C:\\x \"y\" \u00fc\0", 12))},
        {u"TextNoNull", REG_SZ, utf16le(u"abc")},
        {u"Expand", REG_EXPAND_SZ, utf16le(std::u16string(u"%HOME%\0", 7))},
        {u"Binary", REG_BINARY, {0, 1, 0xfe, 0xff}},
        {u"EmptyBinary", REG_BINARY, {}},
        {u"None", REG_NONE, {9}},
        {u"BigEndian", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}},
        {u"Multi", REG_MULTI_SZ, utf16le(std::u16string(u"a\0bc\0\0", 6))},
        {u"Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {u"", REG_SZ, utf16le(std::u16string(u"default\0", 8))},
        {u"Large", REG_BINARY, Bytes(5000, 0x5a)},
        {u"N\u00f6n-ASCII \u540d\u524d \U0001F600", REG_SZ,
         utf16le(std::u16string(260, u'\u00e9') + u"\u540d" + std::u16string(1, u'\0'))},
        {u"Long text", REG_EXPAND_SZ,
         utf16le(std::u16string(3000, u'x') + std::u16string(1, u'\0'))},
    };
    HKEY key = open(kKey);
    for (const Case& c : cases) ASSERT_EQ(set(key, c.name, c.type, c.data), ERROR_SUCCESS);
    // One flush for the whole set; the values stay pending on the key until here.
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);

    // Another handle sees the same; the file read on its own holds the same.
    HKEY again = open(u"SOFTWARE\\orva\\global");
    const Bytes file = read_file(hive_);
    const auto parsed = orva::reg::parse_hive(file, u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        DWORD type = 0;
        Bytes data;
        ASSERT_TRUE(query(again, c.name, type, data));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.data);
        // Looked up by the spelling used when setting, while the other handle above was opened
        // with different capitals.
        const orva::reg::Value* stored = parsed.hive.find_key(kKey)->find_value(c.name);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->type, c.type);
        EXPECT_EQ(stored->data, c.data);
    }
    const std::u16string text = orva::reg::testing::text_of_utf16_file(
        std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    EXPECT_TRUE(text.starts_with(u"Windows Registry Editor Version 5.00\r\n\r\n"));
    // Dword was set first, so its line comes right after the key line. Its bytes 0c 00 00 00 read
    // as the number 12, written 0000000c.
    EXPECT_NE(
        text.find(u"[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n\"Dword\"=dword:0000000c\r\n"),
        std::u16string::npos);
}

// Each row gives the size passed in, the size expected back and whether the buffer may be touched.
TEST_F(RegistryStore, QueryReportsSizesAndMissingValues)
{
    HKEY key = open(kKey);
    ASSERT_EQ(set(key, u"Six", REG_BINARY, {1, 2, 3, 4, 5, 6}), ERROR_SUCCESS);
    struct Case {
        const char16_t* name;
        bool with_buffer;
        DWORD capacity;
        LONG result;
        DWORD size_after;
        bool copied;
    };
    // Without a buffer only the size is told. A buffer of 5 for 6 bytes gets ERROR_MORE_DATA and
    // the needed 6, with nothing copied, not even a part. A missing value leaves the size at the
    // 64 passed in. The null name stands for the key's default value, which is not set here.
    const Case cases[] = {
        {u"Six", false, 0, ERROR_SUCCESS, 6, false},
        {u"Six", true, 5, ERROR_MORE_DATA, 6, false},
        {u"Six", true, 0, ERROR_MORE_DATA, 6, false},
        {u"Six", true, 6, ERROR_SUCCESS, 6, true},
        {u"Six", true, 64, ERROR_SUCCESS, 6, true},
        {u"SIX", true, 6, ERROR_SUCCESS, 6, true},
        {u"Seven", true, 64, ERROR_FILE_NOT_FOUND, 64, false},
        {nullptr, true, 64, ERROR_FILE_NOT_FOUND, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.capacity << " " << c.result);
        BYTE buffer[64];
        // The stored bytes are 1 to 6, so a filler of 0xEE shows at each place whether it was
        // written.
        std::fill(std::begin(buffer), std::end(buffer), 0xEE);
        DWORD size = c.capacity, type = 99;
        EXPECT_EQ(
            RegQueryValueExW(key, c.name, nullptr, &type, c.with_buffer ? buffer : nullptr, &size),
            c.result);
        EXPECT_EQ(size, c.size_after);
        EXPECT_EQ(buffer[0], c.copied ? 1 : 0xEE);
        if (c.copied) {
            EXPECT_EQ(buffer[5], 6);
        }
        // The byte right after the six must stay as it was, even when the buffer has room for 64.
        EXPECT_EQ(buffer[6], 0xEE);
        if (c.result == ERROR_SUCCESS) {
            EXPECT_EQ(type, DWORD(REG_BINARY));
        }
    }
    // The reserved argument must be null, and a buffer is refused when no size says how long it
    // is.
    DWORD reserved = 0, size = 4;
    BYTE buffer[4];
    EXPECT_EQ(RegQueryValueExW(key, u"Six", &reserved, nullptr, buffer, &size),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, u"Six", nullptr, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
}

// Opens one key under two spellings, so both handles must reach the same key and the same value.
TEST_F(RegistryStore, NamesIgnoreCaseKeepSpellingAndKeysGetTheirParents)
{
    DWORD disposition = 0;
    HKEY key = open(kKey, KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    ASSERT_EQ(set(key, u"ScalingMode", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    HKEY other = open(u"software\\ORVA\\GLOBAL", KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    // Replaces the data of ScalingMode through the second handle. The value keeps the name it was
    // first given, which the file shows below.
    ASSERT_EQ(set(other, u"SCALINGMODE", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(other), ERROR_SUCCESS);

    const auto parsed = orva::reg::parse_hive(read_file(hive_), u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // One child under the root proves that the other spelling did not make a second Software
    // beside the first.
    ASSERT_EQ(parsed.hive.root().children().size(), 1u);
    EXPECT_EQ(parsed.hive.find_key(u"software")->name(), u"Software");
    EXPECT_EQ(parsed.hive.find_key(u"software\\orva")->name(), u"ORVA");
    const orva::reg::Key* global = parsed.hive.find_key(kKey);
    ASSERT_EQ(global->value_count(), 1u);
    EXPECT_EQ(global->find_value(u"scalingmode")->name, u"ScalingMode");
    EXPECT_EQ(global->find_value(u"scalingmode")->data, (std::vector<std::uint8_t>{2, 0, 0, 0}));

    // The deletion through one handle is seen by the other straight away, so the second deletion
    // finds nothing although no flush lies between them.
    EXPECT_EQ(RegDeleteValueW(other, u"scalingmode"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"ScalingMode"), ERROR_FILE_NOT_FOUND);
}

// Refused calls come first, followed by the forms that must work: a subkey made from an open key,
// values on the root, and closing.
TEST_F(RegistryStore, ArgumentsAndHandlesAreChecked)
{
    HKEY key = nullptr;
    // The escaped literal is a\\b, whose middle part between the two backslashes is an empty key
    // name.
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"a\\\\b", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"a", 1, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    // The address of a local variable stands for a handle that no call gave out; it must be turned
    // down by its value.
    EXPECT_EQ(RegCreateKeyExW(reinterpret_cast<HKEY>(&key), u"a", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_HANDLE);

    // The key itself is created even with read access. The access asked for governs later calls on
    // the handle, so setting and deleting through it fail.
    HKEY reader = open(kKey, KEY_READ);
    EXPECT_EQ(set(reader, u"V", REG_DWORD, {0, 0, 0, 0}), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(reader, u"V"), ERROR_ACCESS_DENIED);
    HKEY writer = open(kKey);
    EXPECT_EQ(set(writer, u"bad\nname", REG_DWORD, {0, 0, 0, 0}), ERROR_INVALID_PARAMETER);
    // Null data is wrong together with a length of 4. In the next call the length is 0, and the
    // nonzero reserved argument is what gets it refused.
    EXPECT_EQ(RegSetValueExW(writer, u"V", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(writer, u"V", 1, REG_BINARY, nullptr, 0), ERROR_INVALID_PARAMETER);

    // A key below an open key, and values on the root itself.
    HKEY child = nullptr;
    ASSERT_EQ(RegCreateKeyExW(writer, u"Child", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &child, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(set(child, u"V", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);
    EXPECT_EQ(set(HKEY_CURRENT_USER, u"AtRoot", REG_DWORD, {4, 0, 0, 0}), ERROR_SUCCESS);
    DWORD type;
    Bytes data;
    // Opens the child by its full path and in capitals, so it must be the key that was made
    // relative to the writer handle.
    EXPECT_TRUE(query(open(kKey + u"\\CHILD"), u"V", type, data));
    EXPECT_TRUE(query(HKEY_CURRENT_USER, u"atroot", type, data));

    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    // A closed handle is no longer known, so a second close fails. Closing the predefined root
    // succeeds without it ever having been opened.
    EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

// An unset, an empty and a relative XDG_CONFIG_HOME must each lead to .config under HOME. The
// variables are changed between rounds in one process, so the store has to look at them anew.
TEST_F(RegistryStore, HiveLivesUnderXdgConfigHomeOrHome)
{
    struct Case {
        const char* xdg;  // nullptr: unset
        fs::path expected;
    };
    // ABS is a marker for the absolute folder root_/xdg, whose path is known only at run time; the
    // loop puts the real path in its place.
    const Case cases[] = {
        {"ABS", root_ / "xdg" / "winreg" / "HKEY_CURRENT_USER.reg"},
        {nullptr, root_ / "home" / ".config" / "winreg" / "HKEY_CURRENT_USER.reg"},
        {"", root_ / "home" / ".config" / "winreg" / "HKEY_CURRENT_USER.reg"},
        {"relative/dir", root_ / "home" / ".config" / "winreg" / "HKEY_CURRENT_USER.reg"},
    };
    const char* old_home = std::getenv("HOME");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string saved_home = old_home ? old_home : "";
    setenv("HOME", (root_ / "home").c_str(), 1);
    const mode_t old_mask = umask(0);  // the modes must not depend on the umask
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        if (!c.xdg) {
            unsetenv("XDG_CONFIG_HOME");
        } else {
            setenv("XDG_CONFIG_HOME", std::string(c.xdg) == "ABS" ? (root_ / "xdg").c_str() : c.xdg,
                   1);
        }
        // Three of the rounds share one path, so the folder is removed first and each round has to
        // create the hive again with the right modes.
        fs::remove_all(c.expected.parent_path());
        HKEY key = open(kKey);
        ASSERT_EQ(set(key, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
        ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        struct stat st;
        ASSERT_EQ(stat(c.expected.c_str(), &st), 0);
        // With the umask at 0 nothing else takes bits away, so 0600 for the file and 0700 for the
        // folder must come from the store itself.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_EQ(stat(c.expected.parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        // Nothing but the hive and its lock file is left in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(c.expected.parent_path()), {}), 2);
    }
    umask(old_mask);
    setenv("HOME", saved_home.c_str(), 1);
}

// What the home platform's editor exports, as its bytes: UTF-16LE with a
// byte-order mark and CRLF line ends.
TEST_F(RegistryStore, ReadsAndKeepsAnEditorExport)
{
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n"
        u"\"ScalingMode\"=dword:00000003\r\n"
        u"\"ShaderFile\"=\"C:\\\\shaders\\\\\u00e9.glsl\"\r\n"
        u"\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
        u"  17,18\r\n"
        u"\r\n";
    // FF FE is the byte-order mark of little-endian UTF-16, and the text follows it encoded the
    // same way.
    Bytes file = {0xFF, 0xFE};
    const Bytes body = utf16le(text);
    file.insert(file.end(), body.begin(), body.end());
    write_file(hive_, file);

    HKEY key = open(kKey);
    DWORD type = 0;
    Bytes data;
    ASSERT_TRUE(query(key, u"scalingmode", type, data));
    EXPECT_EQ(data, (Bytes{3, 0, 0, 0}));
    EXPECT_EQ(type, DWORD(REG_DWORD));
    ASSERT_TRUE(query(key, u"ShaderFile", type, data));
    // The file holds 17 characters between the quotes once the backslashes are unescaped. The 18th
    // unit is the null that reading the quoted form adds.
    EXPECT_EQ(data, utf16le(std::u16string(u"C:\\shaders\\\u00e9.glsl\0", 18)));
    ASSERT_TRUE(query(key, u"Blob", type, data));
    // The first line carries 00 to 16 in hex, which is 23 bytes, and the continued line adds two.
    EXPECT_EQ(data.size(), 25u);

    // The next write keeps every value and writes the editor's form.
    ASSERT_EQ(set(key, u"New", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    const Bytes after = read_file(hive_);
    EXPECT_EQ(after[0], 0xFF);
    EXPECT_EQ(after[1], 0xFE);
    ASSERT_TRUE(query(key, u"Blob", type, data));
    // The last byte comes from the continued line, so it shows that the wrapped value went whole
    // through reading and writing.
    EXPECT_EQ(data.back(), 0x18);
    ASSERT_TRUE(query(key, u"ShaderFile", type, data));
    EXPECT_EQ(type, DWORD(REG_SZ));
}

// Writers that each hold the lock across read-modify-write: both processes'
// values survive, whatever the interleaving.
TEST_F(RegistryStore, ConcurrentProcessesLoseNothing)
{
    // Enough values in each process for the rewrites to overlap: 4 times 40 changes, each with its
    // own flush.
    constexpr int kProcesses = 4;
    constexpr int kValuesEach = 40;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // Forked before any of them opens a key, so each child starts without a view of the hive
        // and makes its own handle.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(gate[1]);
            char c;
            (void)!read(gate[0], &c, 1);  // all start when the gate closes
            HKEY key = nullptr;
            if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr) != ERROR_SUCCESS)
                _exit(2);
            for (int i = 0; i < kValuesEach; ++i) {
                // Makes a name that no other process or round uses: p = 1 with i = 27 gives Pb_B1.
                // The digit is needed because 40 values go past the 26 letters.
                const std::u16string name = u"P" + std::u16string(1, char16_t(u'a' + p)) + u"_" +
                                            std::u16string(1, char16_t(u'A' + i % 26)) +
                                            std::u16string(1, char16_t(u'0' + i / 26));
                const BYTE data[4] = {BYTE(p), BYTE(i), 0, 0};
                // Exit codes differ for a failed open, a failed write and a failed close, so the
                // parent's message tells which one it was.
                if (!set_and_flush(key, name, data)) _exit(3);
            }
            _exit(RegCloseKey(key) == ERROR_SUCCESS ? 0 : 4);
        }
        children.push_back(pid);
    }
    // The parent's copies are the last ones once the children have closed theirs, so closing the
    // write end releases them.
    close(gate[0]);
    close(gate[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const auto parsed = orva::reg::parse_hive(read_file(hive_), u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const auto* key = parsed.hive.find_key(kKey);
    ASSERT_NE(key, nullptr);
    // With 160 distinct names, a single change lost to a stale rewrite makes the count fall short.
    EXPECT_EQ(key->value_count(), std::size_t(kProcesses * kValuesEach));
}

// Another writer's file in place of ours with the same inode, size and
// time: the old way of telling one version of the file from the next
// cannot see it. A reader shortly after such a write compares the bytes;
// a writer always does, under the lock, and keeps the other's values.
TEST_F(RegistryStore, RewriteWithTheSameInodeSizeAndTimeIsNotLost)
{
    struct Case {
        const char* what;
        bool old_timestamp;  // the reader trusts the identity: only the writer can tell
    };
    const Case cases[] = {{"a file written just now", false}, {"a file written long ago", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each round with no hive, so Mine from the round before cannot make the later
        // check pass.
        fs::remove_all(hive_.parent_path());
        HKEY key = open(kKey);
        ASSERT_EQ(set(key, u"Other", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
        ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        if (c.old_timestamp) {
            // Moves the file's times back by a minute. This is done before the query below, so the
            // view is tied to the file with its old time.
            const timespec long_ago[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, hive_.c_str(), long_ago, 0), 0);
        }
        DWORD type;
        Bytes data;
        // Loads the value 1 into this process's view; without this read there would be no stale
        // view to detect.
        ASSERT_TRUE(query(key, u"Other", type, data));
        ASSERT_EQ(data, (Bytes{1, 0, 0, 0}));

        struct stat before;
        ASSERT_EQ(stat(hive_.c_str(), &before), 0);
        rewrite_in_place(hive_, u"\"Other\"=dword:00000001", u"\"Other\"=dword:00000002");
        // The rewrite moved the modification time, so the times taken before it are put back. The
        // checks that follow make sure the setup really leaves the inode and size unchanged, or
        // the test would prove nothing.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, hive_.c_str(), times, 0), 0);
        struct stat after;
        ASSERT_EQ(stat(hive_.c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

        // Only the file written just now is asked of the reader. For the old one the test makes no
        // claim until a write has gone through.
        if (!c.old_timestamp) {
            ASSERT_TRUE(query(key, u"Other", type, data));
            EXPECT_EQ(data, (Bytes{2, 0, 0, 0})) << "the reader served its stale view";
        }
        // Changes a different value, so the flush has to merge Mine into the file that now says
        // Other is 2 and not write back its own 1.
        ASSERT_EQ(set(key, u"Mine", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);
        ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        const auto parsed = orva::reg::parse_hive(read_file(hive_), u"HKEY_CURRENT_USER");
        ASSERT_TRUE(parsed.ok) << parsed.error;
        const orva::reg::Key* stored = parsed.hive.find_key(kKey);
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(stored->find_value(u"Other"), nullptr);
        EXPECT_EQ(stored->find_value(u"Other")->data, (Bytes{2, 0, 0, 0}))
            << "the write put back what another process had replaced";
        ASSERT_NE(stored->find_value(u"Mine"), nullptr);
        // After the write, the view of the writing process must also hold the other's value.
        ASSERT_TRUE(query(key, u"Other", type, data));
        EXPECT_EQ(data, (Bytes{2, 0, 0, 0}));
        RegCloseKey(key);
        // Closed here, so it leaves the list that TearDown goes through.
        std::erase(open_, key);
    }
}

// ext4 with 128-byte inodes keeps whole seconds and hands the two inodes
// of the replace-by-rename out in turn, so two writes within a second give
// back the identity of the file before them. The file system is an image
// loop-mounted in a mount namespace of the child's own.
TEST_F(RegistryStore, NoLostUpdateOnExt4WithWholeSecondTimestamps)
{
    const fs::path image = root_ / "ext4.img";
    // The folder has to exist already, as it is the mount point; the child's hive then lies on the
    // mounted image and not in the folder beneath it.
    fs::create_directories(hive_.parent_path());
    const std::string make = "PATH=$PATH:/sbin:/usr/sbin mkfs.ext4 -q -F -I 128 " + image.string() +
                             " 16M >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "mkfs.ext4 (e2fsprogs) is not installed";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string mount_it = "PATH=$PATH:/sbin:/usr/sbin mount -o loop " + image.string() +
                                     " " + hive_.parent_path().string() + " >/dev/null 2>&1";
        // A new namespace alone may still pass mounts on to the parent's. Making the tree private
        // stops that before the image is mounted.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            std::system(mount_it.c_str()) != 0)
            _exit(77);
        // No key is opened before the mount, so the store meets the ext4 file system from its
        // first call. The result becomes the exit status, which the parent explains in its
        // message.
        _exit(lost_update_on_this_file_system(hive_));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 is kept apart from the scenario results 1 to 3 and the setup failures 10 to 16, so
    // lacking the right to mount is a skip and not a failure.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no loop mount in a private mount namespace";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a pending change's close lost two writes "
                                         "made within its second; 2: so did a reader; "
                                         "3: a writer of eight lost its last value";
}

// Within the published limits a caller can still ask for more than the
// reader takes (64 MB). Such a write fails with ERROR_NOT_ENOUGH_QUOTA and
// writes nothing; set values stay pending, so deleting something and
// writing again succeeds. A key that could not be created is not there.
TEST_F(RegistryStore, WriteThatWouldOutgrowTheReadLimitIsRefusedAndKept)
{
    HKEY key = open(kKey);
    ASSERT_EQ(set(key, u"Small", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    // The reference for the refused writes: the file must still equal these bytes after each of
    // them.
    const Bytes before = read_file(hive_);

    // 512 levels of 255-character names: each key line holds its whole path.
    std::u16string deep = std::u16string(255, u'd');
    // The path stays within the limits of 512 levels and 255 characters. Each level adds 256
    // units, so the 512 key lines hold about 33.6 million units, or some 67.26 million bytes, just
    // over the 67,108,864 that 64 MB allow.
    for (int i = 1; i < 512; ++i) deep += u"\\" + std::u16string(255, u'd');
    HKEY deep_key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, deep.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &deep_key, nullptr),
              ERROR_NOT_ENOUGH_QUOTA);
    EXPECT_NE(told(ERROR_NOT_ENOUGH_QUOTA).find(u"64 MB"), std::u16string::npos);
    EXPECT_EQ(read_file(hive_), before);
    // Success here means that nothing is left pending: a key still waiting to be written would
    // make this flush fail in the same way.
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS) << "the key that could not be made is pending";
    const auto parsed_before = orva::reg::parse_hive(read_file(hive_), u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed_before.ok);
    // Not even the first of the 512 levels may have stayed behind as a parent.
    EXPECT_EQ(parsed_before.hive.find_key(deep.substr(0, 255)), nullptr);

    // Thirteen values of 1 MiB, written as hex, come to 87 MB.
    for (int i = 0; i < 13; ++i)
        ASSERT_EQ(set(key, u"Big" + std::u16string(1, char16_t(u'a' + i)), REG_BINARY,
                      Bytes(1 << 20, BYTE(i))),
                  ERROR_SUCCESS);
    // Setting the values succeeded, as the size is judged when they are written. The second flush
    // fails just like the first, which shows that the changes are still held.
    EXPECT_EQ(RegFlushKey(key), ERROR_NOT_ENOUGH_QUOTA);
    EXPECT_EQ(RegFlushKey(key), ERROR_NOT_ENOUGH_QUOTA) << "the changes were dropped";
    EXPECT_EQ(read_file(hive_), before);
    DWORD type;
    Bytes data;
    // The thirteenth value can still be read from the pending changes though the file does not
    // have it.
    EXPECT_TRUE(query(key, u"Bigm", type, data));
    // Removes Biga to Bigd. The nine values left come to about 60 MB as hex and fit.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(RegDeleteValueW(key, (u"Big" + std::u16string(1, char16_t(u'a' + i))).c_str()),
                  ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    const Bytes after = read_file(hive_);
    EXPECT_LE(after.size(), orva::reg::kMaxHiveFileBytes);
    const auto parsed = orva::reg::parse_hive(after, u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Small and the nine remaining big values.
    EXPECT_EQ(parsed.hive.find_key(kKey)->value_count(), 10u);
    EXPECT_EQ(parsed.hive.find_key(kKey)->find_value(u"Bigm")->data, Bytes(1 << 20, 12));
}

// Another program holding the writers' lock makes a write wait at most
// kLockWaitLimit, then fail with ERROR_SHARING_VIOLATION, writing nothing;
// once the lock is free the same write succeeds, and a write that starts
// while the lock is held goes through when it is let go.
TEST_F(RegistryStore, HeldLockIsWaitedForAtMostFiveSeconds)
{
    HKEY key = open(kKey);
    ASSERT_EQ(set(key, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    const Bytes before = read_file(hive_);
    // The lock is a file of its own beside the hive, since the hive itself is replaced by a rename
    // and a lock on it would go with the old file.
    const fs::path lock_file = hive_.string() + ".lock";
    // Its own open file: the lock conflicts with ours as another process's would.
    const int held = ::open(lock_file.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_EQ(set(key, u"V", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    // The steady clock does not jump when the system time is set, so the measured wait is real.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RegFlushKey(key), ERROR_SHARING_VIOLATION);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound has 50 ms of slack for timing. The upper one is wide, at six times the
    // limit, so a busy machine does not fail the test while an endless wait still would.
    EXPECT_GE(waited, orva::reg::kLockWaitLimit - std::chrono::milliseconds(50));
    EXPECT_LT(waited, orva::reg::kLockWaitLimit * 6) << "the wait is not bounded";
    EXPECT_NE(told(ERROR_SHARING_VIOLATION).find(u"another program is saving"),
              std::u16string::npos);
    EXPECT_EQ(read_file(hive_), before);

    // Set once more with a new number, so the check of the file cannot be met by the change that
    // timed out.
    ASSERT_EQ(set(key, u"V", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);
    // Lets go while the flush below is already waiting, so the flush must notice the release and
    // not only look once at the start.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        flock(held, LOCK_UN);
    });
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    // Joined before the descriptor is closed, since the thread still uses it.
    release.join();
    close(held);
    EXPECT_EQ(number_in_file(hive_, u"V"), 3);
    // A second write shows that the store itself has let go of the lock after the first.
    ASSERT_EQ(set(key, u"V", REG_DWORD, {4, 0, 0, 0}), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    EXPECT_EQ(number_in_file(hive_, u"V"), 4);
}

// Kept outside the test because the hook is a plain function that receives only the step. It is
// set before the fork, so the child has its own copy.
orva::reg::ReplaceStep armed_step;

void die_at_armed_step(orva::reg::ReplaceStep step)
{
    // _exit runs no destructors or exit handlers, so the writer cleans up nothing, as if it had
    // been killed. The number tells this death apart from the normal exit with 0.
    if (step == armed_step) _exit(42);
}

// A writer killed at each step of its replace leaves the whole old file or
// the whole new one, never none or half; its temporary goes with the next
// write.
TEST_F(RegistryStore, WriterKilledAtEachStepLeavesTheOldOrTheNewFile)
{
    using orva::reg::ReplaceStep;
    // In the order the replace goes through them; AfterRename is the one after which the new file
    // must be seen.
    const ReplaceStep steps[] = {ReplaceStep::TemporaryCreated, ReplaceStep::TemporaryWritten,
                                 ReplaceStep::TemporaryFlushed, ReplaceStep::BeforeRename,
                                 ReplaceStep::AfterRename};
    HKEY key = open(kKey);
    for (const ReplaceStep step : steps) {
        SCOPED_TRACE(int(step));
        // Brings the hive back to the same state in each round, with Old and without New. The
        // result of the deletion is not checked, as New need not be there.
        ASSERT_EQ(set(key, u"Old", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
        RegDeleteValueW(key, u"New");
        ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        const Bytes before = read_file(hive_);

        armed_step = step;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Installed in the child only, so the writes of the test process run to their end.
            orva::reg::set_replace_step_hook(die_at_armed_step);
            set(key, u"New", REG_BINARY, Bytes(100000, 7));
            RegFlushKey(key);
            _exit(0);  // not reached when the hook runs
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        // 42 proves that the replace reached the step; with 0 the round would have tested nothing.
        EXPECT_EQ(WEXITSTATUS(status), 42);

        const Bytes after = read_file(hive_);
        const auto parsed = orva::reg::parse_hive(after, u"HKEY_CURRENT_USER");
        ASSERT_TRUE(parsed.ok) << parsed.error;
        DWORD type;
        Bytes data;
        EXPECT_TRUE(query(key, u"Old", type, data));
        if (step == ReplaceStep::AfterRename) {
            // After the rename the new file counts, with the full 100,000 bytes of New, though the
            // writer did not live to return.
            ASSERT_TRUE(query(key, u"New", type, data));
            EXPECT_EQ(data, Bytes(100000, 7));
        } else {
            // Before the rename the hive must be the same byte for byte. The folder then holds
            // three entries: the hive, its lock file and the temporary.
            EXPECT_EQ(after, before);
            EXPECT_FALSE(query(key, u"New", type, data));
            // The dead writer's temporary is there until the next write.
            EXPECT_EQ(std::distance(fs::directory_iterator(hive_.parent_path()), {}), 3);
        }
        EXPECT_EQ(set(key, u"After", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
        // The flush has to get the lock that the dead writer held and clear away its temporary,
        // which leaves two entries.
        EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        EXPECT_TRUE(query(key, u"Old", type, data));
        EXPECT_EQ(std::distance(fs::directory_iterator(hive_.parent_path()), {}), 2);
    }
}

// Every kind of call on a damaged hive must fail with ERROR_BADDB and leave the bytes alone, since
// a write from an empty view would destroy what the user could still repair.
TEST_F(RegistryStore, CorruptFileIsNeverOverwritten)
{
    // A wrapped hex value that ends with its continuation mark, a dword that is no number, text
    // without the header, and UTF-16 cut off in the middle of a unit.
    const std::vector<Bytes> corrupt = {
        text_bytes("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n"
                   "\"Half\"=hex:01,02,\\"),
        text_bytes("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n"
                   "\"Bad\"=dword:xyz\n"),
        text_bytes("not a registry file at all\n"),
        {0xFF, 0xFE, 'W'},
    };
    for (const Bytes& bytes : corrupt) {
        write_file(hive_, bytes);
        // The calls run in a child whose standard error goes into this pipe, so the message can be
        // read without mixing with the test's own output.
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(err[1], 2);
            close(err[0]);
            HKEY key = nullptr;
            int failures = 0;
            // Counts the calls that fail as they should and returns the count as the exit status:
            // two creates, a set, a delete and a query make 5.
            for (int i = 0; i < 2; ++i)
                failures += RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                            nullptr) == ERROR_BADDB;
            const BYTE data[4] = {};
            failures +=
                RegSetValueExW(HKEY_CURRENT_USER, u"V", 0, REG_DWORD, data, 4) == ERROR_BADDB;
            failures += RegDeleteValueW(HKEY_CURRENT_USER, u"V") == ERROR_BADDB;
            DWORD size = 4;
            BYTE out[4];
            failures += RegQueryValueExW(HKEY_CURRENT_USER, u"V", nullptr, nullptr, out, &size) ==
                        ERROR_BADDB;
            _exit(failures);
        }
        // The parent's copy of the write end has to go, or the loop below would wait for an end of
        // input that does not come. Reading comes before waitpid, so the child cannot get stuck on
        // a full pipe.
        close(err[1]);
        std::string said;
        char buf[512];
        for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(n));
        close(err[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(WEXITSTATUS(status), 5);
        EXPECT_EQ(read_file(hive_), bytes);
        // Said once, with the file and why.
        EXPECT_NE(said.find(hive_.string()), std::string::npos) << said;
        // The first line end is also the last character, so five failing calls gave one line
        // between them.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        // And through FormatMessageW: the code's text, then the file and the line.
        HKEY key = nullptr;
        // Asked again in the test's own process, because the child's reason text ended with the
        // child.
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_BADDB);
        const std::u16string why = told(ERROR_BADDB);
        EXPECT_TRUE(why.starts_with(u"The configuration registry database is corrupt.\r\n"));
        const std::string path = hive_.string();
        // The path is widened character by character, which is enough as the temporary folder's
        // name is plain ASCII.
        EXPECT_NE(why.find(std::u16string(path.begin(), path.end())), std::u16string::npos);
        EXPECT_NE(why.find(u", line "), std::u16string::npos);
        EXPECT_EQ(read_file(hive_), bytes);
    }
}

// Files of the user's beside the hive, even ones named like it, stay; only
// temporaries of the store's own exact form are taken for stale ones.
TEST_F(RegistryStore, UserFilesBesideTheHiveAreKept)
{
    HKEY key = open(kKey);
    // The folder and the hive exist from here on, so the files below are set beside a store
    // already in use.
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    // Each name misses the temporary's form somewhere: no leading dot, an ending that is not
    // sixteen hex digits, or something added after them.
    const std::vector<std::string> mine = {"HKEY_CURRENT_USER.reg.backup",
                                           "HKEY_CURRENT_USER.reg.abcdef",
                                           "HKEY_CURRENT_USER.reg.XXXXXX",
                                           ".HKEY_CURRENT_USER.reg.tmp-12-notours",
                                           ".HKEY_CURRENT_USER.reg.tmp-12-0123456789abcdef.old",
                                           "notes.txt"};
    // Each file holds its own name, so a truncated or swapped file shows as well as a missing one.
    for (const std::string& name : mine) write_file(hive_.parent_path() / name, text_bytes(name));
    const fs::path stale = hive_.parent_path() / ".HKEY_CURRENT_USER.reg.tmp-12-0123456789abcdef";
    write_file(stale, text_bytes("left by a writer that died"));

    // Clearing away stale temporaries is part of a write, so one is made before looking.
    ASSERT_EQ(set(key, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    for (const std::string& name : mine) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read_file(hive_.parent_path() / name), text_bytes(name));
    }
    EXPECT_FALSE(fs::exists(stale));
}

// Dotfiles kept in a repository: the link stays a link, the write goes to
// its target, and the lock lives beside the target.
TEST_F(RegistryStore, SymlinkedHiveIsWrittenThroughToItsTarget)
{
    const fs::path target = root_ / "dotfiles" / "registry.reg";
    // A hive in 8-bit text and not in UTF-16, which the store must read before it can keep the
    // value.
    write_file(target, text_bytes("Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n"
                                  "\"Kept\"=dword:00000001\r\n"));
    fs::create_directories(hive_.parent_path());
    // The link is relative to the folder that holds it: two levels up from config/winreg is root_.
    fs::create_symlink("../../dotfiles/registry.reg", hive_);

    HKEY key = open(kKey);
    ASSERT_EQ(set(key, u"New", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    // A rename onto the link's own path would have put a regular file in its place and left the
    // target as it was.
    EXPECT_TRUE(fs::is_symlink(hive_));
    EXPECT_EQ(fs::read_symlink(hive_), "../../dotfiles/registry.reg");
    const auto parsed = orva::reg::parse_hive(read_file(target), u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_NE(parsed.hive.find_key(kKey)->find_value(u"Kept"), nullptr);
    EXPECT_NE(parsed.hive.find_key(kKey)->find_value(u"New"), nullptr);
    // With the lock beside the target, programs that reach the file through different links wait
    // for the same lock.
    EXPECT_TRUE(fs::exists(root_ / "dotfiles" / "registry.reg.lock"));
    EXPECT_FALSE(fs::exists(hive_.parent_path() / "HKEY_CURRENT_USER.reg.lock"));
}

// A store that cannot be written: a managed profile (the folder and the
// file read-only), a read-only file in a folder the user may write, and a
// read-only mount. Reading, even through a key opened with every right,
// works and waits for no lock; the first change fails at once with
// ERROR_ACCESS_DENIED, since most programs check the set and not the close,
// and nothing is written, not even a lock file.
TEST_F(RegistryStore, StoreThatCannotBeWrittenRefusesTheFirstChange)
{
    struct Case {
        const char* what;
        mode_t folder_mode, file_mode;
        bool read_only_mount;
    };
    const Case cases[] = {
        {"a read-only folder and file", 0500, 0400, false},
        {"a read-only file", 0700, 0400, false},
        {"a read-only bind mount", 0700, 0600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(hive_.parent_path());
        HKEY key = open(kKey);
        ASSERT_EQ(set(key, u"V", REG_DWORD, {7, 0, 0, 0}), ERROR_SUCCESS);
        // Everything is written and closed while the store is still writable; the list is emptied
        // so TearDown does not close the handle again.
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        open_.clear();
        // Removed so that the count of one entry at the end can prove that no lock file was made
        // again.
        fs::remove(hive_.parent_path() / "HKEY_CURRENT_USER.reg.lock");
        const Bytes before = read_file(hive_);
        // Root ignores file modes: the modes are tried as an ordinary user.
        constexpr uid_t kNobody = 65534;
        // The mount case keeps its user, as it needs the right to mount, and a read-only mount
        // refuses root too.
        const bool as_nobody = geteuid() == 0 && !c.read_only_mount;
        if (as_nobody) {
            // Hands the whole tree to the ordinary user, so the modes set below are what stops the
            // write, not a foreign owner. lchown changes a link itself instead of what it points
            // to.
            for (const auto& entry : fs::recursive_directory_iterator(root_))
                ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(chown(root_.c_str(), kNobody, kNobody), 0);
        }
        chmod(hive_.c_str(), c.file_mode);
        chmod(hive_.parent_path().c_str(), c.folder_mode);

        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string folder_name = hive_.parent_path().string();
            const char* folder = folder_name.c_str();
            // The folder is bound onto itself first and made read-only in a second call, because
            // Linux ignores the read-only flag on the call that makes the bind.
            if (c.read_only_mount &&
                (unshare(CLONE_NEWNS) != 0 ||
                 mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
                 mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0))
                _exit(77);
            // The group goes first: once the user is changed, the process no longer has the right
            // to change its group. Both come after the mounts, which need that right too.
            if (as_nobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
            HKEY k = nullptr;
            // Asking for every right on a key that exists must succeed, since many programs do so
            // only to read. Each check has its own exit code, which names the one that failed.
            if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k,
                                nullptr) != ERROR_SUCCESS)
                _exit(11);
            BYTE data[4];
            DWORD size = sizeof data;
            if (RegQueryValueExW(k, u"V", nullptr, nullptr, data, &size) != ERROR_SUCCESS ||
                data[0] != 7)
                _exit(12);
            const BYTE eight[4] = {8, 0, 0, 0};
            // The set itself must fail here, unlike in a writable store, where a problem with the
            // file comes out at the flush.
            if (RegSetValueExW(k, u"V", 0, REG_DWORD, eight, 4) != ERROR_ACCESS_DENIED) _exit(13);
            if (told(ERROR_ACCESS_DENIED).find(u"cannot be written") == std::u16string::npos)
                _exit(14);
            if (RegDeleteValueW(k, u"V") != ERROR_ACCESS_DENIED) _exit(15);
            // What could not be written is not shown as stored either.
            size = sizeof data;
            if (RegQueryValueExW(k, u"V", nullptr, nullptr, data, &size) != ERROR_SUCCESS ||
                data[0] != 7)
                _exit(16);
            // The refused changes must not be pending, or this flush and the close at the end
            // would fail.
            if (RegFlushKey(k) != ERROR_SUCCESS) _exit(17);  // nothing to write
            HKEY missing = nullptr;
            // Creating a key that is missing is a change to the file, so it is refused even though
            // opening an existing one is not.
            if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\New", 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &missing,
                                nullptr) != ERROR_ACCESS_DENIED)
                _exit(18);
            _exit(RegCloseKey(k) == ERROR_SUCCESS ? 0 : 19);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The modes are given back before any check can leave the test, because an ordinary user
        // could not empty a read-only folder.
        chmod(hive_.parent_path().c_str(), 0700);
        chmod(hive_.c_str(), 0600);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) {
            std::printf("skipped %s: no private mount namespace here\n", c.what);
            // Passes over this case alone; GTEST_SKIP would end the test.
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(read_file(hive_), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(hive_.parent_path()), {}), 1);
    }
}

// Whatever stands in the hive's place, every call fails at once with a
// clear reason: no hang on a FIFO, no endless read of a device, no huge
// allocation; and the thing is left as it was.
TEST_F(RegistryStore, OddFilesFailAtOnceAndAreLeftAlone)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(hive_.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directories(hive_); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", hive_); }},
        {"a file over 64 MB",
         [&] {
             // Written with :: because plain open would name the fixture's own method.
             const int fd = ::open(hive_.c_str(), O_WRONLY | O_CREAT, 0600);
             ASSERT_GE(fd, 0);
             // One byte over the limit, so the size alone has to be the reason for the refusal.
             ASSERT_EQ(ftruncate(fd, (64 << 20) + 1), 0);  // sparse: costs no disk
             close(fd);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(hive_.parent_path());
        fs::create_directories(hive_.parent_path());
        c.make();
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_BADDB);
        const std::u16string why = told(ERROR_BADDB);
        // The reason must name the file, as the code's own text does not say which one is at
        // fault.
        EXPECT_NE(why.find(u"HKEY_CURRENT_USER.reg"), std::u16string::npos);
        const BYTE data[4] = {};
        EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, u"V", 0, REG_DWORD, data, 4), ERROR_BADDB);
        EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // nothing to write
        struct stat st;
        // lstat looks at the link itself, so the link to a device is not followed. The check
        // passes for anything that is not a regular file and, for the large file, only at its
        // original size.
        ASSERT_EQ(lstat(hive_.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode) && st.st_size != (64 << 20) + 1);
    }
    fs::remove_all(hive_.parent_path());
}

// The home platform's published limits: beyond them the call fails with
// ERROR_INVALID_PARAMETER at once and nothing is written.
TEST_F(RegistryStore, NamesAndPathsBeyondTheLimitsAreRefused)
{
    // A path of n levels takes 2n - 1 characters. The cut below relies on this: 511 levels are
    // 1021 characters.
    std::u16string deep = u"k";
    for (int i = 1; i < 512; ++i) deep += u"\\k";
    std::u16string huge = u"k";  // 30,000 levels, 60 KB
    for (int i = 1; i < 30000; ++i) huge += u"\\k";
    // One level too many, far too many levels, and a name of 256 characters both alone and between
    // two good ones.
    const std::u16string cases[] = {deep + u"\\k", huge, std::u16string(256, u'n'),
                                    u"a\\" + std::u16string(256, u'n') + u"\\b"};
    for (const std::u16string& path : cases) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER);
    }
    // SetUp makes no hive, so its absence shows that the refused calls wrote nothing.
    EXPECT_FALSE(fs::exists(hive_));
    // Just within them: 512 levels from an open key's path, names of 255.
    HKEY half = open(deep.substr(0, 2 * 511 - 1));  // 511 levels
    HKEY key = nullptr;
    // The limit counts from the root: one level below a key of 511 is the last one allowed, and
    // the next call must fail although its own path is a single letter.
    EXPECT_EQ(RegCreateKeyExW(half, u"k", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Put in the list before the next call, which uses the same variable for its result.
    open_.push_back(key);
    EXPECT_EQ(RegCreateKeyExW(key, u"k", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    HKEY wide = open(std::u16string(255, u'n'));
    // A value name may have 16,383 characters; with one more it is refused.
    EXPECT_EQ(set(wide, std::u16string(16383, u'v'), REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    EXPECT_EQ(set(wide, std::u16string(16384, u'v'), REG_DWORD, {1, 0, 0, 0}),
              ERROR_INVALID_PARAMETER);
    ASSERT_EQ(RegFlushKey(wide), ERROR_SUCCESS);
    // The 512 key lines take about 549,000 bytes and the long value name adds some 33,000, well
    // below the bound.
    EXPECT_LT(fs::file_size(hive_), 1'000'000u);  // 512 key lines, each with its whole path
}

// Changes through an open key are seen at once and written on the flush or
// the close, as one rewrite.
TEST_F(RegistryStore, ChangesAreWrittenWhenTheKeyIsFlushedOrClosed)
{
    HKEY key = open(kKey);
    // Creating the key has already written the file, unlike the changes to values that follow.
    const Bytes created = read_file(hive_);
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(
            set(key, u"V" + std::u16string(1, char16_t(u'0' + i)), REG_DWORD, {BYTE(i), 0, 0, 0}),
            ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"V0"), ERROR_SUCCESS);
    DWORD type;
    Bytes data;
    // A second handle sees V8 while it is only pending, so changes belong to the process's view
    // and not to one handle.
    EXPECT_TRUE(query(open(kKey), u"V8", type, data));
    EXPECT_FALSE(query(key, u"V0", type, data));
    EXPECT_EQ(read_file(hive_), created);  // nothing written yet
    // The close writes although the second handle to the same key is still open.
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    std::erase(open_, key);
    const auto parsed = orva::reg::parse_hive(read_file(hive_), u"HKEY_CURRENT_USER");
    ASSERT_TRUE(parsed.ok);
    // Nine values set and V0 deleted leave V1 to V8.
    EXPECT_EQ(parsed.hive.find_key(kKey)->value_count(), 8u);
}

// A full disk is told as ERROR_DISK_FULL; the old file stays whole and the
// temporary goes. The disk is a 64 KB tmpfs in a mount namespace of the
// child's own, so nothing outlives it.
TEST_F(RegistryStore, FullDiskIsErrorDiskFullAndLosesNothing)
{
    // The folder must exist to be mounted on.
    fs::create_directories(hive_.parent_path());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", hive_.parent_path().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            _exit(77);  // no right to mount here
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            _exit(10);
        const Bytes before = read_file(hive_);
        // Setting succeeds because the value is only held in memory. As hex in UTF-16 its 100,000
        // bytes need about 600 KB, far more than the 64 KB disk.
        if (set(key, u"Big", REG_BINARY, Bytes(100000, 1)) != ERROR_SUCCESS) _exit(11);
        if (RegFlushKey(key) != ERROR_DISK_FULL) _exit(12);
        if (read_file(hive_) != before) _exit(13);
        // The hive and its lock file; a third entry would be a temporary left behind, which would
        // also keep the disk full.
        if (std::distance(fs::directory_iterator(hive_.parent_path()), {}) != 2) _exit(14);
        // The registry's reason must carry the system's own words for a full disk after the code's
        // text.
        if (told(ERROR_DISK_FULL).find(u"No space") == std::u16string::npos) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace for a small disk";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
