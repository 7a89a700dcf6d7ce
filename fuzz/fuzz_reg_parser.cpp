// The .reg reader on arbitrary bytes, in each form the editor writes: the
// input's first byte chooses raw bytes, UTF-16LE after its byte-order mark
// (with or without the header), or narrow text after a REGEDIT4 header.
// What it accepts must write back to text that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "reg_reader.h"
#include "reg_writer.h"

namespace {

std::vector<std::uint8_t> framed(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    if (size == 0) return bytes;
    const std::uint8_t form = data[0] % 4;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (form == 1 || form == 2) {
        bytes = {0xFF, 0xFE};
        if (form == 2)
            for (char c : std::string("Windows Registry Editor Version 5.00\r\n")) {
                bytes.push_back(std::uint8_t(c));
                bytes.push_back(0);
            }
    } else if (form == 3) {
        for (char c : std::string("REGEDIT4\r\n")) bytes.push_back(std::uint8_t(c));
    }
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::u16string_view root = u"HKEY_CURRENT_USER";
    const std::vector<std::uint8_t> bytes = framed(data, size);
    const orva::reg::ParseResult first = orva::reg::parse_hive(bytes, root);
    if (!first.ok) {
        if (first.error.empty()) std::abort();  // every refusal says why
        return 0;
    }
    const std::string text = orva::reg::serialise_hive(first.hive, root);
    const orva::reg::ParseResult second = orva::reg::parse_hive(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, root);
    if (!second.ok || orva::reg::serialise_hive(second.hive, root) != text) std::abort();
    return 0;
}
