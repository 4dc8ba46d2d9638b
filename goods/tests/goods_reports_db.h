#pragma once
// The goods reports' test database: a fresh SQLite file with the goods
// schema, warehouses, documents and ledger rows written as the documents
// and their audits write them, and stand-ins for the shared dialogs that
// note the grid they were opened with (and apply a scripted filter or
// sort). The report helpers work the windows as a clerk does: typed dates,
// clicked buttons, the texts the grid draws.
#include "dialog_probe.h"
#include "goods_db.h"

#include "goods/goods.h"
#include "runtime/sql/testdb.h"

#include "base/export/file_services.h"
#include "base/export/w_dw_export.h"
#include "base/filter/w_set_dwfilter.h"
#include "base/filter/w_set_dwsort.h"
#include "base/globals.h"
#include "base/n_global.h"
#include "base/print/w_printview.h"
#include "base/toolbar/u_toolbar.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/dw/render.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"

#include "realinput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include <ostream>
#include "base/toolbar/testing.h"


class GoodsReportsTest : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        dialog_probe::standIn({"w_printview", "w_set_dwfilter", "w_set_dwsort", "w_dw_export"});
        base::setFileSaveChooser({});
        savedVar = gvar;
        global.gs_appname = QStringLiteral("车辆管理系统");
        gvar = &global;
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        // The shared dialogs themselves again for the tests that follow.
        rt::WindowRegistry::registerClass<base::w_printview>(QStringLiteral("w_printview"));
        rt::WindowRegistry::registerClass<base::w_set_dwfilter>(QStringLiteral("w_set_dwfilter"));
        rt::WindowRegistry::registerClass<base::w_set_dwsort>(QStringLiteral("w_set_dwsort"));
        base::registerExportWindows();
        base::setFileSaveChooser({});
        gvar = savedVar;
        GoodsDb::TearDown();
    }
    // One ledger row as an audit (or its revocation) writes it.
    static void ledger(const char* warehouse, const char* customer, const char* goodsName, double qty, double weight,
                       const char* doc, const char* when)
    {
        auto v = [](const char* s) { return s ? rt::Value(QString::fromUtf8(s)) : rt::Value(); };
        exec(QStringLiteral("INSERT INTO kivu_boutique_stock_info (仓库, 客户名称, 货物名称, 数量, 重量, 单据编号, 标志, 日期, "
                            "单位, 操作人) VALUES (:a, :b, :c, :d, :e, :f, :g, :h, '顿', '张三')"),
             {v(warehouse), v(customer), v(goodsName), rt::Value(qty), rt::Value(weight), v(doc),
              rt::Value(qty < 0 ? QStringLiteral("出库") : QStringLiteral("入库")),
              rt::Value(QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss")))});
    }
    // A warehouse document as the receipt (suffix "") or the issue ("_xs")
    // stores it: customer 华新建材, audited, not printed, the fee as total.
    static void storageHeader(const char* suffix, const char* code, const char* when, const char* carno, double fee)
    {
        const QString s = QString::fromLatin1(suffix);
        exec(QStringLiteral("INSERT INTO kivu_boutique_storage_main%1 (yw_code, yw_date, supplier_code, supplier_name, human, "
                            "checkstates, isprint, carno, drivername, 装卸费, 仓储费, 运输费, 其他费用, totalmoney) "
                            "VALUES (:a, :b, 'K01', '华新建材', '张三', 'Y', 'N', :c, '李四', :d, 0, 0, 0, :d)")
                 .arg(s),
             {rt::Value(QString::fromUtf8(code)),
              rt::Value(QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
              rt::Value(QString::fromUtf8(carno)), rt::Value(fee)});
    }
    // One goods line of that document in 一号库 (a null name for nullptr).
    static void storageLine(const char* suffix, const char* code, const char* goodsName, double qty, double weight)
    {
        const QString s = QString::fromLatin1(suffix);
        exec(QStringLiteral("INSERT INTO kivu_boutique_storage_detail%1 (yw_code, pjmc, gg, sl, dw, stock, by_4) "
                            "VALUES (:a, :b, 'B1', :c, '顿', '一号库', :d)")
                 .arg(s),
             {rt::Value(QString::fromUtf8(code)), goodsName ? rt::Value(QString::fromUtf8(goodsName)) : rt::Value(),
              rt::Value(qty), rt::Value(weight)});
    }
    // A purchase return: supplier G01 华新建材, paid 现金, audited, not printed.
    static void returnHeader(const char* code, const char* when)
    {
        exec(QStringLiteral("INSERT INTO kivu_boutique_return_main (yw_code, yw_date, selfno, supplier_code, supplier_name, "
                            "salesman, checkstates, human, isprint, settlekind) "
                            "VALUES (:a, :b, 'Z1', 'G01', '华新建材', '王五', 'Y', '张三', 'N', '现金')"),
             {rt::Value(QString::fromUtf8(code)),
              rt::Value(QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss")))});
    }
    // One part line of a return in 一号库, its amount quantity × price (a
    // null code or name for nullptr).
    static void returnLine(const char* code, const char* partCode, const char* partName, double qty, double price,
                           double purchasePrice)
    {
        auto v = [](const char* s) { return s ? rt::Value(QString::fromUtf8(s)) : rt::Value(); };
        exec(QStringLiteral("INSERT INTO kivu_boutique_return_detail (yw_code, cx, pjbm, pjmc, gg, stock, sl, dw, dj, je, cgj) "
                            "VALUES (:a, '东风', :b, :c, 'G1', '一号库', :d, '个', :e, :f, :g)"),
             {v(code), v(partCode), v(partName), rt::Value(qty), rt::Value(price), rt::Value(qty * price),
              rt::Value(purchasePrice)});
    }
    // The clerk's keys go to the control: the window comes to the front and
    // the control takes the focus by a click.
    static void focusByClick(QWidget* w, QPoint at)
    {
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
        realinput::click(w, at);
    }
    // Types a date into a picker: a click on its year and the whole date,
    // taken as the clerk leaves the field (Tab).
    static void typeDate(base::uo_comctl_datetime& picker, const QDate& date)
    {
        auto* edit = picker.widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        focusByClick(edit, QPoint(4, edit->height() / 2));
        ASSERT_TRUE(realinput::type(date.toString(QStringLiteral("yyyy-MM-dd"))));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(picker.of_getdatetime().date(), date) << edit->text().toStdString();
    }
    // Replaces a box's text by typing (select all, delete, the new text).
    static void typeInto(rt::Control& box, const QString& text)
    {
        focusByClick(box.widget(), box.widget()->rect().center());
        realinput::key(Qt::Key_A, Qt::ControlModifier);
        realinput::key(Qt::Key_Delete);
        ASSERT_TRUE(realinput::type(text));
    }
    static void click(rt::Control& button)
    {
        QTest::mouseClick(button.widget(), Qt::LeftButton);
        flush();
    }
    static void pick(rt::RadioButton& rb)
    {
        QTest::mouseClick(rb.widget(), Qt::LeftButton, {}, QPoint(8, rb.widget()->height() / 2));
        flush();
    }
    // The rows' values of a column, joined by commas.
    static QString column(rt::dw::DataWindow& dw, const char* name)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QString::fromUtf8(name));
        return out.join(QLatin1Char(','));
    }
    // What the grid draws in an object of a band ("detail": row by row), as
    // the clerk reads it scrolling the grid from left to right.
    static QStringList shown(rt::dw::DataWindow& dw, const char* object, const char* band = "detail")
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(dw.viewport()->parentWidget());
        QScrollBar* bar = area ? area->horizontalScrollBar() : nullptr;
        std::map<long, QString> byRow;
        for (int at = 0;; at += bar ? std::max(1, bar->pageStep() / 2) : 1) {
            if (bar) {
                bar->setValue(at);
                flush();
            }
            for (const rt::dw::DrawnItem& i : dw.view().items())
                if (i.object == QString::fromUtf8(object) && i.band == QString::fromUtf8(band))
                    byRow.emplace(i.row, i.text);
            if (!bar || at >= bar->maximum())
                break;
        }
        if (bar) {
            bar->setValue(0);
            flush();
        }
        QStringList out;
        for (const auto& [row, text] : byRow)
            out << text;
        return out;
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    template <class W> W* openWindow(const QString& cls)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(cls, nullptr, &w), 1);
        flush();
        return qobject_cast<W*>(w);
    }
    // A click on the toolbar's button number (separators not counted), as
    // the mouse does it.
    static void clickToolbar(base::u_toolbar& bar, long number)
    {
        ASSERT_NO_FATAL_FAILURE(base::testing::clickButton(bar, number));
        flush();
    }

    // The headers the real sort dialog offers for the report's grid when
    // the clerk presses Ctrl+O in the report, with the keys on the radio
    // button of the layout shown; Esc closes the dialog again.
    static QStringList sortOffers(rt::RadioButton& layout)
    {
        rt::WindowRegistry::registerClass<base::w_set_dwsort>(QStringLiteral("w_set_dwsort"));
        QStringList offered;
        rt::testing::onNextResponseWindow([&](rt::Window& dlg) {
            if (auto* d = dynamic_cast<base::w_set_dwsort*>(&dlg))
                for (long r = 1; r <= d->dw_all->RowCount(); ++r)
                    offered << d->dw_all->GetItemString(r, QStringLiteral("coltext"));
            realinput::settle();
            realinput::key(Qt::Key_Escape);
            realinput::settle();
        });
        focusByClick(layout.widget(), QPoint(8, layout.widget()->height() / 2));
        realinput::key(Qt::Key_O, Qt::ControlModifier);
        flush();
        return offered;
    }

    // For each layout, picked by its radio button: the grid has rows and
    // Ctrl+O offers at least these headers.
    static void expectSortOffers(rt::dw::DataWindow& grid,
                                 const std::vector<std::pair<rt::RadioButton*, QStringList>>& layouts)
    {
        for (const auto& [layout, some] : layouts) {
            SCOPED_TRACE(layout->text().toStdString());
            pick(*layout);
            ASSERT_GT(grid.RowCount(), 0);
            const QStringList offered = sortOffers(*layout);
            for (const QString& header : some)
                EXPECT_TRUE(offered.contains(header)) << header.toStdString() << " in " << offered.join('|').toStdString();
        }
    }

    base::n_global global;
    base::n_global* savedVar = nullptr;
};
