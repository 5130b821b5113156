// An owning list of heap actors (enemies, bombs) that keeps the order of addition.
#pragma once

#include <memory>
#include <vector>

template <class T>
class CActorList {
 public:
  int Count() const { return static_cast<int>(m_items.size()); }

  // Null for an index outside 0 .. Count() - 1, so callers may read past the end safely.
  T* Get(int index) const {
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
  }

  T* Add() {
    m_items.push_back(std::make_unique<T>());
    return m_items.back().get();
  }

  // A list of fewer than two is cleared whatever the index. From a longer list an index out of
  // range removes nothing.
  void RemoveAt(int index) {
    if (Count() < 2) {
      Clear();
    } else if (index >= 0 && index < Count()) {
      m_items.erase(m_items.begin() + index);
    }
  }

  void Clear() {
    m_items.clear();
    m_items.shrink_to_fit();
  }

 private:
  std::vector<std::unique_ptr<T>> m_items;
};
