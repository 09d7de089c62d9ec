#pragma once

#include "wizard/class_list.h"
#include "wizard/file_dialogs.h"
#include "wizard/views.h"
#include "wizard/wizard.h"

namespace tav {

// Checks or imports the ticked classes from the workbook that the import tab's file box names, and
// reports in that tab's log box. An import then offers to save the faults of the rejected sheets,
// and to upload the pictures that wait. True when every class, and the upload, succeeded.
bool BeginImport(ImportType mode, WizardView& view, const ClassList& classes, FileDialogs& dialogs);

}  // namespace tav
