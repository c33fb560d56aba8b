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
  // The same, the first blocks from `room` (aligned as new aligns, the
  // owner's, outliving the pool): roomBytes / BlockSize() of them, in place of
  // the first chunks they cover; the heap's chunks follow as they would.
  ZQBlockPool(std::size_t size, void* room, std::size_t roomBytes)
      : m_size(Round(size)), m_room(static_cast<char*>(room)), m_roomBlocks(roomBytes / m_size) {
    for (std::size_t covered = 0; covered < m_roomBlocks && m_grown < 2; ++m_grown) covered += std::size_t(4) << m_grown;
  }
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
    if (m_room) {
      m_next = m_room;
      m_left = m_roomBlocks;
      m_room = nullptr;
      if (m_left) return;
    }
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
  // The owner's room until the first blocks are taken from it.
  char* m_room = nullptr;
  std::size_t m_roomBlocks = 0;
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

// Room for a container's first allocation, kept in the container's owner: an
// allocation of up to its size takes it while it is free; the rest come from
// the heap.
class ZQFirstRoom {
 public:
  // bytes: aligned as new aligns, living as long as the room.
  ZQFirstRoom(void* bytes, std::size_t size) noexcept : m_pBytes(bytes), m_uSize(size) {}
  ZQFirstRoom(const ZQFirstRoom&) = delete;
  ZQFirstRoom& operator=(const ZQFirstRoom&) = delete;
  void* Take(std::size_t bytes) noexcept {
    if (m_bUsed || bytes > m_uSize) return nullptr;
    m_bUsed = true;
    return m_pBytes;
  }
  // False when p is not the room.
  bool Give(void* p) noexcept {
    if (p != m_pBytes) return false;
    m_bUsed = false;
    return true;
  }

 private:
  void* const m_pBytes;
  const std::size_t m_uSize;
  bool m_bUsed = false;
};

// A room with its bytes.
template <std::size_t Bytes>
class ZQRoomOf : public ZQFirstRoom {
 public:
  ZQRoomOf() noexcept : ZQFirstRoom(m_bytes, Bytes) {}

 private:
  alignas(std::max_align_t) unsigned char m_bytes[Bytes];
};

// An allocator that takes its room first. The room stays with its container:
// a copy of the container allocates from the heap, and the room is neither
// passed on by assignment nor swapped.
template <class T>
class ZQRoomAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::false_type;

  explicit ZQRoomAllocator(ZQFirstRoom* room) noexcept : m_pRoom(room) {}
  template <class U>
  ZQRoomAllocator(const ZQRoomAllocator<U>& o) noexcept : m_pRoom(o.Room()) {}
  ZQRoomAllocator select_on_container_copy_construction() const noexcept { return ZQRoomAllocator(nullptr); }

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the room is aligned as new aligns");
    if (m_pRoom)
      if (void* p = m_pRoom->Take(n * sizeof(T))) return static_cast<T*>(p);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (m_pRoom && m_pRoom->Give(p)) return;
    ::operator delete(p);
  }
  ZQFirstRoom* Room() const noexcept { return m_pRoom; }
  template <class U>
  bool operator==(const ZQRoomAllocator<U>& o) const noexcept {
    return m_pRoom == o.Room();
  }
  template <class U>
  bool operator!=(const ZQRoomAllocator<U>& o) const noexcept {
    return m_pRoom != o.Room();
  }

 private:
  ZQFirstRoom* m_pRoom;
};
