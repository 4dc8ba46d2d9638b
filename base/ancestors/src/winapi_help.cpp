// The program's help engine: topics of a text help file by context number.
#include "base/globals.h"
#include "base/winapi.h"

#include "runtime/ui/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace base::win {

namespace {

// A set gs_currentpath wins. Qt can tell the program's folder only once an application object
// exists, so before that the working directory stands in.
QString programFolder()
{
    if (!gs_currentpath.isEmpty())
        return gs_currentpath;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

// The file itself, or one of the same name in other letter case.
QString existing(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isFile())
        return fi.absoluteFilePath();
    // The folder is scanned only when the exact spelling misses, as it can on a file system that
    // tells letter case apart. The letter case of the folder part is not searched for.
    const QDir dir = fi.absoluteDir();
    if (!dir.exists())
        return {};
    for (const QString& e : dir.entryList(QDir::Files))
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(e);
    return {};
}

} // namespace

QString findHelpFile(const QString& name)
{
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty())
        return {};
    QStringList candidates;
    const QString suffix = QFileInfo(n).suffix().toLower();
    // The text file is tried ahead of the name asked for: "guide.hlp" keeps "guide." and becomes
    // "guide.txt". The original name stays as the second candidate.
    if (suffix == QLatin1String("hlp") || suffix == QLatin1String("chm"))
        candidates << n.left(n.size() - suffix.size()) + QStringLiteral("txt");
    candidates << n;
    for (const QString& c : candidates) {
        if (QFileInfo(c).isAbsolute()) {
            const QString p = existing(c);
            if (!p.isEmpty())
                return p;
            continue;
        }
        // A relative name is looked up under the program's folder first, so a file there hides one
        // of the same name in the working directory.
        for (const QString& root : {programFolder(), QDir::currentPath()}) {
            const QString p = existing(root + QLatin1Char('/') + c);
            if (!p.isEmpty())
                return p;
        }
    }
    return {};
}

namespace {

struct Topic {
    bool found = false;
    QString title;
    QString text;
};

Topic readTopic(const QString& path, std::uint32_t context)
{
    Topic topic;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return topic;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    // A heading such as "[12] Printing" gives the number 12 and the title "Printing"; the title
    // may be empty.
    static const QRegularExpression heading(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    bool inTopic = false;
    QStringList lines;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QRegularExpressionMatch m = heading.match(line.trimmed());
        if (m.hasMatch()) {
            // Any further heading ends the topic, so of two topics with the same number the first
            // is shown.
            if (inTopic)
                break;
            bool ok = false;
            // A number too long for 64 bits clears ok, and its heading then matches no context.
            const qulonglong number = m.captured(1).toULongLong(&ok);
            if (ok && number == context) {
                inTopic = true;
                topic.found = true;
                topic.title = m.captured(2).trimmed();
            }
            continue;
        }
        // Only a '#' in the first column drops a line; an indented one stays in the text.
        if (inTopic && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    while (!lines.isEmpty() && lines.front().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    topic.text = lines.join(QLatin1Char('\n'));
    return topic;
}

} // namespace

// Looks up the file with findHelpFile, then the topic with readTopic, and shows the result in a
// message box. A bad window or an unsupported command fails silently, while a missing file or
// topic is reported to the user before false is returned.
bool WinHelp(HWND hwnd, const QString& helpFile, std::uint32_t command, std::uint32_t data)
{
    if (hwnd != 0 && !IsWindow(hwnd))
        return false;
    // No help state is kept between calls, so quitting has nothing to close and succeeds without
    // looking at the file.
    if (command == HELP_QUIT)
        return true;
    if (command != HELP_CONTEXT && command != HELP_CONTEXTPOPUP)
        return false;
    const QString path = findHelpFile(helpFile);
    if (path.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("找不到帮助文件 %1!").arg(helpFile.trimmed()));
        return false;
    }
    const Topic topic = readTopic(path, data);
    if (!topic.found) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("帮助文件中没有此项的帮助!"));
        return false;
    }
    rt::MessageBox(topic.title.isEmpty() ? QStringLiteral("帮助") : topic.title, topic.text);
    return true;
}

} // namespace base::win
