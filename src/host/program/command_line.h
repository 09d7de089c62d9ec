#pragma once

#include <variant>

#include "host/program/invocation.h"

namespace tav::host {

// Gives a status when nothing is to be run: the help, or what is wrong with the arguments, has then
// been printed.
std::variant<Invocation, ExitStatus> ParseCommandLine(int argc, const char* const* argv);

}  // namespace tav::host
