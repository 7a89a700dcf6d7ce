// Arguments of a test binary after the test framework took its own, e.g.
// "--type=ORVA" from the ctest registration.
#pragma once

#include <string>
#include <vector>

void SetTestArguments(int argc, char** argv);
const std::vector<std::string>& TestArguments();
// The value of "--name=value" among them, or fallback.
std::string TestArgument(const std::string& name, const std::string& fallback = "");
