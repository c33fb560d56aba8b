/*
 * Measures paper values, asks the process-wide BookTrimCalculator about them and works out which
 * finished sizes the papers allow. Sizes leave MeasureSize in thousandths of a point and are
 * divided by 1000 before the calculator sees them, so 612000 goes in as 612.
 * ProcessBookletCalculator holds no state of its own: a change made through it is seen by everyone
 * who uses the calculator. OpenBookletCalculator comes first, and the paper checks then take the
 * calculator it returns.
 */
#include "quillset/ui/bookletcontrols/BookletCalculator.h"

#include <algorithm>
#include <cmath>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"

namespace bmrules {

// The text is parsed only when the model's answer is negative. An "x" anywhere in the value picks
// the separator, so "612x792" splits at the "x" and "612 792" at the blank.
bool MeasureSize(const ZQControlInfo& model, const String& value, int32_t& width, int32_t& height) {
  if (model.GetCustomSizeInfo(value, width, height, L"Point") >= 0) return true;
  const String separator = value.find('x') != String::npos ? L"x" : L" ";
  return ZQCustomSizeInfo::ParseSizeText(value, width, height, L"Point", L"Point", separator);
}

// Works out the smallest body and cover for the finished size as it stands, then turns each paper
// limit, orientation and ratio into a bound on the finish height and on the finish width. Each
// dimension is bounded with the other held at its present value, so the limits must be asked for
// again after either one changes.
FinishLimits NarrowFinishLimits(const BookTrimFinishInputs& in, const FinishPaperBounds& papers) {
  struct Range {
    double low, high;
    // The low bound wins in an empty range: low 10 and high 5 give 10 for any value. std::clamp
    // would be undefined there.
    double Clamp(double v) const { return std::max(low, std::min(high, v)); }
  };
  // Intersects the calculator's range with the page's: 100 to 1000 with 200 to 900 gives 200 to
  // 900. The result may be empty, with low above high.
  auto bounded = [](double low, double high, double boundLow, double boundHigh) {
    return boundHigh > 0 ? Range{std::max(low, boundLow), std::min(high, boundHigh)} : Range{low, high};
  };
  const Range bodyW = bounded(in.bodyWidthMin, in.bodyWidthMax, papers.bodyWidthMin, papers.bodyWidthMax);
  const Range bodyH = bounded(in.bodyHeightMin, in.bodyHeightMax, papers.bodyHeightMin, papers.bodyHeightMax);
  const Range coverW = bounded(in.coverWidthMin, in.coverWidthMax, papers.coverWidthMin, papers.coverWidthMax);
  const Range coverH = bounded(in.coverHeightMin, in.coverHeightMax, papers.coverHeightMin, papers.coverHeightMax);
  const double trimsMin = in.headMin + in.footMin, trimsMax = in.headMax + in.footMax;
  // The smallest papers of the finished size as it stands.
  const double bodyWidth = bodyW.Clamp(std::max(in.bodyWidthMin, in.finishWidth + trimsMin));
  const double bodyHeight = bodyH.Clamp(std::max(in.bodyHeightMin, in.finishHeight + in.faceMin));
  const double coverWidth = coverW.Clamp(bodyWidth);
  // The cover wraps both leaves and the spine: finish height 400, face 10 and spine 20 need 2 *
  // 400 + 2 * 10 + 20 = 840.
  const double coverHeight =
      coverH.Clamp(std::max(in.coverHeightMin, 2 * in.finishHeight + 2 * in.faceMin + in.spine));
  FinishLimits out;
  out.widthMin = in.finishWidthLow;
  out.widthMax = in.finishWidthHigh;
  out.heightMin = in.finishHeightLow;
  out.heightMax = in.finishHeightHigh;
  // Each rule only raises a minimum or lowers a maximum, and the papers above come from `in`, not
  // from `out`, so the order of the rules does not matter. A minimum that ends above its maximum
  // is kept, since WidthFits and HeightFits read it as no fit.
  auto atLeast = [](double& low, double v) { low = std::max(low, v); };
  auto atMost = [](double& high, double v) { high = std::min(high, v); };
  // The finish height: the body's height less the face, half the cover's
  // height less the spine and the face; the cover fed as it must be.
  atLeast(out.heightMin, bodyH.low - in.faceMax);
  atMost(out.heightMax, bodyH.high - in.faceMin);
  atLeast(out.heightMin, (coverH.low - in.spine) / 2 - in.faceMax);
  atMost(out.heightMax, (coverH.high - in.spine) / 2 - in.faceMin);
  // The finish height at which the cover is exactly as high as it is wide: cover width 840, spine
  // 20 and face 10 give 820 / 2 - 10 = 400. Orientation 1 needs a cover at least that high,
  // orientation 0 one at most that high; the body rules below work the same way.
  const double coverTurn = (coverWidth - in.spine) / 2 - in.faceMin;
  if (in.coverOrientation == 1) atLeast(out.heightMin, coverTurn);
  if (in.coverOrientation == 0) atMost(out.heightMax, coverTurn);
  if (in.bodyOrientation == 0) atMost(out.heightMax, bodyWidth - in.faceMin);
  if (in.bodyOrientation == 1) atLeast(out.heightMin, bodyWidth - in.faceMin);
  // The body's ratio as the calculator rounds it: hundredths, half up.
  double ratioLow = 0, ratioHigh = 0;
  const bool lowRatio = in.ratioChecked && in.ratioMinimum > 0;
  const bool highRatio = in.ratioChecked && in.ratioMaximum < 1e49;
  // The ratio is width over height. A minimum of 0.70 admits everything that rounds to it, so the
  // bound becomes 0.695.
  if (lowRatio) ratioLow = std::trunc((in.ratioMinimum + 0.005) * 100) / 100 - 0.005;
  // A maximum of 1.40 becomes just under 1.405; the 1e-9 keeps 1.405 itself out, because it would
  // round up to 1.41.
  if (highRatio) ratioHigh = (std::trunc((in.ratioMaximum + 0.005) * 100) + 1) / 100 - 0.005 - 1e-9;
  if (lowRatio && ratioLow > 0) atMost(out.heightMax, bodyWidth / ratioLow - in.faceMin);
  if (highRatio && ratioHigh > 0) atLeast(out.heightMin, bodyWidth / ratioHigh - in.faceMin);
  // The finish width: the body's width less the head and foot (the cover is
  // at least as wide as the body and at most the finish width plus them).
  atLeast(out.widthMin, bodyW.low - trimsMax);
  // Without head and foot trimming, the body's greatest width sets no upper limit on the finish
  // width.
  if (in.headFootTrimmed) atMost(out.widthMax, bodyW.high - trimsMin);
  atLeast(out.widthMin, coverW.low - trimsMax);
  atMost(out.widthMax, coverW.high - trimsMin);
  // The orientation and ratio rules again, solved for the width with the height fixed, so the
  // directions are reversed: orientation 1 now caps the width. For a body height of 800, a low
  // ratio of 0.695 and trims of 20, the least width is 556 - 20 = 536.
  if (in.coverOrientation == 1) atMost(out.widthMax, coverHeight - trimsMin);
  if (in.coverOrientation == 0) atLeast(out.widthMin, coverHeight - trimsMin);
  if (in.bodyOrientation == 0) atLeast(out.widthMin, bodyHeight - trimsMin);
  if (in.bodyOrientation == 1) atMost(out.widthMax, bodyHeight - trimsMin);
  if (lowRatio) atLeast(out.widthMin, bodyHeight * ratioLow - trimsMin);
  if (highRatio) atMost(out.widthMax, bodyHeight * ratioHigh - trimsMin);
  return out;
}

// ---- the process's calculator ----

int32_t ProcessBookletCalculator::SetTrimType(uint32_t type, TrimChangeList& changes) {
  return BookTrimCalculator::SetTrimType(type, changes);
}
int32_t ProcessBookletCalculator::SetSwitch120(bool on, TrimChangeList& changes) {
  return BookTrimCalculator::SetSwitch120(on, changes);
}
int32_t ProcessBookletCalculator::SetSwitch121(bool on, TrimChangeList& changes) {
  return BookTrimCalculator::SetSwitch121(on, changes);
}
int32_t ProcessBookletCalculator::SetBinding(int32_t code, TrimChangeList& changes) {
  return BookTrimCalculator::SetMode(code, changes);
}
int32_t ProcessBookletCalculator::SetValue(int32_t parameter, const String& name, double width, double height,
                                           bool shortEdge, TrimChangeList& changes) {
  // Any parameter other than 110 counts as the body.
  const wchar_t side = parameter == 110 ? kTrimCoverSide : kTrimBodySide;
  // The named copy keeps the characters behind wc_str() alive for the whole call.
  const wxString n = name;
  return BookTrimCalculator::SetValue(side, n.wc_str(), width, height, shortEdge ? 1 : 0, changes);
}
bool ProcessBookletCalculator::CheckValue(int32_t parameter, const String& name, double width, double height,
                                          bool shortEdge) {
  int32_t reason = 0;
  return CheckValueWithReason(parameter, name, width, height, shortEdge, reason);
}
bool ProcessBookletCalculator::CheckValueWithReason(int32_t parameter, const String& name, double width,
                                                    double height, bool shortEdge, int32_t& reason) {
  const wchar_t side = parameter == 110 ? kTrimCoverSide : kTrimBodySide;
  const wxString n = name;
  reason = 0;
  return BookTrimCalculator::CheckValue(side, n.wc_str(), width, height, shortEdge ? 1 : 0, &reason);
}
int32_t ProcessBookletCalculator::SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                                                TrimChangeList& changes) {
  // Numbers and values are read in pairs, so the shorter list sets the count: three numbers with
  // two values pass two pairs.
  const int count = int(std::min(numbers.size(), values.size()));
  return BookTrimCalculator::SetParameters(numbers.data(), values.data(), count, changes);
}
void ProcessBookletCalculator::GetFinishLimits(double& widthMin, double& widthMax, double& heightMin,
                                               double& heightMax) {
  // Set before the handle is tested, so that the outputs are defined without a calculator state.
  widthMin = heightMin = 0;
  widthMax = heightMax = 99999.99;
  if (BookTrimHandle h = BookTrimCalculator::GetHandle()) BookTrimGetFinishRatioLimits(h, widthMin, widthMax, heightMin, heightMax);
}

