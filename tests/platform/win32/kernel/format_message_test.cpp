// FormatMessageW against the home platform's documented texts and buffer
// rules, and the layer's words after the text of a failed call's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>

#include "error_detail.h"
#include "win32/error.h"

namespace {

// Drives FormatMessageW with a null source and null arguments in every call and judges it by the
// returned length, the buffer and the last error. These flags take the text from the system and
// leave marks such as %1 as written, so no arguments are needed; tests add or drop flags to reach
// the other paths. The last test sets the calling thread's failure words through note_error_detail
// before it formats, so the order of those calls decides the expected text.
constexpr DWORD kFromSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

// Copies exactly the returned number of characters and looks for no null, so a failed call, which
// returns 0, gives an empty string instead of reading an unset buffer.
std::u16string Text(const WCHAR* buffer, DWORD length) { return std::u16string(buffer, length); }

// Every code the registry, the loader and the version calls return.
TEST(FormatMessage, GivesTheSystemTextOfEachCode)
{
    // The line end is part of each text and counts in the length. The text of
    // ERROR_MR_MID_NOT_FOUND keeps %1 and %2 because kFromSystem ignores inserts.
    const struct {
        LONG code;
        const char16_t* text;
    } cases[] = {
        {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
        {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\r\n"},
        {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
        {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
        {ERROR_NOT_ENOUGH_MEMORY,
         u"Not enough memory resources are available to process this command.\r\n"},
        {ERROR_BAD_FORMAT, u"An attempt was made to load a program with an incorrect format.\r\n"},
        {ERROR_OUTOFMEMORY,
         u"Not enough memory resources are available to complete this operation.\r\n"},
        {ERROR_SHARING_VIOLATION,
         u"The process cannot access the file because it is being used by another process.\r\n"},
        {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
        {ERROR_DISK_FULL, u"There is not enough space on the disk.\r\n"},
        {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
        {ERROR_MORE_DATA, u"More data is available.\r\n"},
        {ERROR_MR_MID_NOT_FOUND,
         u"The system cannot find message text for message number 0x%1 "
         u"in the message file for %2.\r\n"},
        {ERROR_BADDB, u"The configuration registry database is corrupt.\r\n"},
        {ERROR_BADKEY, u"The configuration registry key is invalid.\r\n"},
        {ERROR_CANTOPEN, u"The configuration registry key could not be opened.\r\n"},
        {ERROR_CANTREAD, u"The configuration registry key could not be read.\r\n"},
        {ERROR_CANTWRITE, u"The configuration registry key could not be written.\r\n"},
        {ERROR_RESOURCE_DATA_NOT_FOUND,
         u"The specified image file did not contain a resource section.\r\n"},
        {ERROR_RESOURCE_TYPE_NOT_FOUND,
         u"The specified resource type cannot be found in the image file.\r\n"},
        {ERROR_RESOURCE_LANG_NOT_FOUND,
         u"The specified resource language ID cannot be found in the image file.\r\n"},
        {ERROR_NOT_ENOUGH_QUOTA, u"Not enough quota is available to process this command.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        WCHAR buffer[256];
        // The size argument counts characters, not bytes: the division gives 256, where sizeof
        // alone would claim room for 512.
        const DWORD length = FormatMessageW(kFromSystem, nullptr, DWORD(c.code), 0, buffer,
                                            sizeof buffer / sizeof buffer[0], nullptr);
        EXPECT_EQ(Text(buffer, length), c.text);
        // The length leaves out the null: "Access is denied.\r\n" returns 19, and the null sits at
        // index 19.
        EXPECT_EQ(buffer[length], 0);
        // The same text in every language a program may name for English.
        for (DWORD language : {MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                               MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}) {
            WCHAR again[256];
            EXPECT_EQ(Text(again, FormatMessageW(kFromSystem, nullptr, DWORD(c.code), language,
                                                 again, 256, nullptr)),
                      c.text)
                << language;
        }
    }
}

// The buffer must hold the text and its null; one character less writes
// nothing.
TEST(FormatMessage, BufferTooSmallFailsAndWritesNothing)
{
    const std::u16string text = u"Access is denied.\r\n";
    // 17 characters, CR, LF and the null make 20, so the loop tries 19, 1 and 0.
    const DWORD fits = DWORD(text.size()) + 1;
    for (DWORD size : {fits - 1, DWORD(1), DWORD(0)}) {
        SCOPED_TRACE(size);
        WCHAR buffer[32];
        // Fills the buffer with a mark, so that a character written at its start by a failed call
        // shows.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(
            FormatMessageW(kFromSystem, nullptr, ERROR_ACCESS_DENIED, 0, buffer, size, nullptr),
            0u);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(buffer[0], u'#');
    }
    WCHAR exact[32];
    EXPECT_EQ(FormatMessageW(kFromSystem, nullptr, ERROR_ACCESS_DENIED, 0, exact, fits, nullptr),
              text.size());
    // Reads up to the null instead of using the length, so this also checks that the null was
    // written in the last place allowed.
    EXPECT_EQ(std::u16string(exact), text);
}

// The block is allocated for the caller, at least `size` characters, and
// freed with LocalFree.
TEST(FormatMessage, AllocatesTheBufferWhenAsked)
{
    // The text is 81 characters long: 0 and 4 ask for less than it needs and must still give all
    // of it, 200 asks for more.
    for (DWORD minimum : {DWORD(0), DWORD(4), DWORD(200)}) {
        SCOPED_TRACE(minimum);
        WCHAR* text = nullptr;
        // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer that
        // receives the block, hence the cast of &text; the size argument becomes a minimum.
        const DWORD length = FormatMessageW(kFromSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                            ERROR_SHARING_VIOLATION, 0,
                                            reinterpret_cast<LPWSTR>(&text), minimum, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text),
                  u"The process cannot access the file because it is being used by another "
                  u"process.\r\n");
        EXPECT_EQ(length, std::u16string(text).size());
        // Only 200 exceeds the length, so this writes index 199, the last character of the minimum
        // block. For 0 the condition also keeps minimum - 1 from wrapping around.
        if (minimum > length) text[minimum - 1] = u'x';  // the block is that large
        EXPECT_EQ(LocalFree(text), nullptr);
    }
    EXPECT_EQ(LocalFree(nullptr), nullptr);

    // Starts from a value that is not null, so the null seen afterwards must have been stored by
    // the call.
    WCHAR* none = reinterpret_cast<WCHAR*>(1);
    EXPECT_EQ(FormatMessageW(kFromSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, 4242, 0,
                             reinterpret_cast<LPWSTR>(&none), 0, nullptr),
              0u);
    EXPECT_EQ(none, nullptr) << "a failed call leaves no block to free";
}

TEST(FormatMessage, RefusesWhatItCannotGive)
{
    WCHAR buffer[256];
    // The low byte of the flags is the maximum line width, so or-ing in 80 asks for lines of 80
    // characters. The last row drops FORMAT_MESSAGE_IGNORE_INSERTS for a text that holds %1 and %2
    // while the argument list is null.
    const struct {
        const char* name;
        DWORD flags;
        DWORD code;
        DWORD language;
        LPWSTR buffer;
        DWORD error;
    } cases[] = {
        {"a code without text", kFromSystem, 4242, 0, buffer, ERROR_MR_MID_NOT_FOUND},
        {"German", kFromSystem, ERROR_ACCESS_DENIED, MAKELANGID(0x07, SUBLANG_DEFAULT), buffer,
         ERROR_RESOURCE_LANG_NOT_FOUND},
        {"no source", FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_ACCESS_DENIED, 0, buffer,
         ERROR_INVALID_PARAMETER},
        {"from a string", kFromSystem | FORMAT_MESSAGE_FROM_STRING, ERROR_ACCESS_DENIED, 0, buffer,
         ERROR_INVALID_PARAMETER},
        {"a line width", kFromSystem | 80, ERROR_ACCESS_DENIED, 0, buffer, ERROR_INVALID_PARAMETER},
        {"no buffer", kFromSystem, ERROR_ACCESS_DENIED, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"inserts without arguments", FORMAT_MESSAGE_FROM_SYSTEM, ERROR_MR_MID_NOT_FOUND, 0, buffer,
         ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a row could pass on the same code left by the row before it.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(FormatMessageW(c.flags, nullptr, c.code, c.language, c.buffer, 256, nullptr), 0u);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// The layer's words for its latest failure follow the text of that code,
// and of no other code, and only on the thread that failed.
TEST(FormatMessage, AddsTheLayersWordsForTheLatestFailure)
{
    // The buffer lives on the stack of the calling thread and the text is copied out, so the same
    // lambda can run on a second thread below.
    const auto format = [](DWORD code) {
        WCHAR buffer[512];
        return Text(buffer, FormatMessageW(kFromSystem, nullptr, code, 0, buffer, 512, nullptr));
    };
    // The words are passed without a line end; the formatted text gains a CR LF after them.
    orva::win32::note_error_detail(ERROR_BADDB, u"cannot read /h/winreg/x.reg, line 3");
    EXPECT_EQ(format(ERROR_BADDB),
              u"The configuration registry database is corrupt.\r\n"
              u"cannot read /h/winreg/x.reg, line 3\r\n");
    EXPECT_EQ(format(ERROR_ACCESS_DENIED), u"Access is denied.\r\n");
    std::u16string elsewhere;
    std::thread([&] { elsewhere = format(ERROR_BADDB); }).join();
    EXPECT_EQ(elsewhere, u"The configuration registry database is corrupt.\r\n");

    orva::win32::note_error_detail(ERROR_ACCESS_DENIED, u"/h/winreg cannot be written");
    EXPECT_EQ(format(ERROR_BADDB), u"The configuration registry database is corrupt.\r\n")
        << "a later failure replaces the words";
    EXPECT_EQ(format(ERROR_ACCESS_DENIED), u"Access is denied.\r\n/h/winreg cannot be written\r\n");
}

}  // namespace
