#include "registry_error.h"

#include <string>

#include "reg_encoding.h"
#include "win32/registry.h"

namespace orva::reg {

namespace {

thread_local std::u16string last_error;

}  // namespace

LONG fail(LONG code, std::string_view reason)
{
    last_error =
        decode_narrow({reinterpret_cast<const std::uint8_t*>(reason.data()), reason.size()});
    return code;
}

}  // namespace orva::reg

extern "C" const WCHAR* orva_registry_last_error(void) { return orva::reg::last_error.c_str(); }
