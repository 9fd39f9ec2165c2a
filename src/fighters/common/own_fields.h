// A fighter class's own fields as one plain struct: the framework feeds every field
// into the battle's state hash, field by field in declaration order, and clears the
// per-round ones on the round reset.
//
// The struct is an aggregate of up to 24 fields: integers, bools, floats, TRect,
// TWorkWord, or std::array of those (no plain C arrays: they do not compile here). A
// struct that has per-round fields names them in a static function
//   static constexpr auto RoundFields() { return std::tuple{&TMine::A, &TMine::B}; }
// and the round reset puts each of them back to the value a fresh struct holds; the
// other fields keep their values for the whole match.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "battle/state_hash.h"
#include "fighters/common/fighter.h"

namespace own_fields {

// Stands for any field in the count of an aggregate's fields (never called).
struct AnyField {
  template <class T>
  operator T() const;
};

template <class T, class... A>
constexpr int FieldCount() {
  if constexpr (requires { T{std::declval<A>()..., AnyField{}}; }) {
    return FieldCount<T, A..., AnyField>();
  } else {
    return static_cast<int>(sizeof...(A));
  }
}

// Calls f on each field of the aggregate t in declaration order.
template <class T, class F>
void ForEachField(T& t, F&& f) {
  constexpr int n = FieldCount<std::remove_const_t<T>>();
  static_assert(n <= 24, "an own-fields struct holds at most 24 fields");
  // clang-format off
  if constexpr (n == 0) {
  } else if constexpr (n == 1) { auto& [a] = t; f(a);
  } else if constexpr (n == 2) { auto& [a, b] = t; f(a); f(b);
  } else if constexpr (n == 3) { auto& [a, b, c] = t; f(a); f(b); f(c);
  } else if constexpr (n == 4) { auto& [a, b, c, d] = t; f(a); f(b); f(c); f(d);
  } else if constexpr (n == 5) { auto& [a, b, c, d, e] = t; f(a); f(b); f(c); f(d); f(e);
  } else if constexpr (n == 6) { auto& [a, b, c, d, e, g] = t; f(a); f(b); f(c); f(d); f(e); f(g);
  } else if constexpr (n == 7) { auto& [a, b, c, d, e, g, h] = t; f(a); f(b); f(c); f(d); f(e); f(g); f(h);
  } else if constexpr (n == 8) {
    auto& [a, b, c, d, e, g, h, i] = t; f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i);
  } else if constexpr (n == 9) {
    auto& [a, b, c, d, e, g, h, i, j] = t; f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j);
  } else if constexpr (n == 10) {
    auto& [a, b, c, d, e, g, h, i, j, k] = t; f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k);
  } else if constexpr (n == 11) {
    auto& [a, b, c, d, e, g, h, i, j, k, l] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l);
  } else if constexpr (n == 12) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m);
  } else if constexpr (n == 13) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o);
  } else if constexpr (n == 14) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p);
  } else if constexpr (n == 15) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q);
  } else if constexpr (n == 16) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r);
  } else if constexpr (n == 17) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s);
  } else if constexpr (n == 18) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
  } else if constexpr (n == 19) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u, v] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
    f(v);
  } else if constexpr (n == 20) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u, v, w] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
    f(v); f(w);
  } else if constexpr (n == 21) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u, v, w, x] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
    f(v); f(w); f(x);
  } else if constexpr (n == 22) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u, v, w, x, y] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
    f(v); f(w); f(x); f(y);
  } else if constexpr (n == 23) {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u, v, w, x, y, z] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
    f(v); f(w); f(x); f(y); f(z);
  } else {
    auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r, s, u, v, w, x, y, z, a2] = t;
    f(a); f(b); f(c); f(d); f(e); f(g); f(h); f(i); f(j); f(k); f(l); f(m); f(o); f(p); f(q); f(r); f(s); f(u);
    f(v); f(w); f(x); f(y); f(z); f(a2);
  }
  // clang-format on
}

template <class V>
void HashField(TStateHasher& h, const V& v) {
  if constexpr (requires { std::tuple_size<V>::value; v.begin(); }) {
    for (const auto& e : v) HashField(h, e);
  } else {
    h.Add(v);
  }
}

// Every field of the struct into the hash, in declaration order.
template <class T>
void Hash(TStateHasher& h, const T& fields) {
  ForEachField(fields, [&h](const auto& v) { HashField(h, v); });
}

// The struct's per-round fields back to a fresh struct's values (none when it names none).
template <class T>
void ClearRound(T& fields) {
  if constexpr (requires { T::RoundFields(); }) {
    const T fresh{};
    std::apply([&](auto... member) { ((fields.*member = fresh.*member), ...); }, T::RoundFields());
  }
}

}  // namespace own_fields

template <class T>
void TFighter::OwnFields(T& fields) {
  static_assert(std::is_aggregate_v<T>, "an own-fields struct is a plain aggregate");
  AddFieldBlock(TFieldBlock{
      &fields, [](const void* p, TStateHasher& h) { own_fields::Hash(h, *static_cast<const T*>(p)); },
      [](void* p) { own_fields::ClearRound(*static_cast<T*>(p)); }});
}
