#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A list of reference-counted objects that retains what it holds and releases what it
// drops. Used for the map's lists of units. Elements are raw pointers owned (in part) by
// the list; iterators are those of std::vector, so growing the list while walking it
// with iterators is not allowed — walk by index where the list may grow.
template <typename T>
class Vector {
 public:
  Vector() = default;
  Vector(const Vector& other) : items(other.items) { retainAll(); }
  Vector& operator=(const Vector& other) {
    if (this != &other) {
      Vector copy(other);
      swap(copy);
    }
    return *this;
  }
  Vector(Vector&& other) noexcept : items(std::move(other.items)) { other.items.clear(); }
  Vector& operator=(Vector&& other) noexcept {
    if (this != &other) {
      clear();
      items.swap(other.items);
    }
    return *this;
  }
  ~Vector() { clear(); }

  void pushBack(T object) {
    object->retain();
    items.push_back(object);
  }
  void insert(std::size_t index, T object) {
    object->retain();
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), object);
  }
  // Removes the element at index and releases it.
  void erase(std::size_t index) {
    T object = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
  }
  // Removes the first occurrence of object (if any) and releases it.
  void eraseObject(T object) {
    auto found = std::find(items.begin(), items.end(), object);
    if (found == items.end()) return;
    items.erase(found);
    object->release();
  }
  void clear() {
    std::vector<T> dropping;
    dropping.swap(items);
    for (T object : dropping) object->release();
  }
  void swap(Vector& other) noexcept { items.swap(other.items); }

  T at(std::size_t index) const { return items.at(index); }
  T operator[](std::size_t index) const { return items[index]; }
  T front() const { return items.front(); }
  T back() const { return items.back(); }
  bool contains(T object) const { return std::find(items.begin(), items.end(), object) != items.end(); }
  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  void reserve(std::size_t count) { items.reserve(count); }

  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

 private:
  void retainAll() {
    for (T object : items) object->retain();
  }

  std::vector<T> items;
};

}  // namespace engine
