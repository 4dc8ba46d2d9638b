#pragma once
// A clean runtime per test with the data stores' messages in message boxes,
// definitions of every presentation style, a window that places controls,
// and readers of what a clerk sees: pixels, drawn items, PDF pages and text.
#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include "realinput.h"
#include "typing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dwtest {

using namespace rt;
using namespace rt::dw;

inline double px(int units) { return unitsToPixelsF(units, Axis::X); }
inline double py(int units) { return unitsToPixelsF(units, Axis::Y); }
inline QRgb rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }
inline QRgb rgbAt(const QImage& img, double x, double y) { return img.pixel(int(x), int(y)) & 0xFFFFFF; }

inline const DrawnItem* findItem(const std::vector<DrawnItem>& items, const QString& object, long row)
{
    for (const DrawnItem& i : items)
        if (i.object == object && i.row == row)
            return &i;
    return nullptr;
}

inline QStringList textsOf(const std::vector<DrawnItem>& items)
{
    QStringList out;
    for (const DrawnItem& i : items)
        if (i.kind == DrawnItem::Kind::Text && !i.text.isEmpty())
            out << i.text;
    return out;
}

// A plain window that the tests put controls on.
class w_host : public Window {
public:
    w_host() : Window(QStringLiteral("w_host"))
    {
        setWindowType(WindowType::Main);
        Resize(4000, 2400);
    }
};

class DwTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        installMessageSink();
        if (!WindowRegistry::isRegistered(QStringLiteral("w_host")))
            WindowRegistry::registerClass<w_host>(QStringLiteral("w_host"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
    }
    // A refusal of a text the clerk left is told once the keys stop: the
    // program runs as the clerk waits, until it comes (false if it never does).
    static bool awaitRefusal()
    {
        for (int i = 0; i < 300 && rt::testing::shownMessages().empty(); ++i)
            QTest::qWait(10);
        flush();
        return !rt::testing::shownMessages().empty();
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An open window holding one data-window control of the given size
    // (layout units) built from the definition text, with rows imported.
    DataWindow* place(const QString& syntax, const QString& rows = QString(), int w = 3000, int h = 1500)
    {
        if (!host) {
            Window* opened = nullptr;
            EXPECT_EQ(rt::Open(QStringLiteral("w_host"), nullptr, &opened), 1);
            host = opened;
        }
        auto* dw = new DataWindow(host, QStringLiteral("dw_%1").arg(++count));
        dw->Resize(w, h);
        dw->setVScrollBar(true);
        dw->setHScrollBar(true);
        dw->Show();
        const QString err = dw->Create(syntax);
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        if (!rows.isEmpty()) {
            EXPECT_GT(dw->store().ImportString(rows), 0);
        }
        flush();
        return dw;
    }
    Window* host = nullptr;
    int count = 0;
};

// A control whose first row the test types into by real clicks and keys.
class DwTypingTest : public DwTest {
protected:
    // The middle of the first row's cell in the column.
    QPoint cell(const char* column) const
    {
        const QRect r = dw->itemRect(1, QString::fromLatin1(column));
        EXPECT_FALSE(r.isEmpty()) << column;
        return r.center();
    }
    // Clicks into the cell and replaces what it holds with the text typed.
    void typeInto(const char* column, const QString& text)
    {
        realinput::click(dw->viewport(), cell(column));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
    }
    void leave()
    {
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
    }
    // Types the text into the cell and leaves it: what is stored (stored
    // given) with no message, or (stored null) the column's refusal, the
    // value before kept and the refused text left in the edit, which then
    // gets the value before typed back.
    void typeChecked(const char* columnName, const char* caption, const char* typed, const char* stored)
    {
        const QString column = QString::fromLatin1(columnName);
        const QString before = dw->GetItemString(1, column);
        rt::testing::clearMessages();
        typeInto(columnName, QString::fromLatin1(typed));
        leave();
        if (stored) {
            // Nothing is said once a refusal would have been told.
            EXPECT_TRUE(testsupport::awaitNoRefusal(dw->viewport()));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
            EXPECT_EQ(dw->GetItemString(1, column), QString::fromLatin1(stored));
            return;
        }
        EXPECT_TRUE(awaitRefusal());
        EXPECT_EQ(rt::testing::lastMessage().text,
                  QStringLiteral("“%1”输入的值“%2”不符合要求").arg(QString::fromUtf8(caption), QString::fromLatin1(typed)));
        EXPECT_EQ(dw->GetItemString(1, column), before);
        // The refused text stays in the edit for the clerk to correct.
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromLatin1(typed));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(before));
        leave();
    }
    // A table of texts typed into fields, each checked as typeChecked does.
    struct Typed {
        const char* column;
        const char* caption;
        const char* typed;
        const char* stored; // nullptr: refused, the value before stays
    };
    template <std::size_t N> void typeEachChecked(const Typed (&cases)[N])
    {
        for (const Typed& c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.typed);
            ASSERT_NO_FATAL_FAILURE(typeChecked(c.column, c.caption, c.typed, c.stored));
        }
    }
    DataWindow* dw = nullptr;
};

// ---- PDF files -------------------------------------------------------------

