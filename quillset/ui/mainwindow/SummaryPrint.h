// The printed job summary of a main window: every job's settings, page by
// page, as an HTML document printed with the toolkit's HTML printing.
#pragma once

#include <memory>

#include "framework/String.h"
#include "quillset/ui/mainwindow/SummaryRules.h"

class QVFrameBase;
class wxHtmlEasyPrinting;

// Where the document goes. The toolkit's printer (the print dialog, then the
// printer) unless another target is installed.
class SummaryPrintTarget {
 public:
  virtual ~SummaryPrintTarget();
  // The printer carries the fonts, the footer and the print data.
  virtual bool Print(wxHtmlEasyPrinting& printer, const String& html, const String& footer) = 0;
};
// Returns the previous target; none restores the toolkit's printer.
SummaryPrintTarget* SetSummaryPrintTarget(SummaryPrintTarget* target);

// Prints to a PostScript file, without a dialog.
class SummaryFileTarget : public SummaryPrintTarget {
 public:
  explicit SummaryFileTarget(const String& path) : m_path(path) {}
  bool Print(wxHtmlEasyPrinting& printer, const String& html, const String& footer) override;

 private:
  String m_path;
};

// The pages of the frame as the summary walks them: a page's own settings
// and its sub-groups' titles and settings; a page not built yet has none.
std::vector<qvmain::SummaryPage> CollectSummaryPages(QVFrameBase& frame);
// The frame's answers to the summaries' questions; job -1 reads the values
// the window shows. None without a session model.
std::unique_ptr<qvmain::SummaryRowSource> NewFrameRowSource(QVFrameBase& frame);
// The rows of one job.
String BuildFrameJobSummary(QVFrameBase& frame, int job);
// The whole document, as it is printed.
String BuildFrameSummaryDocument(QVFrameBase& frame);
// The fonts' face and the seven HTML font sizes in points.
String SummaryFontFace();
const int* SummaryFontSizes();
// Prints the summary of every job of the frame's session; nothing without
// jobs or pages.
void PrintSummary(QVFrameBase& frame);
