// The pool of equal blocks a model's options come from: blocks do not
// overlap, keep the allocator's alignment and come back once given back; a
// model's options take theirs from it through every way an option goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "quillset/Qvcc/ZQClasses/ZQBlockPool.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"

using namespace zqtest;

namespace {

TEST(BlockPool, BlocksAreApartAlignedAndComeBackOnceGivenBack) {
  for (std::size_t size : {std::size_t(1), sizeof(void*), sizeof(ZQOption), std::size_t(100)}) {
    ZQBlockPool pool(size);
    EXPECT_GE(pool.BlockSize(), size);
    // Across several chunks; each block filled with its own byte.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 150; ++i) {
      auto* b = static_cast<unsigned char*>(pool.Take());
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u) << size;
      std::memset(b, i, size);
      blocks.push_back(b);
    }
    for (int i = 0; i < 150; ++i)
      for (std::size_t j = 0; j < size; ++j) ASSERT_EQ(blocks[size_t(i)][j], static_cast<unsigned char>(i)) << size;
    // Every third block back: exactly those are taken again, then new ones.
    std::set<void*> given;
    for (size_t i = 0; i < blocks.size(); i += 3) {
      pool.Give(blocks[i]);
      given.insert(blocks[i]);
    }
    std::set<void*> again;
    for (size_t i = 0; i < given.size(); ++i) again.insert(pool.Take());
    EXPECT_EQ(again, given) << size;
    void* fresh = pool.Take();
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), fresh), 0) << size;
  }
}

TEST(BlockPool, ListsTakeABlockWhileTheyFitOneAndTheHeapAfter) {
  ZQBlockPool pool(4 * sizeof(void*));
  typedef std::vector<void*, ZQPoolAllocator<void*>> List;
  List list{ZQPoolAllocator<void*>(&pool)};
  list.reserve(4);
  void* const block = list.data();
  // The block is the pool's: given back as the list grows past it, it is
  // the next one taken.
  for (int i = 0; i < 4; ++i) list.push_back(&list);
  EXPECT_EQ(static_cast<void*>(list.data()), block);
  list.push_back(&pool);
  EXPECT_NE(static_cast<void*>(list.data()), block);
  EXPECT_EQ(pool.Take(), block);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.back(), &pool);
  // Copies, moves and swaps keep the lists' entries and their pool.
  List copy = list;
  EXPECT_TRUE(std::equal(copy.begin(), copy.end(), list.begin(), list.end()));
  EXPECT_EQ(copy.get_allocator().Blocks(), &pool);
  List small{ZQPoolAllocator<void*>(&pool)};
  small.push_back(nullptr);
  small.swap(copy);
  EXPECT_EQ(small.size(), 5u);
  ASSERT_EQ(copy.size(), 1u);
  List moved = std::move(copy);
  EXPECT_EQ(moved.size(), 1u);
  // Lists of another pool or none are told apart.
  ZQBlockPool other(4 * sizeof(void*));
  EXPECT_FALSE(List(ZQPoolAllocator<void*>(&other)).get_allocator() == list.get_allocator());
  List plain{ZQPoolAllocator<void*>(nullptr)};
  plain.assign(3, nullptr);
  EXPECT_EQ(plain.size(), 3u);
}

// A pool with room of its owner hands out the room's blocks first, each
// once, then the heap's; given-back blocks of either come back, and the room
// is never freed (the sanitizers see that).
TEST(BlockPool, RoomBlocksComeFirstThenTheHeaps) {
  for (std::size_t roomBlocks : {std::size_t(0), std::size_t(1), std::size_t(4), std::size_t(12), std::size_t(30)}) {
    const std::size_t size = 48;
    std::vector<std::max_align_t> room((roomBlocks * size) / sizeof(std::max_align_t) + 1);
    auto* const begin = reinterpret_cast<unsigned char*>(room.data());
    auto inRoom = [&](void* p) {
      return std::less_equal<void*>()(begin, p) && std::less<void*>()(p, begin + roomBlocks * size);
    };
    ZQBlockPool pool(size, room.data(), roomBlocks * size);
    ASSERT_EQ(pool.BlockSize(), size);
    std::set<void*> taken;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < roomBlocks + 40; ++i) {
      auto* b = static_cast<unsigned char*>(pool.Take());
      EXPECT_EQ(inRoom(b), i < roomBlocks) << roomBlocks << " block " << i;
      EXPECT_TRUE(taken.insert(b).second);
      std::memset(b, static_cast<int>(i), size);
      blocks.push_back(b);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) ASSERT_EQ(blocks[i][size - 1], static_cast<unsigned char>(i));
    pool.Give(blocks.front());
    pool.Give(blocks.back());
    std::set<void*> again = {pool.Take(), pool.Take()};
    EXPECT_EQ(again, (std::set<void*>{blocks.front(), blocks.back()}));
  }
}

