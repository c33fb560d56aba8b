// The booklet controls' window-free rules: the booklet value algebra of
// `*ZQRIPBooklet` (type and binding in one option value), the paper-size
// choice's item list, which item a commit takes, the booklet cover's values
// for the mixed-media cover entry, and size texts.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/controls/ControlRules.h"

namespace bmctl {

// The kind of the cover defined as a mixed-media entry (QVUIBMCoverMixedMedia),
// beside the booklet kinds of the setting-bound controls (qvui::kKindBooklet*).
constexpr int kKindBookletCoverMixedMedia = qvui::kKindBookletCoverEntry;

// One row of the type or binding table: the key found in option values and
// the English display name. A row the printer does not offer keeps its place
// with both texts empty.
struct BookletRow {
  String key;
  String name;
};

// "Saddle", "Nested Saddle", "Perfect", "1-up Perfect" and the three
// bindings, in their fixed rows: index = 3 x type row + binding row.
class BookletTables {
 public:
  BookletTables();
  // Rows named by the printer's options, in the model's order; rows that no
  // option names stay empty.
  void Build(const std::vector<String>& options);

  const std::vector<BookletRow>& Types() const { return m_types; }
  const std::vector<BookletRow>& Bindings() const { return m_bindings; }
  // The non-empty display names in table order.
  std::vector<String> TypeNames() const;
  std::vector<String> BindingNames() const;

  // The first row (fixed table) whose key the value contains; the pair is
  // left as given when none does.
  static void TypeFromValue(const String& value, BookletRow& pair);
  // Always written: "Top" anywhere, else "Right" anywhere, else the last
  // letter T or R, else Left.
  static void BindingFromValue(const String& value, BookletRow& pair);
  static bool IsSaddleValue(const String& value);

  // Over this control's rows, empty keys skipped.
  String GetTypeName(const String& value) const;
  String GetBindingName(const String& value, bool keyForm) const;
  // 0 to 11, never -1: a value naming no type counts as Saddle.
  int IndexFromValue(const String& value) const;
  String ValueFromIndex(int index) const;
  bool HasWrapCoverBook() const;
  // False for Nested Saddle, true for 1-up Perfect, for Perfect only with the
  // 1-up row, true otherwise.
  bool CanHaveCover(const String& value) const;
  // The value the control writes for the Cover box's state.
  String AdjustForCover(const String& value, bool coverTicked) const;
  // The type row from the choice's shown name; Perfect becomes 1-up Perfect
  // while the shown Cover box is ticked (and the printer has it). -1 when the
  // name is no row's.
  int TypeRowForName(const String& name, bool coverShown, bool coverTicked) const;
  int BindingRowForName(const String& name) const;

 private:
  std::vector<BookletRow> m_types;
  std::vector<BookletRow> m_bindings;
};

// The write changes the booklet type: the new value does not begin with the
// old one's first five characters.
bool TypeChanges(const String& oldValue, const String& newValue);
// The built-in layout picture 11 to 25 of a combined index.
int LayoutPictureNumber(int index, bool version4, bool coverEnabled);
// 3 x type group + binding, by the fixed names of a value.
int PictureIndexOfValue(const String& value);

// The cover flag a type selection implies before the Cover box has its say:
// 1 on, 0 off, -1 leave it (Saddle below version 40).
int CoverStateForTypeName(const String& typeName, bool version4);

// ---- the paper-size choice's list ----
struct PaperSizeItemsInput {
  bool catalog = false;  // the catalog item is offered
  String catalogText;
  bool custom = false;  // the custom-size item is offered
  String customText;
  bool document = false;
  String documentText;  // the whole document-size item text
  std::vector<String> options;
};
struct PaperSizeItems {
  std::vector<String> items;    // without the separators
  std::vector<int> separators;  // positions in the final list
  int firstOptionIndex = 0;     // separators counted
  int specialCount = 0;
};
// Special items with a separator after each, then the options without their
// first empty text and without a last text that repeats the one before it.
PaperSizeItems BuildPaperSizeItems(const PaperSizeItemsInput& input);
void CleanOptionTexts(std::vector<String>& options);

// What a commit of the paper-size choice does with the selected item.
enum class PaperSizePick { Busy, Document, Catalog, Custom, Other };
struct PaperSizePickInput {
  bool updating = false;
  int index = -1;
  int documentIndex = -1;
  bool catalogItem = false;  // the item's text begins with the catalog label
  bool customText = false;   // the item's text is the custom item's text
};
PaperSizePick ClassifyPaperSizePick(const PaperSizePickInput& input);

// A size in thousandths of a point as "%.3f %.3f" points.
String FormatPointSize(int32_t width, int32_t height);
// "w h" read as thousandths of a point (each number x 1000 + 0.5, cut);
// false when the text is not two numbers.
bool ParsePointSize(const String& text, int32_t& width, int32_t& height);
// Whether two size texts name the same width and height; false when either
// is not such a pair.
bool SameSizeTexts(const String& a, const String& b);
// A custom size the session's configuration does not remember.
bool IsZeroSizeText(const String& size);

// ---- recent cover sizes (most recent first, five at most) ----
// The shown texts and values of the recent sizes take a selected text: a new
// one goes first (the sixth dropped), a known one refreshes its value.
// Answers the text's position.
int RememberRecentSize(std::vector<String>& texts, std::vector<String>& values, const String& text,
                       const String& value);
// Minimum custom width and height (thousandths) in the shortest plain form.
String ShortestSizeText(int32_t width, int32_t height);
String ShortestNumber(double value);

// ---- the booklet cover's values for the cover entry ----
struct CoverListInput {
  String pageSizeKey;    // "*PageSize" or "*ZQPrintSize"
  String customKey;      // "*CustomPageSize" or "*CustomPrintSize"
  String customOption;   // "CustomPageSize0" or "CustomPrintSize"
  String coverSize;      // current value of the cover size key
  bool coverSizeHasDisplay = false;
  bool oneUp = false;
  String modelCustomSize;  // the model's custom page size, "w h"
};
struct CoverList {
  std::vector<StringPair> pairs;  // (page-size key, size), (custom key, text)
  String coverSize;               // the size the later steps compare with
  String customText;
};
CoverList BuildCoverList(const CoverListInput& input);

}  // namespace bmctl
