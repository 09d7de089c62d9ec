#pragma once

// Calling the members of _clsForm by name and by dispatch id.

#include <cstdint>
#include <span>

#include "wizard/com/entry.h"

namespace tav::com {

// `ids` has room for an id per name.
HRESULT FindDispIDs(std::span<const char16_t* const> names, DISPID* ids) noexcept;

// Converts the argument to the type that the member takes, and calls it. Gives kException when the
// member itself failed.
HRESULT InvokeMember(_clsForm& form, DISPID id, const DISPPARAMS& arguments,
                     VARIANT& result) noexcept;

}  // namespace tav::com
