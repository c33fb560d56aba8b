// ThemeBitmapButton: the description of one themed tool button, the theme's
// colours with the pictures of its states and its mnemonic letter. A plain
// record, not a window.
#pragma once

#include <vector>

#include <wx/bitmap.h>

#include "quillset/session/ui/ThemeConfig.h"

class ThemeBitmapButton : public ThemeConfig {
 public:
  enum State { kNormal = 0, kSecondNormal = 1, kSelected = 2, kHover = 3 };

  // The default theme, no pictures, no mnemonic.
  ThemeBitmapButton() = default;
  // The first four pictures of a list of at least four are the states'.
  explicit ThemeBitmapButton(const std::vector<wxBitmap>& bitmaps) : m_bitmaps(bitmaps) {
    if (bitmaps.size() >= 4)
      for (int i = 0; i < 4; ++i) m_states[i] = bitmaps[i];
  }

  // An empty picture for a state outside the four.
  wxBitmap GetStateBitmap(int state) const { return state >= 0 && state < 4 ? m_states[state] : wxBitmap(); }
  const std::vector<wxBitmap>& GetBitmaps() const { return m_bitmaps; }
  char16_t GetMnemonic() const { return m_mnemonic; }
  void SetMnemonic(char16_t letter) { m_mnemonic = letter; }

 private:
  wxBitmap m_states[4];
  std::vector<wxBitmap> m_bitmaps;
  char16_t m_mnemonic = 0;
};
