#pragma once
// The print dialog every print of the program opens: Qt's own, except that
// an output file the program keeps open (the database's file, its -wal,
// -journal, a link or another spelling of them) is refused with the reason
// the export's save dialog gives, before Qt's own look at the file (which
// would open it, dropping the database's locks, and call it not writable).
#include <QPrintDialog>

namespace rt::dw {

class PrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    explicit PrintDialog(QPrinter* printer, QWidget* parent = nullptr);

private:
    void checkOutputFile();
};

} // namespace rt::dw
