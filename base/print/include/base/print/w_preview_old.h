#pragma once
// Rules of the older print preview that live outside its window: the lists
// the printer kit hands over, the paper code taken from a paper entry, and
// the paper code remembered in "hosts.ini" between two previews.
#include <QString>
#include <QStringList>

namespace base::preview_old {

// The entries of a kit list: the text in front of every ";". Text after the
// last ";" is no entry; entries are kept as they stand (empty ones too).
QStringList listEntries(const QString& text);

// The paper code of a paper entry ("9 A4" gives "9"): the text in front of
// the first blank after trimming. An entry with no blank, an empty one, or
// one whose code is not a plain number gives "0" (the printer's own paper),
// so nothing but digits ever reaches the data window's paper size.
QString paperCode(const QString& entry);

// "hosts.ini", section and key "default_papersize".
QString storedPaperCode();
int storePaperCode(const QString& code);

// The modify text that sets a preview's paper size to `code`; a code that is
// not a plain number sets "0".
QString paperModify(const QString& code);

}  // namespace base::preview_old
