// The registry store against hives of 10,000 and 100,000 values in a
// temporary XDG_CONFIG_HOME: a fresh open and one query (the file changed
// since the last read, so it is parsed again), and one set written out.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

const WCHAR kKey[] = u"Software\\ORVA\\Bench";

struct TemporaryHive {
    fs::path root;
    fs::path file;

    explicit TemporaryHive(int values)
    {
        char pattern[] = "/tmp/orva-bench-registry-XXXXXX";
        root = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        file = root / "winreg" / "HKEY_CURRENT_USER.reg";
        fs::create_directories(file.parent_path());
        // The store's older UTF-8 form, which every version reads.
        std::ofstream out(file, std::ios::binary);
        out << "Windows Registry Editor Version "
               "5.00\n\n[HKEY_CURRENT_USER\\Software\\ORVA\\Bench]\n";
        for (int i = 0; i < values; ++i)
            out << "\"Value" << i << "\"=dword:" << std::hex << i << std::dec << "\n";
        out << "\n";
    }
    ~TemporaryHive() { fs::remove_all(root); }

    // A new modification time, so that a cached parse is no longer current.
    void touch()
    {
        static long tick = 0;
        const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000 + ++tick, 0}};
        utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
};

HKEY OpenBenchKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

void BM_OpenAndQuery(benchmark::State& state)
{
    TemporaryHive hive(int(state.range(0)));
    const std::u16string name = u"Value" + std::u16string(u"7");
    for (auto _ : state) {
        hive.touch();
        HKEY key = OpenBenchKey();
        BYTE data[4];
        DWORD size = sizeof data;
        if (!key ||
            RegQueryValueExW(key, name.c_str(), nullptr, nullptr, data, &size) != ERROR_SUCCESS) {
            state.SkipWithError("query failed");
            break;
        }
        RegCloseKey(key);
    }
}

void BM_SetValue(benchmark::State& state)
{
    TemporaryHive hive(int(state.range(0)));
    DWORD number = 0;
    for (auto _ : state) {
        HKEY key = OpenBenchKey();
        ++number;
        if (!key ||
            RegSetValueExW(key, u"Value7", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number),
                           sizeof number) != ERROR_SUCCESS ||
            RegCloseKey(key) != ERROR_SUCCESS) {
            state.SkipWithError("set failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_OpenAndQuery)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetValue)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
