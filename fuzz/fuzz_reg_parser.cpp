// The .reg parser on arbitrary bytes. What it accepts must write back to
// text that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "reg_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::u16string_view root = u"HKEY_CURRENT_USER";
    const orva::reg::ParseResult first = orva::reg::parse_hive({data, size}, root);
    if (!first.ok) return 0;
    const std::string text = orva::reg::serialise_hive(first.hive, root);
    const orva::reg::ParseResult second = orva::reg::parse_hive(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, root);
    if (!second.ok || orva::reg::serialise_hive(second.hive, root) != text) std::abort();
    return 0;
}
