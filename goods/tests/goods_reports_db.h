#pragma once
// The goods reports' test database: a fresh SQLite file with the goods
// schema, warehouses, ledger rows written as the documents' audits write
// them, and stand-ins for the shared dialogs that note the grid they were
// opened with (and apply a scripted filter or sort).
#include "goods/goods.h"

#include "base/export/file_services.h"
#include "base/globals.h"
#include "base/n_global.h"
#include "base/toolbar/u_toolbar.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class report_dialog_probe : public rt::Window {
public:
    explicit report_dialog_probe(const QString& cls) : rt::Window(cls)
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [this, cls] {
            auto* dw = rt::message().object<rt::dw::DataWindow>();
            target = dw;
            opened << cls;
            if (dw && cls == QStringLiteral("w_set_dwfilter") && !condition.isEmpty()) {
                dw->SetFilter(condition);
                dw->Filter();
            }
        });
    }
    static inline QStringList opened;
    static inline rt::dw::DataWindow* target = nullptr;
    static inline QString condition;
};

class GoodsReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
        rt::sqlca.DBMS = QStringLiteral("SQLite");
        rt::sqlca.Database = dir.filePath(QStringLiteral("reports.db"));
        rt::sqlca.AutoCommit = false;
        ASSERT_EQ(rt::sqlca.Connect(), 0);
        goods::registerGoods();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)));
        ASSERT_TRUE(schema.add(QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")));
        // The code tables behind the receipt header's drop-downs.
        ASSERT_TRUE(schema.add(QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")));
        for (const auto& script : rt::sql::SchemaRegistry::global().scripts())
            // Version 2 fills the basic data's catalogue, not applied here.
            if (script.module == QStringLiteral("goods") && script.version != 2)
                ASSERT_TRUE(schema.add(script.module, script.version, script.source));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        for (const char* cls : {"w_printview", "w_set_dwfilter", "w_set_dwsort", "w_dw_export"}) {
            const QString name = QString::fromLatin1(cls);
            rt::WindowRegistry::registerClass(name, [name] { return new report_dialog_probe(name); });
        }
        report_dialog_probe::opened.clear();
        report_dialog_probe::target = nullptr;
        report_dialog_probe::condition.clear();
        base::setFileSaveChooser({});
        ::gs_opername = QStringLiteral("张三");
        savedVar = gvar;
        global.gs_appname = QStringLiteral("车辆管理系统");
        gvar = &global;
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        base::setFileSaveChooser({});
        gvar = savedVar;
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
    }
    static void exec(const QString& sql, const rt::Values& inputs = {})
    {
        ASSERT_EQ(rt::sqlca.Execute(sql, inputs), 0) << sql.toStdString() << ": " << rt::sqlca.SQLErrText.toStdString();
        ASSERT_EQ(rt::sqlca.Commit(), 0);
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
        base::us_rect r;
        ASSERT_TRUE(bar.of_getrect(number, r)) << number;
        const int inset = bar.border() ? (bar.borderStyle() == 2 ? 1 : 2) : 0;
        const QPointF at((r.left + r.right) / 2 + inset, (r.top + r.bottom) / 2 + inset);
        QWidget* w = bar.widget();
        const QPointF g = w->mapToGlobal(at);
        QMouseEvent move(QEvent::MouseMove, at, g, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, at, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
        flush();
    }

    QTemporaryDir dir;
    base::n_global global;
    base::n_global* savedVar = nullptr;
};
