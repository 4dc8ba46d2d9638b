#pragma once
// Writing a blob to a file, and the folder-browse dialog.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace rt { class Window; }

namespace base {

// Writes ab_value to as_filename: replaces the file's contents when
// ab_append is false, appends to them when it is true or null. A file that
// does not exist is created. The file is locked against other writers while
// it is written (an advisory lock; a file another program holds locked is
// not touched). Every byte is written, however large the blob. Answers 1,
// or -1 when the name is null or empty, the file cannot be opened or locked,
// or any write fails; what was written before a failure stays in the file.
// Shows the busy pointer while it works.
int gf_writefile(const QString& as_filename, const QByteArray& ab_value, std::optional<bool> ab_append);

// The folder-browse dialog. Stateless: one object may show it any number of
// times.
class nvo_browseforfolder {
public:
    static constexpr long bif_returnonlyfsdirs = 1;

    // Shows a modal dialog captioned as_caption that offers only folders of
    // the file system, owned by awi_parent (may be null). Answers the chosen
    // folder's full path in the platform's notation, or "" when the user
    // cancels.
    QString browseforfolder(rt::Window* awi_parent, const QString& as_caption) const;

    // Test seam: while a chooser is set it answers in place of the dialog
    // (a null or empty answer is a cancel). Without one, and when
    // rt::interactive() is false, the dialog is not shown and the answer is
    // a cancel. Pass an empty function to remove it.
    using Chooser = std::function<QString(QWidget* parent, const QString& caption)>;
    static void setChooser(Chooser chooser);
};

} // namespace base
