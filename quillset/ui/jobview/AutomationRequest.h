// UI automation's window-free parts: the request block a requester hands the
// main window's tracker, the control path it names, where answers may be
// written, and the answer document (XML) the operations fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/String.h"

class wxXmlDocument;
class wxXmlNode;

namespace qvauto {

// Field offsets and sizes of the block.
constexpr size_t kOperationAt = 0;
constexpr size_t kKeepAnswerAt = 4;
constexpr size_t kControlPathAt = 5;
constexpr size_t kControlPathSize = 256;
constexpr size_t kAnswerPathAt = 261;
constexpr size_t kAnswerPathSize = 260;
constexpr size_t kValueAt = 521;

enum Operation : int32_t {
  kFocusControl = 0,
  kReadCurrentSelection = 1,
  kSetControlValue = 2,
  kListControlOptions = 3,
  kListGroupControls = 4,
  kPressButton = 5,
};

struct Request {
  int32_t operation = -1;
  bool keepAnswerFile = false;
  String controlPath;
  String answerPath;
  String value;
};

// Reads the block: each text up to its zero within its field (the value
// within the block), in the system code page. False, nothing read, for a
// block shorter than its fixed part (521 bytes).
bool ParseRequest(const uint8_t* data, size_t size, Request& out);

// The control path split at its first two "!".
struct ControlPath {
  String group;
  String subGroup;
  String label;
};
ControlPath SplitControlPath(const String& path);
// The label with every ":" removed: what setting texts are compared with.
String LabelKey(const String& label);

// The one place answers go: <user data folder>/Automation, made private
// (0700; a link, or another user's folder, is refused). The requester's path
// must be one plain name (no folder part); anything else gives the empty path,
// and nothing is deleted or written.
String AnswerFolder(const String& userDataFolder);
String ResolveAnswerPath(const String& userDataFolder, const String& answerPath);
// Deletes an earlier answer: only a plain file; a link, FIFO or device in its
// place stays (and no answer is written there). True when none is left.
bool RemoveAnswerFile(const String& path);
// The largest answer file that is read back to add to it.
constexpr size_t kAnswerFileLimit = 16u << 20;

// What a password field or setting answers instead of its value.
extern const wchar_t* const kMaskedValue;

// An answer file: read from the path when it is a plain file (a new document
// when there is none, or it is no XML), its root found or made, elements
// appended (texts XML cannot hold left out), saved whole with two-space
// indentation: mode 0600, replaced, never written through a link or into a
// FIFO or device.
class AnswerDocument {
 public:
  explicit AnswerDocument(const String& path);
  ~AnswerDocument();
  AnswerDocument(const AnswerDocument&) = delete;
  AnswerDocument& operator=(const AnswerDocument&) = delete;

  wxXmlNode* Root();
  // A "UIElement" under `parent` with the attributes in order.
  wxXmlNode* AddElement(wxXmlNode* parent, const std::vector<StringPair>& attributes,
                        const wchar_t* name = L"UIElement");
  // "Error" under the root: "Sorry! Unable to find the control:-<label>".
  void AddError(const String& label);
  bool Save();

 private:
  String m_path;
  std::unique_ptr<wxXmlDocument> m_doc;
};

// The error answer alone; false when it could not be saved.
bool WriteErrorAnswer(const String& path, const String& label);

}  // namespace qvauto
