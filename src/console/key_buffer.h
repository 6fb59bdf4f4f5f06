#pragma once

// The key buffer between the window thread (the one writer) and the program thread (the one
// reader): 16 slots holding up to 15 keys, no lock. A key pressed while it is full is lost.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace zelkor::console {

// A key press: a character code 0..255, or an extended key (arrows, function keys and the
// like) that carries no character.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  friend bool operator==(const Key&, const Key&) = default;
};

class KeyBuffer {
 public:
  static constexpr std::size_t kSlots = 16;

  // Writer side. Returns false when the buffer is full and the key is lost.
  bool push(Key key) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t next = (head + 1) % kSlots;
    if (next == tail_.load(std::memory_order_acquire)) return false;
    slots_[head] = encode(key);
    head_.store(next, std::memory_order_release);
    return true;
  }

  // Reader side.
  std::optional<Key> pop() {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
    const Key key = decode(slots_[tail]);
    tail_.store((tail + 1) % kSlots, std::memory_order_release);
    return key;
  }

  // Reader side: discards every waiting key.
  void discard_all() {
    tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release);
  }

  bool empty() const {
    return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
  }

 private:
  static std::uint16_t encode(Key key) {
    return static_cast<std::uint16_t>(key.code | (key.extended ? 0x100 : 0));
  }
  static Key decode(std::uint16_t v) {
    return Key{static_cast<std::uint8_t>(v & 0xFF), (v & 0x100) != 0};
  }

  std::array<std::uint16_t, kSlots> slots_{};
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
};

// The program's key buffer.
KeyBuffer& key_buffer();

}  // namespace zelkor::console
