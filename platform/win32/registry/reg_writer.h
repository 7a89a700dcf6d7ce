// Writes a hive in the registry editor's own export form: "Windows Registry
// Editor Version 5.00", UTF-16LE with a byte-order mark, CRLF line ends,
// each key after its parent and subkeys in a stable order.
#pragma once

#include <string>
#include <string_view>

#include "reg_hive.h"

namespace orva::reg {

std::string serialise_hive(const Hive& hive, std::u16string_view root);

}  // namespace orva::reg
