#include "registry_error.h"

#include "error_detail.h"
#include "reg_encoding.h"

namespace orva::reg {

LONG fail(LONG code, std::string_view reason)
{
    orva::win32::note_error_detail(
        static_cast<DWORD>(code),
        decode_narrow({reinterpret_cast<const std::uint8_t*>(reason.data()), reason.size()}));
    return code;
}

}  // namespace orva::reg
