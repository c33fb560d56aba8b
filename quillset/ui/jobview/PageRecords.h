// The pages a job preview shows: where each page's picture is, what kind of
// page it is, and its sizes and settings.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"

// A page's picture file and the quarter turns (clockwise) it still needs.
class PageSource {
 public:
  PageSource() = default;
  PageSource(const String& path, int8_t quarterTurns) : m_szPath(path), m_cQuarterTurns(quarterTurns) {}
  virtual ~PageSource() = default;
  String m_szPath;  // empty while the picture is not fetched
  int8_t m_cQuarterTurns = 0;
};

class PageProps {
 public:
  PageProps() = default;
  PageProps(const PageProps& other) = default;
  PageProps& operator=(const PageProps& other) = default;
  virtual ~PageProps() = default;
  SizeInfo m_pageSize;    // hundredths of a point
  SizeInfo m_secondSize;  // the page list keeps it equal to the page size
  std::vector<StringPair> m_settings;
  bool m_bMarked = false;
};

class PageInfo {
 public:
  enum Kind : int { kBody = 0, kBlank = 1, kTab = 2 };
  PageInfo(const PageSource& source, int kind, const PageProps& props);
  // A copy is never marked.
  PageInfo(const PageInfo& other);
  PageInfo& operator=(const PageInfo&) = delete;
  virtual ~PageInfo() = default;

  // (0, 0) when the second size equals the page size.
  SizeInfo GetSecondSize() const;
  String GetSettingValue(const String& key) const;
  bool IsDuplex() const;
  // The first properties take these; returns the marked flag.
  bool SetProperties(const PageProps& props);

  PageSource m_source;
  int m_iKind = kBody;
  PageProps m_props;
  PageProps m_secondProps;
};
