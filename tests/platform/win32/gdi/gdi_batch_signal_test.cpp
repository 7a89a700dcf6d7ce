// A program with a SIGSEGV handler of its own, installed before the layer's
// or while a batch is pending, reads whole bits and gets its own faults.
// Each case runs in a child process: the parent never draws, so every child
// starts with no handler of the layer's, and what a case stops stays in it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gdi_test_support.h"
#include "win32/gdi.h"

namespace {

// The program's own protected page and what its handler saw.
void* ownPage = nullptr;
volatile sig_atomic_t ownFaults = 0;

void OpenOwnPage()
{
    if (mprotect(ownPage, 4096, PROT_READ | PROT_WRITE) != 0) _exit(90);
    ownFaults = ownFaults + 1;
}

void OwnInfoHandler(int, siginfo_t* info, void*)
{
    if (info->si_addr != ownPage) _exit(91);  // a fault the program did not cause
    OpenOwnPage();
}

void OwnPlainHandler(int) { OpenOwnPage(); }

void InstallOwnInfoHandler()
{
    struct sigaction action {};
    action.sa_sigaction = OwnInfoHandler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSEGV, &action, nullptr) != 0) _exit(92);
}

struct Drawing {
    Drawing()
    {
        DibInfo info(256, -256, 32);
        dib = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        kept = SelectObject(dc, dib);
        HBRUSH brush = CreateSolidBrush(RGB(0x40, 0x50, 0x60));
        const RECT part{0, 0, 100, 256};
        FillRect(dc, &part, brush);
        DeleteObject(brush);
    }
    ~Drawing()
    {
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    bool Pending() const
    {
        int ends[2];
        if (pipe(ends) != 0) _exit(93);
        const bool refused = write(ends[1], bits, 4) < 0 && errno == EFAULT;
        close(ends[0]);
        close(ends[1]);
        return refused;
    }
    // Read by a plain loop, as a program that skips GdiFlush does.
    bool Whole() const
    {
        const auto* words = static_cast<const volatile std::uint32_t*>(bits);
        for (int i = 0; i < 256 * 256; ++i)
            if (words[i] != (i % 256 < 100 ? 0x405060u : 0u)) return false;
        return true;
    }
    void* bits = nullptr;
    HBITMAP dib = nullptr;
    HDC dc = nullptr;
    HGDIOBJ kept = nullptr;
};

void TouchOwnPage()
{
    static_cast<volatile char*>(ownPage)[0] = 1;
    if (mprotect(ownPage, 4096, PROT_NONE) != 0) _exit(94);
}

// Exit codes: 0 all held, 1.. the step that did not.
int OwnHandlerFirst()
{
    InstallOwnInfoHandler();
    {
        Drawing drawing;
        if (!drawing.Pending()) return 1;  // the program's handler does not stop batching
        if (!drawing.Whole()) return 2;
    }
    TouchOwnPage();
    if (ownFaults != 1) return 3;  // passed on by the layer's handler
    Drawing again;
    if (!again.Pending() || !again.Whole()) return 4;
    return 0;
}

int OwnHandlerWhilePending(bool plainSignal)
{
    Drawing drawing;
    if (!drawing.Pending()) return 1;
    if (plainSignal) {
        if (signal(SIGSEGV, OwnPlainHandler) == SIG_ERR) return 2;
    } else {
        InstallOwnInfoHandler();
    }
    if (drawing.Pending()) return 3;  // resolved before the handler went in
    if (!drawing.Whole()) return 4;
    TouchOwnPage();
    if (ownFaults != 1) return 5;
    Drawing later;
    if (later.Pending()) return 6;  // no more batching
    if (!later.Whole()) return 7;
    TouchOwnPage();
    return ownFaults == 2 ? 0 : 8;
}

int RunInChild(int (*scenario)())
{
    const pid_t child = fork();
    if (child == 0) {
        ownPage = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        _exit(ownPage == MAP_FAILED ? 95 : scenario());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool BatchingOn()
{
    const char* setting = std::getenv("ORVA_GDI_BATCH");
    return setting == nullptr || std::strcmp(setting, "0") != 0;
}

TEST(OwnSegvHandler, InstalledBeforeTheLayersGetsItsFaultsPassedOn)
{
    if (!BatchingOn()) GTEST_SKIP() << "batching is off";
    EXPECT_EQ(RunInChild(OwnHandlerFirst), 0);
}

TEST(OwnSegvHandler, InstalledWhileABatchIsPendingStopsBatching)
{
    if (!BatchingOn()) GTEST_SKIP() << "batching is off";
    EXPECT_EQ(RunInChild([] { return OwnHandlerWhilePending(false); }), 0);
    EXPECT_EQ(RunInChild([] { return OwnHandlerWhilePending(true); }), 0);
}

}  // namespace
