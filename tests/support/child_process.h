#pragma once

#include <functional>
#include <string>

namespace kelvarin::testsupport {

// Runs `body` in a forked child and returns the text it returned; a child
// that dies or cannot be started gives text that says so. For limits
// (setrlimit) that must not touch the test process itself.
std::string RunInChild(const std::function<std::string()>& body);

}  // namespace kelvarin::testsupport
