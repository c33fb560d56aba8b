// The square-fold trimmer (burnishing, face trim and the finished width it
// leaves) and the three-way trimmer (its own page size, the finished size
// between head and foot and its shift), each beside a picture of the booklet
// that follows the settings. The rows are built by AddControlsForKeys.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUITrimPageSize;
class wxDC;
class wxPaintEvent;
class wxStaticText;

class QVUISquareFoldTrim : public QVGroupControls {
 public:
  // Attribute types of the group's controls.
  enum : int {
    kTrimmer = 0,
    kTrimAmount = 1,
    kSquareFinish = 2,
    kCrossProcess = 3,
    kThreeWayFinish = 4,
    kAdjustment = 5,
    kTrimPageSize = 6,
  };
  QVUISquareFoldTrim(int instance, wxWindow* parent, const String& name);
  // Builds the rows once: the group's other keys first, then the three-way
  // rows, then the square-fold rows.
  void AddControlsForKeys(const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // After the controls were loaded from the model: the finished widths and
  // the trim texts computed again.
  void RefreshTrims();
  void EnableSquareFoldValues(bool on);
  // The customisation host: the trimmer's shown or locked state copied to
  // every key of the group.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  // The trimmer's shown state and value enable the group's controls (the
  // customisation host only).
  void ApplyTrimmerVisibility();
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void OnPresetApplied() override;
  void RefreshAll() override;
  void RefreshAllControls() override;
  void OnMediaRefresh(bool notify) override;

  bool HasSquareFold() const { return m_squareFold; }
  bool HasCrossProcess() const { return m_crossProcess; }
  int GetIndent() const { return m_indent; }
  int GetCaptionRoom() const { return m_captionRoom; }
  QVUITrimPageSize* GetTrimPageSize() const { return m_trimPageSize; }
  wxStaticText* GetTopText() const { return m_topText; }
  wxStaticText* GetBottomText() const { return m_bottomText; }
  const wxBitmap& GetPicture(int index) const { return m_pictures[index]; }
  const qvfeature::HeadFootLimits& GetLimits() const { return m_limits; }
  // Where the last paint put the two pictures (empty when not drawn) and
  // which strips it covered.
  struct PreviewState {
    wxRect squareFold, crossProcess;
    bool squareFoldCovered = false, crossProcessCovered = false;
  };
  const PreviewState& GetPreviewState() const { return m_preview; }

  // Three-way rules.
  void ResetThreeWayValues();
  void UpdateThreeWayFinishWidth();
  void UpdateTrimAdjustment();
  void UpdateTopBottomTrims(bool toMinimum);
  // The three-way values reset, and the session's rules of the trimmer
  // (off: the top and bottom trims back at their defaults).
  void ResetTopBottomTrims();
  bool IsSizeWithinHeadFootLimits(const String& size);
  void UpdateTrimTexts();

 private:
  void BuildCrossProcessRows();
  void BuildSquareFoldRows();
  void ReadHeadFootLimits();
  void UpdateSquareFinishWidth(QVUIBase* source);
  void UpdateTrimFloatWidth(QVUIBase* source);
  void ApplyCrossProcess(QVUIBase* control, bool byUser);
  // The sheet size of the three-way rules, resolved from the page-size key
  // (or `size`); false when it cannot be measured.
  bool ResolveThreeWaySize(const String* size, int32_t& width, int32_t& height, String& resolved);
  String Current(const String& key) const;
  int32_t Number(const String& key) const;
  qvfeature::TrimRange Range(const String& key, unsigned* decimals = nullptr) const;
  void SetNumber(QVUIBase* control, long value);
  void SetRange(QVUIBase* control, long minimum, long maximum);
  int32_t Scale() const;
  // The page-size key, the page size and the paper catalog entry enabled
  // while the three-way trimmer is off; through the main window too when
  // `everywhere`, the catalog entry then only with a paper catalog.
  void LockPageSizes(bool on, bool everywhere);
  void OnPaint(wxPaintEvent& event);
  void DrawSquareFoldPreview(wxDC& dc);
  void DrawCrossProcessPreview(wxDC& dc);
  int StateIconWidth(QVUIBase* control) const;

  std::vector<String> m_squareFoldKeys;
  wxBitmap m_pictures[4];
  std::vector<String> m_crossProcessKeys;
  bool m_crossProcess = false;
  bool m_squareFold = false;
  int m_indent = 0;
  // The extra room the cross-process captions take beside the picture.
  int m_captionRoom = 0;
  QVUITrimPageSize* m_trimPageSize = nullptr;
  wxStaticText* m_topText = nullptr;
  wxStaticText* m_bottomText = nullptr;
  String m_topLabel, m_bottomLabel;
  qvfeature::HeadFootLimits m_limits;
  PreviewState m_preview;
};