FinishLimits ProcessBookletCalculator::GetPaperFinishLimits(const FinishPaperBounds& papers) {
  BookTrimFinishInputs in;
  // The qualified name runs the base version, which calls this class's GetFinishLimits and leaves
  // the papers out of account.
  if (!BookTrimGetFinishInputs(BookTrimCalculator::GetHandle(), in)) return BookletCalculator::GetPaperFinishLimits(papers);
  return NarrowFinishLimits(in, papers);
}

// The result points to a static object, so callers must not delete it. Session and model serve
// only to open the calculator; one that is already open is used as it is.
BookletCalculator* OpenBookletCalculator(int32_t session, const ZQControlInfo& model) {
  static ProcessBookletCalculator process;
  if (model.m_iBMVersion < 40 || !model.FindControl(L"*ZQBookTrimType")) return nullptr;
  if (BookTrimCalculator::IsOpen()) return &process;
  return BookTrimCalculator::Open(session, &model) ? &process : nullptr;
}

// ---- paper checks ----

int32_t ParameterForSide(wchar_t side) { return side == kTrimCoverSide ? 110 : 109; }

bool CheckPaperSize(const ZQControlInfo& model, BookletCalculator& calculator, const PaperCheck& check,
                    int32_t* reason, double* width, double* height) {
  int32_t unused = 0;
  // Gives the lambda a place to write even when the caller wants no reason. It stays 0 when no
  // size could be measured, which tells that case from a refusal with a reason.
  int32_t& why = reason ? *reason : unused;
  why = 0;
  auto ask = [&](const String& sizeText, const String& name, bool shortEdge) {
    int32_t w = 0, h = 0;
    if (!MeasureSize(model, sizeText, w, h)) return false;
    // Written only after the size has measured, so the caller's values stay as they were on a
    // failed measurement.
    if (width) *width = w / 1000.0;
    if (height) *height = h / 1000.0;
    return calculator.CheckValueWithReason(check.parameter, name, w / 1000.0, h / 1000.0, shortEdge, why);
  };
  if (!check.catalogId) return ask(check.value, check.value, check.valueShortEdge);
  if (model.IsConfigModeOn()) {
    KeyValuePairList members;
    if (model.GetPaperCatalogEntryForKey(check.value, members) < 0) return false;
    // Stops at the first member accepted, so the outputs describe that one. When all are refused,
    // they describe the last member that could be measured.
    for (const StringPair& m : members)
      if (ask(m.value, check.value, model.IsPaperCatalogEntryShortEdgeFed(check.value, m.key))) return true;
    return false;
  }
  String size;
  bool custom = false;
  if (model.QueryPaperCatalog(check.value, size, custom) < 0) return false;
  return ask(size, check.namedBySize ? size : check.value, model.IsPaperCatalogEntryShortEdgeFed(check.value, String()));
}

