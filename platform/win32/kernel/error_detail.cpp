/*
 * Holds one code and its words per thread, so a lookup answers only for the code noted last on
 * that thread.
 */
#include "error_detail.h"

namespace orva::win32 {

namespace {

struct ErrorDetail {
    DWORD code = ERROR_SUCCESS;
    std::u16string words;
};

thread_local ErrorDetail latest;

}  // namespace

void note_error_detail(DWORD code, std::u16string_view detail)
{
    latest.code = code;
    latest.words.assign(detail);
}

std::u16string_view error_detail_for(DWORD code)
{
    if (latest.code != code) return {};
    return latest.words;
}

}  // namespace orva::win32
