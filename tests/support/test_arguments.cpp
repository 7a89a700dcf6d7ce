/*
 * Keeps the arguments after the program name in one shared list; a lookup returns the text behind
 * the first matching prefix, so "--type=ORVA" gives "ORVA".
 */
#include "test_arguments.h"

namespace {
std::vector<std::string> arguments;
}

void SetTestArguments(int argc, char** argv) { arguments.assign(argv + 1, argv + argc); }

const std::vector<std::string>& TestArguments() { return arguments; }

std::string TestArgument(const std::string& name, const std::string& fallback)
{
    const std::string prefix = "--" + name + "=";
    for (const std::string& argument : arguments)
        if (argument.rfind(prefix, 0) == 0) return argument.substr(prefix.size());
    return fallback;
}
