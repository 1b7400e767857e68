#pragma once
// The field check and the write list of a save, apart from the controls and the registry.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "oeminfo/oem_record.h"

namespace tessivar {

// Gives a fresh copy of an edit box's text; an empty box gives "".
using FieldReader = std::function<std::string(Control editBox)>;

using FieldTexts = std::array<std::string, kOemFieldCount>;

// Reads the boxes in record order and stops at the first empty one: its index in
// kOemRecord, or nothing when all six hold text. Blanks are text.
std::optional<std::size_t> FirstEmptyField(const FieldReader& read);

// All six boxes, in record order.
FieldTexts ReadFields(const FieldReader& read);

struct ItemWrite {
  const char* itemPath;
  std::string text;
};

// One write per field, in record order, each text unchanged.
std::array<ItemWrite, kOemFieldCount> WriteList(FieldTexts texts);

}  // namespace tessivar
