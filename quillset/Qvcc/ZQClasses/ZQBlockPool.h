// Blocks of one size from chunks the pool keeps: a model's options take one
// allocation for each chunk instead of one each, and the chunks all go with
// the pool.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

class ZQBlockPool {
 public:
  // Blocks of `size` bytes (at least a pointer's), aligned as new aligns.
  explicit ZQBlockPool(std::size_t size) : m_size(Round(size)) {}
  ZQBlockPool(const ZQBlockPool&) = delete;
  ZQBlockPool& operator=(const ZQBlockPool&) = delete;
  ~ZQBlockPool() {
    while (m_chunks) {
      Chunk* next = m_chunks->next;
      ::operator delete(m_chunks);
      m_chunks = next;
    }
  }

  std::size_t BlockSize() const { return m_size; }
  // A block given back before, or one not handed out yet.
  void* Take() {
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
  // p: a block of this pool that is no longer used.
  void Give(void* p) {
    Free* f = static_cast<Free*>(p);
    f->next = m_free;
    m_free = f;
  }

 private:
  struct Free {
    Free* next;
  };
  struct alignas(alignof(std::max_align_t)) Chunk {
    Chunk* next;
  };
  static std::size_t Round(std::size_t size) {
    const std::size_t a = alignof(std::max_align_t);
    if (size < sizeof(Free)) size = sizeof(Free);
    return (size + a - 1) / a * a;
  }
  // Chunks of 4, 8 and then 16 blocks: a small model takes little, and no
  // chunk leaves much room unused.
  void Grow() {
    const std::size_t count = m_grown < 2 ? std::size_t(4) << m_grown++ : 16;
    Chunk* c = static_cast<Chunk*>(::operator new(sizeof(Chunk) + count * m_size));
    c->next = m_chunks;
    m_chunks = c;
    m_next = reinterpret_cast<char*>(c + 1);
    m_left = count;
  }

  const std::size_t m_size;
  Chunk* m_chunks = nullptr;
  Free* m_free = nullptr;
  char* m_next = nullptr;
  std::size_t m_left = 0;
  unsigned m_grown = 0;
};

// An allocator whose allocations that fit one block of the pool take a block;
// larger ones come from the heap. Containers of one pool compare equal.
template <class T>
class ZQPoolAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  explicit ZQPoolAllocator(ZQBlockPool* blocks) noexcept : m_pBlocks(blocks) {}
  template <class U>
  ZQPoolAllocator(const ZQPoolAllocator<U>& o) noexcept : m_pBlocks(o.Blocks()) {}

  T* allocate(std::size_t n) {
    if (Fits(n)) return static_cast<T*>(m_pBlocks->Take());
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (Fits(n))
      m_pBlocks->Give(p);
    else
      ::operator delete(p);
  }
  ZQBlockPool* Blocks() const noexcept { return m_pBlocks; }
  template <class U>
  bool operator==(const ZQPoolAllocator<U>& o) const noexcept {
    return m_pBlocks == o.Blocks();
  }
  template <class U>
  bool operator!=(const ZQPoolAllocator<U>& o) const noexcept {
    return m_pBlocks != o.Blocks();
  }

 private:
  bool Fits(std::size_t n) const noexcept {
    return m_pBlocks && alignof(T) <= alignof(std::max_align_t) && n * sizeof(T) <= m_pBlocks->BlockSize();
  }
  ZQBlockPool* m_pBlocks;
};
