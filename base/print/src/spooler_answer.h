#pragma once
// The print spooler's answer to the last job this thread handed it.
#include <QString>

namespace base::spooler {

struct Answer {
    bool accepted = true; // the spooler took the job (or nothing more is known)
    int status = 0;       // the spooler's status code when it did not
    QString reason;       // why not, in the clerk's words
    QString detail;       // the spooler's own text
};

// Read right after a print to `printer` returned success.
Answer lastAnswer(const QString& printer);

} // namespace base::spooler
