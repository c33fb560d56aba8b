// Reader of the printer description (a PPD text with the maker's extension
// keywords) into one job-settings model, and of the UI-configuration XML.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/strconv.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;
class ZQOptionControl;
class ZQToken;
class ZQValueControl;

class ZQParser {
 public:
  explicit ZQParser(ZQControlInfo* owner);
  virtual ~ZQParser();
  ZQParser(const ZQParser&) = delete;
  ZQParser& operator=(const ZQParser&) = delete;

  // A hidden value setting for a custom-size parameter (indices 1 to 6), in
  // the pane of its base setting; none for another index or without the base.
  virtual ZQValueControl* CreateCustomSizeControl(int index);

  // Reads the file as text (CR LF becomes LF), converts it with the converter
  // and parses it. ZQ_FAILED when it is no regular file within the size limit
  // (qvos::ReadWholeFile), cannot be read or converted, or is no description:
  // a text that holds more than blanks begins with a keyword ("*" and a
  // letter or "%") on a first line without control characters.
  ZQResult ReadPrinterDescription(const String& path, const wxMBConv& converter);
  // Runs the keyword loop over a copy of an in-memory description; 0 unless
  // the tokenizer cannot be made.
  ZQResult ParseText(const wchar_t* text, std::size_t length);
  // The UI-configuration XML: the children of each "UIConfig" element's
  // children become the pair list; a "Presets" or "BriskPresets" document's
  // presets go to the model. ZQ_FAILED when the file cannot be read, is not
  // well-formed, or is larger than the settings files' limit (a presets
  // document: than the presets' limit, as the preset files below).
  ZQResult ReadUIConfiguration(const String& path);
  ZQResult ReadUIConfigurationList(const String& path, std::vector<StringPair>& pairs);
  // Job presets: every child of the top-level elements, appended in order.
  // ZQ_FAILED, nothing appended, when the root is "BriskPresets" or the file
  // cannot be read or is not well-formed.
  ZQResult ReadPresetList(const String& path, std::vector<ZQPresetRecord>& presets);
  // The whole file with CR LF read as LF; false when it is no regular file
  // within the size limit or cannot be read.
  static bool ReadTextModeFile(const String& path, std::string& bytes);
  // The same within `limit` (no more than the limit in force).
  static bool ReadTextModeFile(const String& path, std::string& bytes, std::uint64_t limit);
  // A description's bytes as ReadPrinterDescription reads them: CR LF as LF,
  // a UTF-8 byte-order mark choosing UTF-8, then the converter's text. ASCII,
  // ISO-8859-1, Windows-1252, UTF-8 and the single-byte code pages of a
  // qvtext::CodePageConverter are decoded directly unless `direct` is false;
  // the text is the converter's either way. False when the converter refuses
  // the bytes.
  static bool DecodeDescriptionText(std::string bytes, const wxMBConv& converter, std::wstring& text,
                                    bool direct = true);
  // The simplified view's preset tiles; the root must be "BriskPresets".
  ZQResult ReadBriskPresetTiles(const String& path, std::vector<ZQBriskPresetTile>& tiles);

  // One side of a UI constraint: a key and an option (empty for none), parts
  // of the text read, which the parser holds as long as it lives.
  struct ConstraintSide {
    std::wstring_view key;
    std::wstring_view option;
  };
  // Consecutive entries 2k, 2k+1: the constraining and the constrained side
  // of one UI constraint.
  const std::vector<ConstraintSide>& GetConstraints() const { return m_vConstraints; }
  // The same sides as key/option pairs.
  std::vector<StringPair> GetConstraintList() const;
  bool HasKeywordIndex() const { return m_bKeywordIndex; }
  bool DecodesHexEscapes() const { return m_bDecodeHex; }
  // One left-to-right pass: "<" hexadecimal digits ">" becomes the character
  // of the low 16 bits of the number; anything else stays as it is.
  void DecodeHexEscapes(String& text) const;
  static int GetCustomSizeControlIndex(const String& keyword, bool width, int scope);

 private:
  // The text read, held while the parser lives; a text read before it stays
  // held with it.
  struct HeldText;
  struct HeldTextRelease {
    void operator()(HeldText* text) const;
  };
  // Room for the text of the next read, held from now on.
  HeldText& HoldText();
  // Exchanges the options' room with the held text's, which keeps it for
  // the thread's next read.
  void SwapHeldOptions();
  void RunKeywordLoop(ZQToken& tok);
  void ParseFeaturePane(ZQToken& tok);
  // The text is tokenised in place; buffer[length] must be writable.
  ZQResult ParseBuffer(wchar_t* buffer, std::size_t length);
  // The keywords that the remaining-keyword table names, by their kind.
  void ParseOtherKeyword(ZQToken& tok, int keyword);
  void ParseSubPane(ZQToken& tok);
  void ParseSettingSubPane(ZQToken& tok);
  void ParseHeaderComment(ZQToken& tok);
  void ParseShortcut(ZQToken& tok);
  // Setting blocks.
  void ParseSettingBlock(ZQToken& tok);
  ZQResult ParseOptions(ZQToken& tok, std::vector<StringPair>& options);
  ZQResult ParseNoteSetting(ZQToken& tok, const String& pane, const String& flags);
  ZQResult ParseRangeSetting(ZQToken& tok, const String& key, const String& flags, const String& pane);
  ZQResult ParseFloatRangeSetting(ZQToken& tok, const String& key, const String& flags, const String& pane);
  // Constraint sources.
  ZQResult ParseUIConstraints(ZQToken& tok);
  ZQResult ParseKeywordIndex(ZQToken& tok);
  // Sizes and fonts.
  void ParseCustomSizeParameter(ZQToken& tok, const String& keyword);
  void ParseSizeValue(ZQToken& tok, bool dimension);
  void ParseFonts(ZQToken& tok);
  void ParseFontAttribute(ZQToken& tok);
  // Descriptions without the maker's extensions.
  void ParsePlainGroup(ZQToken& tok, bool open);
  void ParsePlainUIBlock(ZQToken& tok);
  void SkipPlainLine(ZQToken& tok);

  // The printer-description default with its option's text, the options in
  // order, and the registration; the control is deleted when refused.
  void RegisterOptions(std::unique_ptr<ZQOptionControl> control, std::vector<StringPair>& options,
                       const String& defaultValue);
  // Reads the display text after a key that a slash ended; when the key ended
  // otherwise, the key itself (less a leading "*") if keyAsText, else the
  // next text token. False at the end.
  bool ReadKeyText(ZQToken& tok, const String& key, String& text, bool keyAsText = true);
  void CleanDisplayText(String& text, bool trim) const;
  // Skips what is left of the current line, never the next line; false at
  // the end of the text.
  static bool SkipRestOfLine(ZQToken& tok);

  ZQControlInfo* m_pOwner;
  std::unique_ptr<HeldText, HeldTextRelease> m_pText;
  std::vector<ConstraintSide> m_vConstraints;
  // The options of the block being read, kept from block to block.
  std::vector<StringPair> m_vOptions;
  std::vector<StringPair> m_vUIConfigPairs;
  bool m_bDecodeHex;
  bool m_bKeywordIndex = false;
  // Set while reading a description without any of the maker's keywords.
  bool m_bPlain = false;
  String m_strPlainGroup;
};
