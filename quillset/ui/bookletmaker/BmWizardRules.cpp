/*
 * Decides the wizard's next step, its button column and content size, and which settings it
 * records or resets, from the arguments alone. The step functions share the constants of the
 * header, and both treat the cover step as absent when no cover is used. The key lists keep the
 * order in which their sources are read.
 */
#include "quillset/ui/bookletmaker/BmWizardRules.h"

#include <algorithm>

namespace bmrules {

WizardMove NextWizardStep(int shown, int direction, bool coverUsed) {
  WizardMove move;
  if (shown == kFinishStep && direction > 0) {
    move.finish = true;
    move.step = shown;
    return move;
  }
  move.step = shown + direction;
  // Lands beyond the cover step from either side: Next from 0 gives 2, Back from 2 gives 0.
  if (move.step == kCoverStep && !coverUsed) move.step = direction + 1;
  // Nothing lies before the first step.
  if (move.step < kStartStep) move.step = shown;
  return move;
}

int BasicTabStep(int shown, bool coverUsed) { return shown == kCoverStep && !coverUsed ? kSizeStep : shown; }

int GrowableButtonColumn(bool basic, bool helpButton) {
  const int help = helpButton ? 1 : 0;
  return basic ? help : 2 + help;
}

WizardContentSize WizardContentMinSize(const WizardMetrics& m) {
  WizardContentSize size;
  // Content 500 high, next 30, gap 10 and caption 20 need 590. A display of 600 fits; one of 580
  // with an OK height of 25 leaves 465 and adds the scroll bar to the width.
  const int needed = m.contentHeight + m.nextHeight + 2 * m.gap + 2 * m.caption;
  size.fits = m.displayHeight >= needed;
  if (!size.fits) {
    size.width = m.contentWidth + m.gap + m.scrollBar;
    size.height = m.displayHeight - m.nextHeight - 2 * m.gap - 2 * m.caption - m.okHeight;
  } else {
    size.width = m.contentWidth + m.gap;
    size.height = m.contentHeight + m.caption + 2 * m.gap - m.okHeight;
  }
  return size;
}

std::vector<String> WizardRecordedKeys(const std::vector<String>& layoutKeys,
                                       const std::function<bool(const String&)>& isBookletKey,
                                       const std::vector<String>& mediaKeys, bool driverHost) {
  std::vector<String> keys;
  // Without a predicate no layout key is recorded, but the media keys still are.
  for (const String& key : layoutKeys)
    if (isBookletKey && isBookletKey(key)) keys.push_back(key);
  keys.insert(keys.end(), mediaKeys.begin(), mediaKeys.end());
  if (driverHost) keys.push_back(L"*ZQPrintSize");
  return keys;
}

std::vector<StringPair> WithoutBookletConditions(const std::vector<StringPair>& conditions) {
  std::vector<StringPair> kept;
  for (const StringPair& c : conditions)
    if (c.key != L"*ZQRIPBooklet") kept.push_back(c);
  return kept;
}

std::vector<String> KeysUnusedByType(bool oneUpPerfect, const UnusedBookletKeys& k) {
  std::vector<String> keys;
  if (oneUpPerfect) {
    if (k.hasBodyShiftH) keys.push_back(k.marginKey);
    keys.push_back(k.subsetKey);
    keys.push_back(L"*ZQBookletCreep");
  } else {
    keys = {L"*ZQBookCoverSize", L"*ZQBookAutoSpine",  k.spineKey,           L"*ZQBookSpineContentType",
            L"*ZQBookScaling",   L"*ZQBookBodyShiftH", L"*ZQBookBodyShiftV", L"*ZQBookCoverShiftH",
            L"*ZQBookCoverShiftV"};
  }
  // The key names in k may be empty, and an empty key must not reach the reset.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const String& key) { return key.empty(); }), keys.end());
  return keys;
}

}  // namespace bmrules
