#pragma once

#include <iosfwd>

#include "host/program/invocation.h"

namespace tav::host {

// Carries the command out on the standard streams. Throws Error when it cannot be started.
ExitStatus RunCommand(const Invocation& call, std::ostream* sql_trace);

}  // namespace tav::host
