/*
 * Finds the fixed English text of an error code by a linear search through a constant table. The
 * strings are literals that live as long as the program, so a caller must not free them.
 */
#include "system_messages.h"

namespace orva::win32 {

namespace {

struct SystemMessage {
    DWORD code;
    // Must carry its own line end, since FormatMessageW copies it as it stands. It may hold
    // inserts such as %1, and FormatMessageW then refuses it unless the caller passes the flag
    // that ignores them.
    const WCHAR* text;
};

// As the home platform's documentation of its system error codes gives them.
constexpr SystemMessage kSystemMessages[] = {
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
     u"The system cannot find message text for message number 0x%1 in "
     u"the message file for %2.\r\n"},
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

}  // namespace

const WCHAR* system_message_text(DWORD code)
{
    // The first match wins, so a second row for the same code would never be found; apart from
    // that, the order of rows does not matter.
    for (const SystemMessage& message : kSystemMessages)
        if (message.code == code) return message.text;
    // Null, not an empty string, is what lets FormatMessageW tell an unknown code and fail with
    // ERROR_MR_MID_NOT_FOUND.
    return nullptr;
}

}  // namespace orva::win32