bool FedShortEdgeFirst(const ZQControlInfo& model, const String& value) { return model.IsSizeShortEdgeFirst(value); }

PaperCheck PaperCheckFor(const ZQControlInfo& model, int32_t parameter, const String& value, bool catalogId) {
  PaperCheck check;
  check.parameter = parameter;
  check.value = value;
  check.catalogId = catalogId;
  // Set for plain values only; for a catalog id, CheckPaperSize asks the model for the feed of the
  // entry or member.
  check.valueShortEdge = !catalogId && FedShortEdgeFirst(model, value);
  return check;
}

PaperHandOver PaperForCalculator(const ZQControlInfo& model, const String& value) {
  PaperHandOver paper;
  paper.value = value;
  int32_t width = 0, height = 0;
  if (!MeasureSize(model, value, width, height)) {
    paper.value = value == ZQControlInfo::GetCustomPrintSizeOption() ? ZQControlInfo::GetCustomPageSizeOption()
                                                                      : String(L"612 792");
    // MeasureSize leaves its outputs alone on failure, so they are cleared in case the substitute
    // does not measure either.
    width = height = 0;
    MeasureSize(model, paper.value, width, height);
  }
  paper.width = width / 1000.0;
  paper.height = height / 1000.0;
  // Asked of paper.value, which may be the substitute, so that the feed belongs to the size handed
  // over.
  paper.shortEdge = FedShortEdgeFirst(model, paper.value);
  return paper;
}

}  // namespace bmrules
