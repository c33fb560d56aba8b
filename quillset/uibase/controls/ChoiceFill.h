// Filling a list from a file or the server: the whole list in one call. A
// native choice that then holds many entries opens as a scrolled list: the
// toolkit's menu of a choice (GTK's) costs time with the square of its
// entries as it is filled, its scrolled list grows with their number.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/ctrlsub.h>

namespace cnlists {

// A choice of more entries than this opens as a scrolled list.
constexpr std::size_t kScrolledListEntries = 256;

// Appends the entries to the choice in one call, its list made a scrolled one
// first when it will hold more than kScrolledListEntries (and a menu again
// when it holds fewer). The index of the last entry, or -1 for none.
int AppendEntries(wxChoice* choice, const wxArrayString& entries);
// The same for any other list of the toolkit.
int AppendEntries(wxItemContainer* list, const wxArrayString& entries);

// Whether the choice's list opens as a scrolled list.
bool OpensAsScrolledList(const wxChoice* choice);

template <typename Texts>
wxArrayString ToArray(const Texts& texts) {
  wxArrayString array;
  array.reserve(texts.size());
  for (const auto& t : texts) array.Add(t);
  return array;
}

}  // namespace cnlists
