#pragma once
// A vehicle list a clerk has filtered and sorted, on a window of its own,
// and the preview opened on it: the test's callback gets the open preview
// (the runtime closes it when the callback returns). Plus readers of what a
// clerk sees: messages, the PDF a print wrote.
#include "base/print/print_functions.h"
#include "base/print/w_print_setup.h"
#include "base/print/w_printview.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"
#include "response.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace printtest {

// One detail line per vehicle on A4 paper; `orientation` as the layout
// sets it.
inline QString listSyntax(const QString& orientation = QStringLiteral("0"))
{
    return QStringLiteral(
               "release 9;\n"
               "datawindow(units=0 processing=1 print.documentname=\"车辆清单\" print.orientation=%1 "
               "print.paper.size=9 print.margin.left=110 print.margin.right=110 print.margin.top=96 "
               "print.margin.bottom=96 print.preview=no )\n"
               "header(height=100 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
               "table(column=(type=long name=id dbname=\"t_car.id\" )\n"
               " column=(type=char(20) name=cp dbname=\"t_car.cp\" ) )\n"
               "text(band=header text=\"编号\" x=\"10\" y=\"8\" height=\"60\" width=\"200\" name=id_t )\n"
               "text(band=header text=\"车牌号码\" x=\"220\" y=\"8\" height=\"60\" width=\"400\" name=cp_t )\n"
               "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"200\" name=id )\n"
               "column(band=detail id=2 x=\"220\" y=\"4\" height=\"60\" width=\"400\" name=cp )\n")
        .arg(orientation);
}

// Rows "id<TAB>鄂A<id>" for ids 1..n.
inline QString listRows(int n)
{
    QString out;
    for (int i = 1; i <= n; ++i)
        out += QStringLiteral("%1\t鄂A%2\n").arg(i).arg(10000 + i);
    return out;
}

class w_list_host : public rt::Window {
public:
    w_list_host() : rt::Window(QStringLiteral("w_list_host")) { Resize(3000, 2000); }
};

// Pages in a PDF file.
inline int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString pdf = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    auto it = page.globalMatch(pdf);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        base::registerPrintWindows();
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_list_host")))
            rt::WindowRegistry::registerClass<w_list_host>(QStringLiteral("w_list_host"));
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        flush();
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The list's grid with n vehicles (a list window of its own).
    rt::dw::DataWindow* makeList(int n, const QString& orientation = QStringLiteral("0"))
    {
        rt::Window* opened = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_list_host"), nullptr, &opened), 1);
        host = opened;
        auto* dw = new rt::dw::DataWindow(host, QStringLiteral("dw_report"));
        dw->Resize(2800, 1800);
        const QString err = dw->Create(listSyntax(orientation));
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        if (n > 0) {
            EXPECT_EQ(dw->store().ImportString(listRows(n)), n);
        }
        return dw;
    }
    // Opens the preview class on the grid; `use` gets it while it is open.
    template <class W = base::w_preview_base, class F>
    void withPreview(rt::dw::DataWindow& grid, F use,
                     const QString& cls = QStringLiteral("w_printview"))
    {
        testsupport::openResponse<W>(cls, rt::Parm(&grid), [&](W& p) {
            flush();
            use(p);
        });
    }
    // Presses 打印参数 and lets `answer` work the dialog (it must close it
    // to give an answer).
    static void printOptions(base::w_preview_base& p, std::function<void(base::w_print_setup&)> answer)
    {
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* d = qobject_cast<base::w_print_setup*>(&w);
            ASSERT_NE(d, nullptr);
            answer(*d);
        });
        p.cb_option->TriggerEvent(QStringLiteral("clicked"));
    }
    static void click(rt::Control* c)
    {
        c->TriggerEvent(QStringLiteral("clicked"));
        flush();
    }
    static void choose(rt::RadioButton* rb)
    {
        rb->setChecked(true);
        rb->TriggerEvent(QStringLiteral("clicked"));
    }
    static QStringList messages()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }
    static QStringList column(rt::dw::DataWindow& dw, const char* name)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QString::fromLatin1(name));
        return out;
    }
    static QString describe(rt::dw::DataWindow& dw, const char* what) { return dw.Describe(QString::fromLatin1(what)); }

    QTemporaryDir dir;
    rt::Window* host = nullptr;
};

} // namespace printtest
