#pragma once

// What the runs of both tabs use.

#include <string>

#include "wizard/class_list.h"

namespace tav {

// True for the customers of an account set that has the table of contacts. A failure throws: taken
// for "no", it would drop every contact and picture without a word.
bool ExistContactTable(const ClassRow& row);

// Makes what the run has committed survive a power cut, so that its end line may report it done.
// Throws Error when the account set cannot.
void MakeWorkDurable();

// The present moment, as the logs write it.
std::string NowText();

// Shows the progress panel for as long as it lives.
class ProgressScope {
 public:
  ProgressScope();
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
};

}  // namespace tav
