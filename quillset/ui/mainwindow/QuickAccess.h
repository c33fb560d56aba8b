// Quick access: which shortcuts the Customize Quick Access dialog offers and
// under which labels, whether the user's list changed, the dialog's moves and
// button states, and the texts of the hint balloon and the tool tiles. No
// window: the dialog and the Basic tab call these.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/uibase/controls/PixelGeometry.h"

class QVUISession;
class TextExtentMeasurer;
class ZQControlInfo;

namespace qvjob {

using qvui::PixelRect;

// The six sub-pane identifiers a shortcut may name.
bool IsShortcutSubPane(const String& id);
// The main window's panels less those that never offer shortcuts (Basic,
// Tools, Printer status, About, Summary, Colorant, Preference).
std::vector<StringPair> ShortcutPanels(const std::vector<StringPair>& panels);
// The first visible group (in the model's order) with that sub-pane; empty for none.
String FindGroupOfSubPane(const ZQControlInfo& model, const String& subPane);
// The group and the sub-pane (identifier, text) that hold the key's control;
// false when it lies in no sub-pane.
bool FindKeySubPane(const ZQControlInfo& model, const String& key, String& group, StringPair& subPane);
// Whether the key lies in that sub-pane of that group.
bool IsKeyInSubPane(const ZQControlInfo& model, const String& group, const String& subPane, const String& key);

class ShortcutCatalogue {
 public:
  // `panelKeys` lists the keys a panel shows, in its order.
  using PanelKeys = std::function<void(const String& panel, std::vector<String>& keys)>;
  ShortcutCatalogue(const ZQControlInfo& model, const QVUISession* session, int32_t hostKind, PanelKeys panelKeys);
  // Fills the offered list from the panels, in order.
  void Collect(const std::vector<StringPair>& panels);
  void CollectPanel(const String& panel);
  bool IsShortcutAllowed(const String& id) const;
  bool IsOffered(const String& id) const;
  // The offered label; empty for an identifier not offered.
  String LabelOf(const String& id) const;
  const std::vector<StringPair>& Offered() const { return m_offered; }

 private:
  bool HasOffered(const String& id) const;
  const ZQControlInfo& m_model;
  const QVUISession* m_session;
  int32_t m_hostKind;
  PanelKeys m_panelKeys;
  std::vector<StringPair> m_offered;
};

// The label the current list shows for an identifier: a sub-pane's text, a
// shown setting's display text ("Pages per Sheet" for "*ZQNUpOption"); empty
// (dropped) for a hidden setting or an unknown name.
String CurrentShortcutLabel(const ZQControlInfo& model, const QVUISession* session, const String& id);

struct ShortcutSave {
  bool changed = false;
  std::vector<String> list;  // what is stored when changed
  String joined;             // the usage event's "controls" (empty list: none)
};
// `stored`: the stored list (empty: `defaults` apply); `current`: the
// dialog's identifiers in order.
ShortcutSave DecideShortcuts(const std::vector<String>& stored, const std::vector<String>& defaults,
                             const std::vector<String>& current, const std::function<bool(const String&)>& offered);

// Gathers the selected items (ascending indices) into one block at
// `position` (clamped to 0 .. what remains); returns the block's new indices.
template <class T>
std::vector<int> MoveSelectionBlock(std::vector<T>& items, const std::vector<int>& selected, int position) {
  std::vector<T> taken;
  for (int i : selected)
    if (i >= 0 && i < static_cast<int>(items.size())) taken.push_back(items[static_cast<size_t>(i)]);
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(items.size())) items.erase(items.begin() + *it);
  if (position < 0) position = 0;
  if (position > static_cast<int>(items.size())) position = static_cast<int>(items.size());
  std::vector<int> placed;
  for (size_t k = 0; k < taken.size(); ++k) {
    items.insert(items.begin() + position + static_cast<int>(k), taken[k]);
    placed.push_back(position + static_cast<int>(k));
  }
  return placed;
}

struct MoveButtons {
  bool up = false;
  bool down = false;
};
MoveButtons MoveButtonStates(const std::vector<int>& selected, int count);

// The hint's text broken to `width`: a one-space line, the lines, a
// one-space line; `height` is the sum of (line height + 1) of the text's lines.
std::vector<String> WrapHintText(const TextExtentMeasurer& measurer, const String& text, int width, int& height);
// Where the close icon is drawn on a hint w x h, the icon `side` square: the
// click that closes the hint lands on it.
PixelRect HintCloseIconRect(int width, int height, int side);

// A tool tile's description, split at every line feed (the last piece too).
std::vector<String> SplitDescriptionLines(const String& description);

}  // namespace qvjob
