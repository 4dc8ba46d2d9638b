/*
 * Unpacks one part of the archive into bytes, walks the XML once and hands back plain structs a
 * test can compare. The text of an element goes to the open table cell or else to the open VML
 * shape, so two flags and the last entry of each list hold the state of the walk. A missing
 * archive or part comes out as empty bytes, which the walk then reports as an XML error.
 * Separately, a timer samples the progress bars while an export runs.
 */
#pragma once
// Reads an exported .docx back: the tables' cells and the positioned text
// boxes of word/document.xml. Plus a scratch folder, the scripted file
// dialog and a clean runtime per test.
#include "../../export/tests/export_fixture.h"

#include "base/uo_hprogressbar.h"
#include "runtime/ui/window.h"

#include <QTimer>
#include <QXmlStreamReader>

#include <zip.h>

namespace wordtest {

// What the progress bars on a window show each time an export lets the
// window repaint, while the watch lives.
struct BarSeen {
    bool visible;
    QString info, figure;
    int x, y;
};
// The timer's callback holds the window by reference, so the window must outlive the watch, or
// stop() must come before it goes.
class BarWatch {
public:
    explicit BarWatch(rt::Window& host)
    {
        // An interval of 0 fires once the pending events are handled, so a sample is taken when
        // the export lets the event loop run, not while it computes.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &host] {
            // The bars are looked up anew at each tick, so one created after the watch began is
            // seen too.
            for (auto* bar : host.findChildren<base::uo_hprogressbar*>())
                if (!bar->isDestroyed())
                    seen.push_back({bar->visible(), bar->st_info->text(), bar->st_position->text(), bar->x(), bar->y()});
        });
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    std::vector<BarSeen> seen;

private:
    QTimer m_timer;
};

// Empty bytes stand for an archive that does not open, a part that is not there and a part without
// content alike; a test may use that to show a part is absent.
inline QByteArray unzipPart(const QString& docx, const char* part)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(docx).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, part, 0)) {
            out.resize(static_cast<qsizetype>(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// A measure the style does not name is -1, not 0.
struct Box {
    QString kind;  // "rect" (a text box or rectangle), "line", "oval", "roundrect", "shape"
    QString style; // its VML style
    QString text;  // the text inside
    double left = 0, top = 0, width = 0, height = 0; // from the style, points
    int page = 1;                                    // the page it stands on
    double lineSpacing = 0;                          // its paragraph's exact line spacing, points (0: none)
};

struct Content {
    std::vector<std::vector<QStringList>> tables; // table -> row -> cells
    std::vector<Box> boxes;
    int pageBreaks = 0;
};

// The key must start the declaration and be followed by a colon, so "width" does not match
// "mso-width-percent:50". "margin-left:36.5pt" gives 36.5; the unit is dropped, not converted.
inline double styleValue(const QString& style, const QString& key)
{
    for (const QString& part : style.split(QLatin1Char(';'))) {
        const QString p = part.trimmed();
        if (p.startsWith(key + QLatin1Char(':'))) {
            QString v = p.mid(key.size() + 1);
            v.remove(QStringLiteral("pt"));
            return v.toDouble();
        }
    }
    return -1;
}

inline Content readDocument(const QByteArray& xml)
{
    Content c;
    QXmlStreamReader x(xml);
    int tableDepth = 0;
    QString cell;
    bool inCell = false, inBox = false;
    while (!x.atEnd()) {
        x.readNext();
        const QString n = x.name().toString();
        if (x.isStartElement()) {
            if (n == QLatin1String("tbl")) {
                ++tableDepth;
                c.tables.emplace_back();
            } else if (n == QLatin1String("tr") && tableDepth) {
                c.tables.back().emplace_back();
            } else if (n == QLatin1String("tc")) {
                inCell = true;
                cell.clear();
            } else if (n == QLatin1String("t")) {
                // Reading the text also consumes the closing tag, so the loop goes on after it. An
                // open cell takes the text before an open box does.
                const QString t = x.readElementText();
                if (inCell)
                    cell += t;
                else if (inBox)
                    c.boxes.back().text += t;
            } else if (n == QLatin1String("spacing") && inBox) {
                const QString line = x.attributes().value(QLatin1String("w:line")).toString();
                const QString rule = x.attributes().value(QLatin1String("w:lineRule")).toString();
                // The attribute is in twentieths of a point: 200 gives 10.
                if (rule == QLatin1String("exact"))
                    c.boxes.back().lineSpacing = line.toDouble() / 20.0;
            } else if (n == QLatin1String("br")) {
                // Only a break of type page moves the page count on; another one inside a box is a
                // new line of its text.
                if (x.attributes().value(QLatin1String("w:type")) == QLatin1String("page") ||
                    x.attributes().value(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"),
                                         QLatin1String("type")) == QLatin1String("page"))
                    ++c.pageBreaks;
                else if (inBox)
                    c.boxes.back().text += QLatin1Char('\n');
            } else if (x.namespaceUri() == QLatin1String("urn:schemas-microsoft-com:vml") &&
                       (n == QLatin1String("rect") || n == QLatin1String("line") || n == QLatin1String("oval") ||
                        n == QLatin1String("roundrect") || n == QLatin1String("shape"))) {
                Box b;
                b.kind = n;
                b.style = x.attributes().value(QLatin1String("style")).toString();
                b.left = styleValue(b.style, QStringLiteral("margin-left"));
                b.top = styleValue(b.style, QStringLiteral("margin-top"));
                b.width = styleValue(b.style, QStringLiteral("width"));
                b.height = styleValue(b.style, QStringLiteral("height"));
                // Breaks already passed set the page: after two of them a box stands on page 3.
                b.page = c.pageBreaks + 1;
                // Added at its start tag, so that the text and spacing met inside it find it as
                // the last box.
                c.boxes.push_back(b);
                inBox = true;
            }
        } else if (x.isEndElement()) {
            if (n == QLatin1String("tbl"))
                --tableDepth;
            else if (n == QLatin1String("tc")) {
                inCell = false;
                c.tables.back().back() << cell;
            } else if (x.namespaceUri() == QLatin1String("urn:schemas-microsoft-com:vml") &&
                       (n == QLatin1String("rect") || n == QLatin1String("line") || n == QLatin1String("oval") ||
                        n == QLatin1String("roundrect") || n == QLatin1String("shape")))
                inBox = false;
        }
    }
    // Truncated or empty XML also ends the loop; without this check it would pass for a short
    // document.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return c;
}

inline Content readDocx(const QString& path) { return readDocument(unzipPart(path, "word/document.xml")); }

} // namespace wordtest
