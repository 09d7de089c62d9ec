#pragma once

// The runs of the export tab. Each writes its classes into the workbook that the tab's file box
// names, reports in the tab's log box, and gives true when every class is in that file. A class
// that the user may not export, or whose export cannot be written whole, is logged as failed, and
// the others are saved all the same; a template that cannot be written ends its run. An old file
// stays as it was until the new one has been saved in full, and also when a run stops before that.

#include "wizard/class_list.h"
#include "wizard/views.h"

namespace tav {

// The ticked classes with their records.
bool BeginExport(WizardView& view, const ClassList& classes);

// Ticks every class, and writes their headers alone.
bool BeginExpTemplate(WizardView& view, ClassList& classes);

}  // namespace tav