// The text a PDF file shows, page by page: the glyphs of each page's
// content mapped back through the fonts' ToUnicode tables.
inline std::vector<QString> pdfPageTexts(const QByteArray& pdf)
{
    struct Obj {
        QByteArray dict;
        QByteArray stream;
    };
    std::map<int, Obj> objs;
    std::vector<int> order;
    qsizetype at = 0;
    while (true) {
        const qsizetype start = pdf.indexOf(" 0 obj", at);
        if (start < 0)
            break;
        qsizetype numStart = start;
        while (numStart > 0 && std::isdigit(static_cast<unsigned char>(pdf[numStart - 1])))
            --numStart;
        const int num = pdf.mid(numStart, start - numStart).toInt();
        const qsizetype end = pdf.indexOf("endobj", start);
        if (end < 0)
            break;
        const QByteArray body = pdf.mid(start + 6, end - start - 6);
        Obj o;
        const qsizetype s = body.indexOf("stream");
        if (s >= 0 && body.indexOf("endstream") > s) {
            o.dict = body.left(s);
            qsizetype ds = s + 6;
            if (ds < body.size() && body[ds] == '\r')
                ++ds;
            if (ds < body.size() && body[ds] == '\n')
                ++ds;
            QByteArray raw = body.mid(ds, body.lastIndexOf("endstream") - ds);
            if (o.dict.contains("/FlateDecode")) {
                QByteArray prefixed(4, '\0');
                prefixed[2] = 1; // an expected size; qUncompress grows it as needed
                prefixed += raw;
                raw = qUncompress(prefixed);
            }
            o.stream = raw;
        } else {
            o.dict = body;
        }
        objs[num] = o;
        order.push_back(num);
        at = end + 6;
    }
    auto hex = [](const QByteArray& h) { return h.trimmed().toUInt(nullptr, 16); };
    // Font object -> glyph -> text.
    std::map<int, std::map<unsigned, QString>> cmaps;
    static const QRegularExpression toUni(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    for (auto& [num, o] : objs) {
        const auto m = toUni.match(QString::fromLatin1(o.dict));
        if (!m.hasMatch())
            continue;
        const QString cmap = QString::fromLatin1(objs[m.captured(1).toInt()].stream);
        std::map<unsigned, QString>& map = cmaps[num];
        auto uni = [&](const QString& h) {
            QString s;
            for (int i = 0; i + 4 <= h.size(); i += 4)
                s += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
            return s;
        };
        static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
        for (const QString& block : cmap.split(QStringLiteral("beginbfrange")).mid(1)) {
            const QString body = block.left(block.indexOf(QStringLiteral("endbfrange")));
            auto it = range.globalMatch(body);
            while (it.hasNext()) {
                const auto r = it.next();
                const unsigned lo = hex(r.captured(1).toLatin1()), hi = hex(r.captured(2).toLatin1());
                const QString dst = r.captured(3);
                if (dst.startsWith(QLatin1Char('['))) {
                    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
                    auto items = item.globalMatch(dst);
                    unsigned g = lo;
                    while (items.hasNext() && g <= hi)
                        map[g++] = uni(items.next().captured(1));
                } else {
                    const QString base = uni(dst.mid(1, dst.size() - 2));
                    for (unsigned g = lo; g <= hi; ++g)
                        map[g] = base.isEmpty() ? QString() : QString(QChar(base[0].unicode() + (g - lo)));
                }
            }
        }
        static const QRegularExpression chr(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        for (const QString& block : cmap.split(QStringLiteral("beginbfchar")).mid(1)) {
            auto it = chr.globalMatch(block.left(block.indexOf(QStringLiteral("endbfchar"))));
            while (it.hasNext()) {
                const auto r = it.next();
                map[hex(r.captured(1).toLatin1())] = uni(r.captured(2));
            }
        }
    }
    // Font resource names ("/F7 7 0 R") -> font objects.
    std::map<int, int> fontRes;
    static const QRegularExpression res(QStringLiteral("/F(\\d+) (\\d+) 0 R"));
    for (auto& [num, o] : objs) {
        auto it = res.globalMatch(QString::fromLatin1(o.dict));
        while (it.hasNext()) {
            const auto m = it.next();
            fontRes[m.captured(1).toInt()] = m.captured(2).toInt();
        }
    }
    std::vector<QString> pages;
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    static const QRegularExpression token(QStringLiteral("/F(\\d+) [0-9.]+ Tf|<([0-9A-Fa-f]+)> Tj"));
    for (int num : order) {
        const Obj& o = objs[num];
        if (!o.dict.contains("/Type /Page") || o.dict.contains("/Type /Pages"))
            continue;
        const auto c = contents.match(QString::fromLatin1(o.dict));
        QString text;
        if (c.hasMatch()) {
            int font = -1;
            auto it = token.globalMatch(QString::fromLatin1(objs[c.captured(1).toInt()].stream));
            while (it.hasNext()) {
                const auto t = it.next();
                if (!t.captured(1).isEmpty()) {
                    font = t.captured(1).toInt();
                    if (auto r = fontRes.find(font); r != fontRes.end())
                        font = r->second;
                    continue;
                }
                const QString h = t.captured(2);
                for (int i = 0; i + 4 <= h.size(); i += 4) {
                    const unsigned g = h.mid(i, 4).toUInt(nullptr, 16);
                    auto f = cmaps.find(font);
                    if (f != cmaps.end() && f->second.count(g))
                        text += f->second.at(g);
                }
            }
        }
        pages.push_back(text);
    }
    return pages;
}

} // namespace dwtest