// A list with room takes it for its first array while that fits, the heap for
// any other; its copies never take the owner's room.
TEST(BlockPool, RoomListsTakeTheRoomOnceAndCopiesTheHeap) {
  ZQRoomOf<4 * sizeof(int)> room;
  typedef std::vector<int, ZQRoomAllocator<int>> List;
  const int* first = nullptr;
  {
    List list{ZQRoomAllocator<int>(&room)};
    list.reserve(4);
    first = list.data();
    for (int i = 0; i < 4; ++i) list.push_back(i);
    EXPECT_EQ(list.data(), first);
    // A second list of the same room while it is taken: the heap.
    List second{ZQRoomAllocator<int>(&room)};
    second.reserve(2);
    EXPECT_NE(second.data(), first);
    List copy = list;
    EXPECT_EQ(copy, list);
    EXPECT_NE(copy.data(), first);
    EXPECT_EQ(copy.get_allocator().Room(), nullptr);
    list.push_back(4);  // past the room: the heap, the room free again
    EXPECT_NE(list.data(), first);
    EXPECT_EQ(list, (List({0, 1, 2, 3, 4}, ZQRoomAllocator<int>(nullptr))));
    copy.push_back(9);
    copy.clear();
    copy.shrink_to_fit();
    copy.reserve(3);  // a copy's list: never the room
    EXPECT_NE(copy.data(), first);
    second.shrink_to_fit();
    List third{ZQRoomAllocator<int>(&room)};
    third.assign({7, 8});
    EXPECT_EQ(third.data(), first);
    List moved = std::move(third);
    EXPECT_EQ(moved.data(), first);
    EXPECT_EQ(moved, (List({7, 8}, ZQRoomAllocator<int>(nullptr))));
    // An assignment copies the entries, each list keeping its own room.
    list = moved;
    EXPECT_NE(list.data(), first);
    EXPECT_EQ(list.get_allocator().Room(), &room);
    EXPECT_EQ(list, moved);
  }
  // Every list gone: the room is free for the next one.
  List last{ZQRoomAllocator<int>(&room)};
  last.push_back(1);
  EXPECT_EQ(last.data(), first);
}

TEST(BlockPool, ModelOptionsTakeTheirBlocksFromTheModelsPool) {
  auto model = MakeModel();
  ZQOptionControl* tray = AddOptions(*model, "*ZQTray", "KDMedia", {"Auto", "Tray1", "Tray2"});
  ASSERT_NE(tray, nullptr);
  ASSERT_NE(tray->OptionBlocks(), nullptr);
  EXPECT_EQ(tray->OptionBlocks(), &model->GetGroupControl()->OptionBlocks());
  // An option removed gives its block back: the next option made takes it.
  ZQOption* removed = tray->FindOption("Tray1");
  ASSERT_NE(removed, nullptr);
  ASSERT_EQ(tray->RemoveOption(1, true), ZQ_OK);
  EXPECT_EQ(tray->FindOption("Tray1"), nullptr);
  ASSERT_EQ(tray->AddOption(StringPair(L"Tray3", L"Lower tray"), false), ZQ_OK);
  ZQOption* added = tray->FindOption("Tray3");
  EXPECT_EQ(added, removed);
  EXPECT_EQ(added->GetKeyword(), "Tray3");
  EXPECT_EQ(added->GetDisplayText(), "Lower tray");
  // Every option removed and made again, then the whole setting and the
  // model go: the sanitizers see each block ended once.
  ASSERT_EQ(tray->RemoveAllOptions(true), ZQ_OK);
  for (const char* k : {"A", "Letter", "Legal", "Tabloid", "Statement"})
    ASSERT_EQ(tray->AddOption(StringPair(k, k), false), ZQ_OK);
  EXPECT_EQ(tray->FindOption("Legal")->GetKeyword(), "Legal");
  ASSERT_EQ(model->RemoveControl(L"*ZQTray"), ZQ_OK);
  AddOptions(*model, "*ZQTray", "KDMedia", {"Auto", "Tray1"});
  model.reset();
  // A setting without a model makes its options on the heap.
  ZQOptionControl alone(nullptr, L"KDMedia", StringPair(L"*ZQAlone", L"Alone"), 1, String());
  EXPECT_EQ(alone.OptionBlocks(), nullptr);
  ASSERT_EQ(alone.AddOption(StringPair(L"On", L"On"), false), ZQ_OK);
  EXPECT_EQ(alone.FindOption("On")->GetKeyword(), "On");
}

}  // namespace
