#pragma once

#include "common/schema.h"
#include "wizard/file_dialogs.h"

namespace tav {

// Asks for a file and saves the messages in it, one to a row. A failure is shown, not thrown.
void ExpErrorInfo(const ErrorList& messages, FileDialogs& dialogs);

}  // namespace tav
