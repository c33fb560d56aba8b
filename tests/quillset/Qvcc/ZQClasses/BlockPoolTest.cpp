// The pool of equal blocks a model's options come from: blocks do not
// overlap, keep the allocator's alignment and come back once given back; a
// model's options take theirs from it through every way an option goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ModelBuilder.h"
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
