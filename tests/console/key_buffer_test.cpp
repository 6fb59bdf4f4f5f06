#include "console/key_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace zelkor::console {
namespace {

Key key(int i) {
  return Key{static_cast<std::uint8_t>(i % 256), (i / 256) % 2 == 1};
}

TEST(KeyBuffer, HoldsFifteenKeysAndLosesTheSixteenth) {
  KeyBuffer buffer;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(buffer.push(key(i))) << i;
  EXPECT_FALSE(buffer.push(key(15)));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.pop(), key(i)) << i;
  EXPECT_FALSE(buffer.pop().has_value());
  EXPECT_TRUE(buffer.empty());
  // Room again, also across the end of the slots.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(buffer.push(key(round)));
    ASSERT_TRUE(buffer.push(key(round + 300)));
    EXPECT_EQ(buffer.pop(), key(round));
    EXPECT_EQ(buffer.pop(), key(round + 300));
  }
}

TEST(KeyBuffer, DiscardAllEmptiesIt) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) buffer.push(key(i));
  buffer.discard_all();
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(buffer.pop().has_value());
  EXPECT_TRUE(buffer.push(key(1)));
  EXPECT_EQ(buffer.pop(), key(1));
}

// One writer presses keys as fast as it can, one reader takes them: the reader gets exactly
// the keys the writer could place, in order; the rest are lost, never garbled.
TEST(KeyBuffer, OneWriterOneReaderWithoutLock) {
  KeyBuffer buffer;
  constexpr int kPresses = 200000;
  std::vector<Key> placed;
  std::vector<Key> taken;
  placed.reserve(kPresses);
  taken.reserve(kPresses);
  std::atomic<bool> writer_done{false};
  std::thread writer([&] {
    for (int i = 0; i < kPresses; ++i) {
      // Every 1000th key waits for room, so the two threads really meet however the
      // scheduler runs them; the others may be lost to a full buffer.
      bool pushed = buffer.push(key(i));
      while (!pushed && i % 1000 == 0) {
        std::this_thread::yield();
        pushed = buffer.push(key(i));
      }
      if (pushed) placed.push_back(key(i));
      if (i % 64 == 0) std::this_thread::yield();
    }
    writer_done.store(true);
  });
  for (;;) {
    const bool last_look = writer_done.load();
    while (auto k = buffer.pop()) taken.push_back(*k);
    if (last_look) break;
  }
  writer.join();
  EXPECT_GE(placed.size(), static_cast<std::size_t>(kPresses / 1000));
  EXPECT_EQ(taken, placed);
}

}  // namespace
}  // namespace zelkor::console
