#include "tintkit/coreui/OptionDescriptions.h"

#include <wx/intl.h>

#include "tintkit/coreui/ColorSetupData.h"

namespace {

const char* FixedText(int id) {
  switch (id) {
    case 6000:
      return "Settings for CMYK and grayscale data.";
    case 6001:
      return "Settings for handling RGB and Lab data.";
    case 6002:
      return "Setting for handling spot color data.";
    case 6003:
      return "Setting for handling all color conversion for the output device.";
    case 6004:
      return "Settings for handling custom processing of gray objects.";
    case 6005:
      return "The last date and time the calibration was updated.";
    case 6008:
    case 6031:
      return "Use \"Device Link\" to set a custom transformation for CMYK and grayscale data.";
    case 6011:
    case 6037:
      return "Use \"Source\" to set a default source profile for RGB data. Embedded profile control is available in "
             "expert settings.";
    case 6012:
    case 6038:
      return "Use \"Device Link\" to set a custom transformation for RGB data.";
    case 6016:
    case 6044:
      return "Settings for handling custom processing of gray RGB objects. RGB is considered gray when R, G and B "
             "values are equal (R=G=B).";
    case 6018:
    case 6046:
      return "Settings for handling custom processing of gray CMYK objects. CMYK is considered gray when C, M and Y "
             "values are all equal to zero.";
    case 6022:
    case 6052:
      return "Uses selected profile for output conversions.";
    case 6033:
      return "Honors profiles that are optionally included with CMYK data. When CMYK profiles are embedded, the Lab "
             "rendering intent is used and CMYK specific controls are ignored.";
    case 6035:
      return "Simulates the media white of the source CMYK by adding toner to the background. Similar to absolute "
             "colorimetric.";
    case 6036:
      return "Use PDF/X output intent as the source profile for CMYK objects.";
    case 6040:
      return "Honors profiles that are optionally included with RGB data.";
    case 6042:
      return "Converts RGB data simulating the gamut of the active CMYK Source Profile.";
    case 6048:
      return "Custom processing of 100% black text or vector objects printed over a white background. RGB is "
             "considered black when R, G and B values are all equal to zero. CMYK is considered black when K is "
             "equal to 100% and C, M, Y are all equal to zero.";
    case 6050:
      return "Custom processing of 100% black text or vector objects printed over a colored background. RGB is "
             "considered black when R, G and B values are all equal to zero. CMYK is considered black when K is "
             "equal to 100% and C, M, Y are all equal to zero.";
    case 6053:
      return "Selects the output profile automatically based on print options.";
    case 6058:
      return "Optimizes shadow detail when converting some CMYK source color spaces.";
    default:
      return nullptr;
  }
}

const char kLinkSelected[] =
    "Use selected \"Device Link\" profile. To complete the selection of the device link, select an output profile "
    "marked with a link icon.";

String KeyOf(const OptionQueries& q, int32_t code) { return q.OptionKey(code, q.GetOptionValue(code)); }

}  // namespace

