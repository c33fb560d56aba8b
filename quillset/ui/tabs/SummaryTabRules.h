// The Details tab's window-free rules: which keys a tab's group lists, each
// row's edit kind, which cells may be edited for a job, which rows depend on
// a changed key, and the texts a cell shows (masks and units).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"

class ZQControlInfo;

namespace qvdetails {

// Tab ids the rules test.
enum : int32_t { kTabMedia = kPaneMedia, kTabLayout = kPaneLayout, kTabImage = kPaneImage, kTabFinishing = kPaneFinishing };

// The pane's keys as the tab shows them (`keys`), adjusted for the summary:
// Layout of a third-generation booklet maker loses its booklet-maker keys
// and ends with "*ZQRIPBooklet"; Image of colorant version "2" gains the
// clear-coat and clear dry ink keys; Finishing never lists
// "*ZQSquareFinishWidth".
void AdjustGroupKeys(const ZQControlInfo& model, int32_t tabId, bool bookletMaker3, std::vector<String>& keys);

// A row's edit kind: its own editor for the mixed-media key, a date and
// time or a colour-expert key; a list for a combo, the paper catalog, a page
// size or a preview; else the cell.
enum : int { kEditFromList = 1, kEditInOwnEditor = 2, kEditInCell = 3 };
int EditKind(const ZQControlInfo& model, const String& key, int32_t controlKind);

// What IsKeyEditable asks beyond the model: the value the main window's
// control of a key shows (false without such a control).
using ShownValue = std::function<bool(const String& key, String& value)>;
// Whether the cell of the key may be edited for the job.
bool IsKeyEditable(const ZQControlInfo& model, const String& key, int job, bool bookletOn, const ShownValue& shown);

// The rows whose editable flags follow the key's value (the key itself
// included where it depends on itself).
std::vector<String> DependentKeys(const ZQControlInfo& model, const String& key, bool bookletMaker3);

// A "Password" setting's cell: a fixed mask that tells nothing of the
// length; empty stays empty.
String MaskText(const String& text);
// Millimetres read "mm" in a cell.
String LowerMillimetres(const String& text);
// The display unit of image offsets from "*ZQImageUnit"'s value.
String ImageUnitOf(const String& unitValue);
// The crease and edge-trim lengths' number format and unit from
// "*ZQCreaseUnit"'s value.
void CreaseFormatOf(const String& unitValue, String& format, String& unit);

}  // namespace qvdetails
