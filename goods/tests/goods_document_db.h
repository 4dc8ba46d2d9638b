#pragma once
// The test database of the goods documents: a fresh SQLite file with the
// setting, the vehicles and the goods schema, the clerk 张三 (01) holding
// the rights to the documents, one warehouse "A"; and the helpers that
// drive a document window as a clerk does (clicks on cells and toolbar
// buttons, keys typed into the editors, a second desk on the same file).
#include "goods_db.h"

#include "goods/goods.h"
#include "runtime/sql/testdb.h"
#include "goods/goods_find.h"
#include "base/uo_comctl_datetime.h"
#include "goods/w_car_boutique_cg_storage.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"

#include "base/print/w_printview.h"
#include "vehicles/basedata/basedata.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QDate>
#include <functional>
#include <map>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include "base/toolbar/testing.h"
#include "typing.h"

namespace {

class ReceiptTest : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        savedFunc = gfunc;
        gfunc = &func;
        ::gs_operid = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('01', 'A', '0')"));
        // The clerk holds the rights to the goods documents.
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES "
                            "('01', 'w_car_boutique_cg_storage', '1'), ('01', 'w_car_boutique_xs_storage', '1')"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        gfunc = savedFunc;
        GoodsDb::TearDown();
    }
    static long long count(const QString& sql)
    {
        long long n = -1;
        EXPECT_EQ(rt::sqlca.SelectInto(sql, {}, {rt::Into(n)}), 0) << rt::sqlca.SQLErrText.toStdString();
        return n;
    }
    static QString text(const QString& sql)
    {
        QString s;
        rt::sqlca.SelectInto(sql, {}, {rt::Into(s)});
        return s;
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    goods::w_car_boutique_cg_storage* open()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_boutique_cg_storage"), nullptr, &w), 1);
        flush();
        return qobject_cast<goods::w_car_boutique_cg_storage*>(w);
    }
    static void enter(rt::dw::DataWindow& dw, long row, const QString& column, const QString& value)
    {
        dw.SetRow(row);
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(value), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }
    // The two-line receipt: 水泥 30 / 29.5 and 矿粉 10 without weight.
    goods::w_car_boutique_xs_storage* openIssue()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_boutique_xs_storage"), nullptr, &w), 1);
        flush();
        return qobject_cast<goods::w_car_boutique_xs_storage*>(w);
    }
    void fill(goods::goods_document& w)
    {
        enter(*w.dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
        enter(*w.dw_1, 1, QStringLiteral("supplier_name"), QStringLiteral("华新建材"));
        for (auto [goods, batch, qty, weight] : {std::tuple{"水泥", "B1", "30", "29.5"}, std::tuple{"矿粉", "B2", "10", ""}}) {
            if (w.dw_2->store().GetItemStatus(w.dw_2->RowCount(), 0) != rt::dw::ItemStatus::New)
                w.ue_insertdw2();
            const long r = w.dw_2->RowCount();
            enter(*w.dw_2, r, QStringLiteral("pjmc"), QString::fromUtf8(goods));
            enter(*w.dw_2, r, QStringLiteral("gg"), QString::fromUtf8(batch));
            enter(*w.dw_2, r, QStringLiteral("dw"), QStringLiteral("顿"));
            enter(*w.dw_2, r, QStringLiteral("sl"), QString::fromUtf8(qty));
            if (*weight)
                enter(*w.dw_2, r, QStringLiteral("by_4"), QString::fromUtf8(weight));
            enter(*w.dw_2, r, QStringLiteral("stock"), QStringLiteral("A"));
        }
    }
    static QStringList messages()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }
    base::n_func func;
    base::n_func* savedFunc = nullptr;
};

