/*
 * Rewrites control texts in one pass from left to right, as GTK mnemonics or as plain text; both
 * forms drop a lone '&' at the end.
 */
#include "mnemonic_text.h"

namespace orva::dialog {

// "&Save_as && quit" becomes "_Save__as & quit".
std::string to_gtk_mnemonic(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                // Skips the second '&' of the pair, which would otherwise count as a mark: "&&&X"
                // gives "&_X".
                ++i;
            } else if (i + 1 < text.size()) {
                out += '_';
            }
        } else if (c == '_') {
            out += "__";
        } else {
            out += c;
        }
    }
    return out;
}

std::string strip_mnemonic(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace orva::dialog
