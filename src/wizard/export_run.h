#pragma once

// The runs of the export tab. Each writes its classes into the workbook that the tab's file box
// names, reports in the tab's log box, and gives true when every class is in that file. An old file
// stays as it was until the new one is complete, and is never replaced by one in which the writing
// of a class failed.

#include "wizard/class_list.h"
#include "wizard/views.h"

namespace tav {

// The ticked classes with their records.
bool BeginExport(WizardView& view, const ClassList& classes);

// Ticks every class, and writes their headers alone.
bool BeginExpTemplate(WizardView& view, ClassList& classes);

}  // namespace tav
