// A fighter class whose spawns of its own kinds a test can see: the class's kind
// table is wrapped so that every spawn is reported (Spawned) before the kind's own
// initialiser runs.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "fighters/common/fighter.h"

template <class F>
class TSpawnRecorder : public F {
 public:
  template <class... A>
  explicit TSpawnRecorder(A&&... args) : F(std::forward<A>(args)...) {
    const std::span<const TKindRow> kinds = this->Kinds();
    original_.assign(kinds.begin(), kinds.end());
    wrapped_ = original_;
    for (TKindRow& r : wrapped_) r.Init = Init<&TSpawnRecorder::Recorded>();
    this->SetKinds(wrapped_);
  }

 protected:
  // A spawn of `kind` into `slot` with its arguments.
  virtual void Spawned(int32_t kind, int32_t slot, const TSpawnArgs& args) = 0;

 private:
  void Recorded(int32_t slot, const TSpawnArgs& args) {
    const int32_t kind = this->Object(slot).Kind;
    Spawned(kind, slot, args);
    for (const TKindRow& r : original_) {
      if (r.Kind == kind && r.Init != nullptr) (this->*(r.Init))(slot, args);
    }
  }
  std::vector<TKindRow> original_;
  std::vector<TKindRow> wrapped_;
};
