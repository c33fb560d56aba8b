// Turns an image held in memory (PNG and the other encoded kinds) into a bitmap.
#pragma once

#include <cstddef>

#include <wx/bitmap.h>

// An invalid bitmap when the data cannot be decoded.
wxBitmap BitmapFromMemory(const void* data, std::size_t size);
