// A table row of the state-hash tests: a field by name, changed by one and put back.
#pragma once

#include <functional>
#include <string>

struct FieldBump {
  const char* Name;
  std::function<void(bool)> Change;  // true: add one (keeping the value); false: put it back
};

// Adds one to `field` (wrapping for unsigned fields, 1.0 for floats), and puts back
// exactly the value it had.
template <class T>
std::function<void(bool)> ByOne(T& field) {
  return [&field, saved = T{}](bool change) mutable {
    if (change) {
      saved = field;
      field = static_cast<T>(field + 1);
    } else {
      field = saved;
    }
  };
}

inline std::function<void(bool)> ByOne(std::string& field) {
  return [&field](bool change) {
    if (change)
      field.push_back('x');
    else
      field.pop_back();
  };
}

// Expects each change to change `hash()`, and each putting back to restore it.
template <class Hash>
void ExpectEachChangesTheHash(std::initializer_list<FieldBump> fields, Hash hash) {
  const auto before = hash();
  for (const FieldBump& f : fields) {
    SCOPED_TRACE(f.Name);
    f.Change(true);
    EXPECT_NE(hash(), before);
    f.Change(false);
    EXPECT_EQ(hash(), before);
  }
}