bool DescribeOption(int id, bool jobMode, const OptionQueries& q, String& text) {
  if (id < 6000 || id > 6058) return false;
  if (id == 6006) {
    text = "Printer";
    return true;
  }
  if (const char* fixed = FixedText(id)) {
    text = wxGetTranslation(fixed);
    return true;
  }
  const char* chosen = nullptr;
  switch (id) {
    case 6007:
    case 6030:
      chosen = jobMode ? "Use \"Source\" to set this job's default source profile for CMYK and grayscale data."
                       : "Use \"Source\" to set a server default source profile for CMYK and grayscale data. "
                         "Embedded profile control is available in expert settings.";
      break;
    case 6009:
    case 6032: {
      String shown = q.GetOptionValue(kTintSimulation);
      String key = q.OptionKey(kTintSimulation, shown);
      if (q.IsCmykLinkActive()) {
        chosen = kLinkSelected;
      } else if (key == "NONE" || key == "SIMNONE") {
        const char english[] = "CMYK source set to \"%s\" by-passes conversion and uses calibration.";
        text = FillTextPlaceholders(CheckedFormat(english, wxGetTranslation(english)), {shown});
        return true;
      } else if (key == "MATCHCOPY") {
        chosen = "CMYK source set to \"Huecraft off\" by-passes both conversion and calibration.";
      } else {
        chosen = "Use selected profile for untagged CMYK and grayscale data.";
      }
      break;
    }
    case 6010:
    case 6034: {
      String key = KeyOf(q, kTintSimSpeed);
      if (key == "BETR")
        chosen = jobMode ? "Black channel from the original document is preserved. Recommended for proofing. "
                           "Incompatible with paper simulation."
                         : "Black channel from the original document is preserved. Recommended for proofing.";
      else if (key == "S4X4")
        chosen = "Black channel from the output profile is used for GCR. Recommended for production printing.";
      else if (key == "FAST")
        chosen = jobMode ? "Produces the most vibrant colors. Not recommended for proofing. Incompatible with paper "
                           "simulation."
                         : "Produces the most vibrant colors when accuracy is less of a concern. Not recommended for "
                           "proofing.";
      else if (key == "XGAM")
        chosen = "Shades of cyan, magenta or yellow are not converted in order to produce vibrant colors. Not "
                 "recommended for proofing.";
      else
        return false;
      break;
    }
    case 6013:
    case 6039:
      if (q.IsRgbLinkActive())
        chosen = kLinkSelected;
      else if (KeyOf(q, kTintRGBOverride) == "NONE")
        chosen = "RGB source set to \"None\" uses profile embedded in RGB data.";
      else
        chosen = "Uses selected profile for RGB data.";
      break;
    case 6014:
    case 6041: {
      String key = KeyOf(q, kTintColorRendDict);
      const char* intent = nullptr;
      if (key == "PHOTOGRAPHIC")
        intent = "Prioritizes smooth color transitions typically found in photographs and scanned artwork.";
      else if (key == "PRESENTATION")
        intent = "Prioritizes bright saturated colors typically found in presentation graphics and charts. "
                 "Optimized for mixed-use of graphics and photographs.";
      else if (key == "RELATIVE")
        intent = "Prioritizes color accuracy, while optimizing brightest whites in photographs.";
      else if (key == "ABSOLUTE")
        intent = "Prioritizes color accuracy, while optimizing more color-accurate and possibly less bright whites "
                 "in photographs.";
      text = intent ? String(wxGetTranslation(intent)) : String();
      if (q.IsRgbLinkActive()) text += " " + wxGetTranslation("Applies to Lab conversion only.");
      return true;
    }
    case 6015:
    case 6043:
      chosen = q.GetSpotFlag()
                   ? "Attempts to match the same color as the referenced spot color."
                   : "Attempts to match the color referenced by a simulation of the spot colors included in the "
                     "document.";
      break;
    case 6017:
    case 6045:
    case 6019:
    case 6047: {
      bool rgb = id == 6017 || id == 6045;
      String key = KeyOf(q, rgb ? kTintKOnlyGrayRGB : kTintKOnlyGrayCMYK);
      if (key == "OFF")
        chosen = "Custom processing is not applied.";
      else if (key == "TEXTGRAPHICS")
        chosen = "Custom processing is applied to only text and graphics.";
      else if (key == "TEXTGRAPHICSIMAG")
        chosen = "Custom processing is applied to all object types.";
      else if (rgb)
        chosen = "Gray RGB objects of the selected types are printed using only black toner. When the selection is "
                 "\"Off\", no custom color management is applied to gray RGB objects. RGB is considered gray when "
                 "R, G and B values are equal (R=G=B).";
      else
        chosen = "Gray CMYK objects of the selected types are printed using only black toner. When the selection "
                 "is \"Off\", no custom color management is applied to gray CMYK objects. CMYK is considered gray "
                 "when C, M and Y values are all equal to zero.";
      break;
    }
    case 6020:
    case 6049: {
      String key = KeyOf(q, kTintPureBlack);
      if (key == "BLACKNORMAL" || key == "OFF")
        chosen = "Uses conventional processing of 100% black. Incompatible with black overprint.";
      else if (key == "BLACKPUREON" || key == "ON")
        chosen = "100% black in incoming documents will be printed with 100% black.";
      else if (key == "BLACKRICHON")
        chosen = "100% black in incoming documents will be printed with 100% black plus cyan. Incompatible with "
                 "black overprint.";
      else if (key == "BLACKRICHPURE")
        chosen = "Set cyan, magenta and yellow values to 0% when black is set to 100%.";
      else
        return false;
      break;
    }
    case 6021:
    case 6051: {
      String key = KeyOf(q, kTintBlkOvpCtrl);
      if (key == "OFF")
        chosen = "Use conventional processing by knocking out. May produce white halos around objects.";
      else if (key == "TEXTONLY")
        chosen = "Automatically overprint text only. The background color is preserved.";
      else if (key == "TEXTGRAPHICS")
        chosen = "Automatically overprint text and vector objects. The background color is preserved.";
      else
        return false;
      break;
    }
    default:
      return false;
  }
  text = wxGetTranslation(chosen);
  return true;
}
