// The book trim calculator as the booklet pages, the Layout tab and the media
// dialogs reach it: the calculator interface, the process's calculator for a
// session, size measuring and the paper checks against it. Window-free.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

class ZQControlInfo;

namespace bmrules {

// A size value in thousandths of a point: a size the model knows (option
// keyword, custom option, catalog size), else a "w h" text in points (blank
// or "x" between). False, outputs untouched, when it is neither.
bool MeasureSize(const ZQControlInfo& model, const String& value, int32_t& width, int32_t& height);

// The papers a page can offer beside the calculator's own limits, in
// points: the body's and the cover's custom width and height ranges; a range
// whose maximum is 0 bounds nothing.
struct FinishPaperBounds {
  double bodyWidthMin = 0, bodyWidthMax = 0, bodyHeightMin = 0, bodyHeightMax = 0;
  double coverWidthMin = 0, coverWidthMax = 0, coverHeightMin = 0, coverHeightMax = 0;
};
// The finished sizes a body and a cover paper can carry, in points. A side
// whose minimum lies above its maximum fits no paper.
struct FinishLimits {
  double widthMin = 0, widthMax = 99999.99, heightMin = 0, heightMax = 99999.99;
  bool WidthFits() const { return widthMin <= widthMax; }
  bool HeightFits() const { return heightMin <= heightMax; }
};
// The calculator's finish limits narrowed, one finished dimension at a time
// (the other as it stands), to the sizes whose smallest body and cover, as
// a page computes them under trimming by finish size, lie within the
// papers' limits and are fed as each side takes them: the body height is
// the finish height plus the face trim, its width the finish width plus the
// head and foot trims (within the trims' limits when the book trims head
// and foot); the cover as wide as the body, at most the finish width plus
// the largest head and foot, and as high as twice the finish height and the
// face plus the spine.
FinishLimits NarrowFinishLimits(const BookTrimFinishInputs& in, const FinishPaperBounds& papers);

// ---- the book trim calculator as the pages reach it ----
class BookletCalculator {
 public:
  virtual ~BookletCalculator() = default;
  virtual int32_t SetTrimType(uint32_t type, TrimChangeList& changes) = 0;
  virtual int32_t SetSwitch120(bool on, TrimChangeList& changes) = 0;
  virtual int32_t SetSwitch121(bool on, TrimChangeList& changes) = 0;
  // The calculator's binding code.
  virtual int32_t SetBinding(int32_t code, TrimChangeList& changes) = 0;
  // Parameter 109 body, 110 cover; points.
  virtual int32_t SetValue(int32_t parameter, const String& name, double width, double height, bool shortEdge,
                           TrimChangeList& changes) = 0;
  virtual bool CheckValue(int32_t parameter, const String& name, double width, double height, bool shortEdge) = 0;
  // The same check with the reason of a refusal (1 body ratio, 2 wrong
  // orientation, 3 outside the limits); 0 when the calculator names none.
  virtual bool CheckValueWithReason(int32_t parameter, const String& name, double width, double height,
                                    bool shortEdge, int32_t& reason) {
    reason = 0;
    return CheckValue(parameter, name, width, height, shortEdge);
  }
  virtual int32_t SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                                TrimChangeList& changes) = 0;
  // 0 and 99999.99 both ways without a calculator state.
  virtual void GetFinishLimits(double& widthMin, double& widthMax, double& heightMin, double& heightMax) = 0;
  // The finish limits narrowed to what the papers can carry; without a
  // calculator state the limits themselves.
  virtual FinishLimits GetPaperFinishLimits(const FinishPaperBounds&) {
    FinishLimits limits;
    GetFinishLimits(limits.widthMin, limits.widthMax, limits.heightMin, limits.heightMax);
    return limits;
  }
};

// The process's book trim calculator (closed: -4000, no records).
class ProcessBookletCalculator : public BookletCalculator {
 public:
  int32_t SetTrimType(uint32_t type, TrimChangeList& changes) override;
  int32_t SetSwitch120(bool on, TrimChangeList& changes) override;
  int32_t SetSwitch121(bool on, TrimChangeList& changes) override;
  int32_t SetBinding(int32_t code, TrimChangeList& changes) override;
  int32_t SetValue(int32_t parameter, const String& name, double width, double height, bool shortEdge,
                   TrimChangeList& changes) override;
  bool CheckValue(int32_t parameter, const String& name, double width, double height, bool shortEdge) override;
  bool CheckValueWithReason(int32_t parameter, const String& name, double width, double height, bool shortEdge,
                            int32_t& reason) override;
  int32_t SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                        TrimChangeList& changes) override;
  void GetFinishLimits(double& widthMin, double& widthMax, double& heightMin, double& heightMax) override;
  FinishLimits GetPaperFinishLimits(const FinishPaperBounds& papers) override;
};

// The booklet maker's calculator for a session: the process's book trim
// calculator when the model's booklet maker is of version 40 or later and
// has "*ZQBookTrimType"; the open one is used, else it is opened for the
// session. None otherwise, or when it cannot be opened.
BookletCalculator* OpenBookletCalculator(int32_t session, const ZQControlInfo& model);

// The calculator's parameter of a paper side ('m' body 109, 'n' cover 110).
int32_t ParameterForSide(wchar_t side);

// Whether the calculator accepts a paper for the parameter. A catalog id is
// checked by its size: in family mode by each member's size (the first
// accepted answers), else by the entry's size, named to the calculator by
// the id or, with namedBySize, by the size. Any other value is measured
// itself (valueShortEdge: it is fed short edge first). False when a size
// does not measure; the refusal's reason, the measured size in points.
struct PaperCheck {
  int32_t parameter = 109;
  String value;
  bool catalogId = false;
  bool namedBySize = false;
  bool valueShortEdge = false;
};
bool CheckPaperSize(const ZQControlInfo& model, BookletCalculator& calculator, const PaperCheck& check,
                    int32_t* reason = nullptr, double* width = nullptr, double* height = nullptr);

// Whether a paper value is fed short edge first: a size of the page-size
// setting as the description feeds it (long edge first when it says
// nothing), any other size (a "w h" text) when it is narrower than high.
bool FedShortEdgeFirst(const ZQControlInfo& model, const String& value);
// The check of a page's paper value, fed as FedShortEdgeFirst says.
PaperCheck PaperCheckFor(const ZQControlInfo& model, int32_t parameter, const String& value, bool catalogId);
// What a page hands the calculator for a paper value: the value, its size
// in points and its feed. A value without a size goes as US Letter
// ("612 792"), "CustomPrintSize" as the custom page-size option.
struct PaperHandOver {
  String value;
  double width = 0, height = 0;
  bool shortEdge = false;
};
PaperHandOver PaperForCalculator(const ZQControlInfo& model, const String& value);

}  // namespace bmrules
