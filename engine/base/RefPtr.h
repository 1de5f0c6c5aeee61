#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// An owning pointer to a reference-counted object: it retains what it points to and
// releases it when it lets go. Construction from a raw pointer retains, so
// `RefPtr<Sprite> sprite = Sprite::create()` keeps the sprite beyond the frame.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : pointer(object) { retainPointer(); }
  RefPtr(const RefPtr& other) : pointer(other.pointer) { retainPointer(); }
  RefPtr(RefPtr&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& other) : pointer(other.get()) {
    retainPointer();
  }
  ~RefPtr() { releasePointer(); }

  RefPtr& operator=(const RefPtr& other) {
    reset(other.pointer);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      releasePointer();
      pointer = std::exchange(other.pointer, nullptr);
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    reset(object);
    return *this;
  }

  void reset(T* object = nullptr) {
    if (object == pointer) return;
    T* previous = pointer;
    pointer = object;
    retainPointer();
    if (previous) previous->release();
  }

  T* get() const { return pointer; }
  T* operator->() const { return pointer; }
  T& operator*() const { return *pointer; }
  explicit operator bool() const { return pointer != nullptr; }
  operator T*() const { return pointer; }

 private:
  void retainPointer() {
    if (pointer) pointer->retain();
  }
  void releasePointer() {
    if (pointer) pointer->release();
    pointer = nullptr;
  }

  T* pointer = nullptr;
};

template <typename T, typename U>
RefPtr<T> static_pointer_cast(const RefPtr<U>& other) {
  return RefPtr<T>(static_cast<T*>(other.get()));
}

}  // namespace engine
