// Nodes of one size from blocks a container's owner keeps: a model's key
// order takes one allocation for every eight of its nodes instead of one for
// each, and gives them back all at once.
#pragma once

#include <cstddef>
#include <new>

class ZQNodePool {
 public:
  ZQNodePool() = default;
  ZQNodePool(const ZQNodePool&) = delete;
  ZQNodePool& operator=(const ZQNodePool&) = delete;
  ~ZQNodePool() {
    while (m_blocks) {
      Block* next = m_blocks->next;
      ::operator delete(m_blocks);
      m_blocks = next;
    }
  }

  // Room for one node of `size` bytes; the first size taken is the pool's,
  // any other comes from the allocator.
  void* Take(std::size_t size) {
    if (m_size == 0) m_size = Round(size);
    if (Round(size) != m_size) return ::operator new(size);
    if (m_free) {
      Free* f = m_free;
      m_free = f->next;
      return f;
    }
    if (m_left == 0) Grow();
    --m_left;
    void* p = m_next;
    m_next += m_size;
    return p;
  }
  void Give(void* p, std::size_t size) {
    if (!p) return;
    if (Round(size) != m_size) {
      ::operator delete(p);
      return;
    }
    Free* f = static_cast<Free*>(p);
    f->next = m_free;
    m_free = f;
  }

 private:
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kNodesPerBlock = 8;
  struct Free {
    Free* next;
  };
  struct alignas(kAlign) Block {
    Block* next;
  };
  static std::size_t Round(std::size_t size) {
    if (size < sizeof(Free)) size = sizeof(Free);
    return (size + kAlign - 1) / kAlign * kAlign;
  }
  void Grow() {
    Block* b = static_cast<Block*>(::operator new(sizeof(Block) + kNodesPerBlock * m_size));
    b->next = m_blocks;
    m_blocks = b;
    m_next = reinterpret_cast<char*>(b + 1);
    m_left = kNodesPerBlock;
  }

  Block* m_blocks = nullptr;
  Free* m_free = nullptr;
  char* m_next = nullptr;
  std::size_t m_left = 0;
  std::size_t m_size = 0;
};

// A container's allocator over a pool that outlives the container.
template <typename T>
struct ZQNodePoolAllocator {
  using value_type = T;
  explicit ZQNodePoolAllocator(ZQNodePool* p) noexcept : pool(p) {}
  template <typename U>
  ZQNodePoolAllocator(const ZQNodePoolAllocator<U>& o) noexcept : pool(o.pool) {}
  T* allocate(std::size_t n) {
    return static_cast<T*>(n == 1 ? pool->Take(sizeof(T)) : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1)
      pool->Give(p, sizeof(T));
    else
      ::operator delete(p);
  }
  template <typename U>
  bool operator==(const ZQNodePoolAllocator<U>& o) const noexcept {
    return pool == o.pool;
  }
  template <typename U>
  bool operator!=(const ZQNodePoolAllocator<U>& o) const noexcept {
    return pool != o.pool;
  }
  ZQNodePool* pool;
};