// The receipt as a clerk drives it: clicks on cells and toolbar buttons,
// keys typed into the cell editors, and a second desk on the same file.
class ReceiptByHand : public ReceiptTest {
protected:
    // A click on a cell of a grid; answers the editor that opens there.
    static QWidget* clickCell(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        const QRect cell = dw.itemRect(row, column);
        EXPECT_TRUE(cell.isValid()) << column.toStdString();
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, cell.center());
        flush();
        EXPECT_EQ(dw.GetColumnName(), column);
        return dw.editor();
    }
    // Key presses carrying each character, as an input method hands them over.
    static void type(QWidget* w, const QString& text) { testsupport::typeInto(w, text); }
    static void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
    {
        QWidget* e = clickCell(dw, row, column);
        ASSERT_NE(e, nullptr) << column.toStdString();
        if (auto* line = qobject_cast<QLineEdit*>(e))
            line->selectAll();
        type(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        flush();
    }
    // Opens the goods-name list with a click on the cell, then walks to the
    // entry with the arrow keys and takes it with Return.
    static void pickGoods(rt::dw::DataWindow& dw, long row, const QString& goodsName)
    {
        auto* combo = qobject_cast<QComboBox*>(clickCell(dw, row, QStringLiteral("pjmc")));
        ASSERT_NE(combo, nullptr);
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        flush();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        const int at = combo->findText(goodsName);
        ASSERT_GE(at, 0) << goodsName.toStdString();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < at; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        flush();
        EXPECT_FALSE(list->isVisible());
    }
    // The grid's drop-down list open now (a list closed before may linger
    // hidden until its deletion comes round).
    static QWidget* openList(rt::dw::DataWindow& dw)
    {
        for (QWidget* l : dw.widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (l->isVisible())
                return l;
        return nullptr;
    }
    // What the drop-down of a column offers: its list's column, row by row.
    static QStringList offeredBy(rt::dw::DataWindow& dw, const QString& column, const QString& listColumn)
    {
        rt::dw::DataStore* child = nullptr;
        QStringList offered;
        if (dw.GetChild(column, child) == 1 && child)
            for (long r = 1; r <= child->RowCount(); ++r)
                offered << child->GetItemString(r, listColumn);
        return offered;
    }
    // F4 on the warehouse cell opens the warehouse list; Down and Return
    // choose its entry number `entry` (1 the first).
    static QStringList pickWarehouse(rt::dw::DataWindow& dw, long row, int entry)
    {
        QWidget* e = clickCell(dw, row, QStringLiteral("stock"));
        EXPECT_NE(e, nullptr);
        if (!e)
            return {};
        QTest::keyClick(e, Qt::Key_F4);
        flush();
        QWidget* list = openList(dw);
        EXPECT_NE(list, nullptr);
        if (!list)
            return {};
        const QStringList offered = offeredBy(dw, QStringLiteral("stock"), QStringLiteral("mc"));
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        flush();
        return offered;
    }
    // A left click on the toolbar button with this caption.
    static void clickButton(goods::goods_document& w, const QString& caption)
    {
        ASSERT_NO_FATAL_FAILURE(base::testing::clickButton(*w.dw_button, w.buttonNumber(caption))) << caption.toStdString();
        flush();
    }
    // The clerk's receipt: customer K01 华新建材, one line of goods.
    void byHand(goods::goods_document& w, const QString& goodsName, const QString& qty)
    {
        typeCell(*w.dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
        typeCell(*w.dw_1, 1, QStringLiteral("supplier_name"), QStringLiteral("华新建材"));
        pickGoods(*w.dw_2, 1, goodsName);
        typeCell(*w.dw_2, 1, QStringLiteral("sl"), qty);
        pickWarehouse(*w.dw_2, 1, 1);
    }
    // The other desk: its own connection to the same database file.
    struct Desk {
        rt::Transaction tr;
        explicit Desk(const QString& file)
        {
            rt::sql::testing::sameDatabase(tr, rt::sqlca);
            tr.DBParm += QStringLiteral(",BusyTimeout=50");
            EXPECT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        }
        ~Desk()
        {
            tr.Rollback();
            tr.Disconnect();
        }
        void run(const QString& sql, const rt::Values& in = {})
        {
            ASSERT_EQ(tr.Execute(sql, in), 0) << tr.SQLErrText.toStdString();
        }
    };
    // This desk waits only briefly for the other one's lock.
    void shortWaits()
    {
        rt::sqlca.Disconnect();
        rt::sqlca.DBParm += QStringLiteral(",BusyTimeout=50");
        ASSERT_EQ(rt::sqlca.Connect(), 0);
    }
    void TearDown() override
    {
        if (m_globalsSet)
            gvar = m_savedGlobals;
        ReceiptTest::TearDown();
        rt::sqlca.DBParm.clear();
    }
    static QString code(goods::goods_document& w) { return w.dw_1->GetItemString(1, QStringLiteral("yw_code")); }
    // 记录定位 as it opens: both dates at today, the listed documents drawn
    // white and light orange by turns.
    static void expectFindAsOpened(goods::goods_find_dialog& d)
    {
        flush();
        EXPECT_EQ(d.uo_1->of_getdatetime().date(), QDate::currentDate());
        EXPECT_EQ(d.uo_2->of_getdatetime().date(), QDate::currentDate());
        ASSERT_GE(d.dw_1->RowCount(), 2);
        std::map<long, QColor> shown;
        for (const auto& it : d.dw_1->view().items())
            if (it.kind == rt::dw::DrawnItem::Kind::Band && it.band == QLatin1String("detail"))
                shown[it.row] = it.background;
        for (long r = 1; r <= std::min(d.dw_1->RowCount(), 3L); ++r) {
            ASSERT_TRUE(shown.count(r)) << "row " << r << " is not drawn";
            EXPECT_EQ(shown[r], r % 2 ? QColor(255, 255, 255) : QColor(255, 243, 228)) << "row " << r;
        }
    }
    // 基础资料维护 at hand over the documents: its catalogue (the goods'
    // items with it) and tables, its window, the program's globals it works
    // with and, when granted, the clerk's right to it.
    void codeTablesAtHand(bool granted)
    {
        rt::sql::SchemaRegistry schema;
        vehicles::basedata::registerSchema();
        for (const auto& s : rt::sql::SchemaRegistry::global().scripts())
            ASSERT_TRUE(schema.add(s.module, s.version, s.source));
        const auto applied = schema.apply(rt::sqlca);
        ASSERT_TRUE(applied.ok) << applied.message().toStdString();
        vehicles::basedata::registerWindows();
        if (!m_globalsSet) {
            m_savedGlobals = gvar;
            gvar = &m_program;
            m_globalsSet = true;
        }
        if (granted)
            grantCodeTables();
    }
    void grantCodeTables()
    {
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) SELECT '01', 'w_basic_car_info_wh', '1' "
                            "WHERE NOT EXISTS (SELECT 1 FROM sys_t_oper_grant WHERE oper_id = '01' "
                            "AND func_id = 'w_basic_car_info_wh')"));
    }

private:
    base::n_global m_program;
    base::n_global* m_savedGlobals = nullptr;
    bool m_globalsSet = false;
};

} // namespace
