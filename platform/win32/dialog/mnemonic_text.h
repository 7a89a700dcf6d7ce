// Control texts: '&' marks the mnemonic letter and "&&" is a literal '&'.
#pragma once

#include <string>
#include <string_view>

namespace orva::dialog {

// The text in GTK's mnemonic notation ('_' marks, "__" is a literal '_').
std::string to_gtk_mnemonic(std::string_view text);

// The text as shown, without mnemonic marks: what a screen reader says.
std::string strip_mnemonic(std::string_view text);

}  // namespace orva::dialog
