#pragma once
// The parts document windows over the parts archive of parts_db.h: the
// payables ledger, the server time, the operator "u01", and the clerk's
// hands (mouse clicks on buttons and cells, typing, the lines' menu).
#include "parts_db.h"

#include "parts/purchase/partsdocs.h"
#include "parts/purchase/w_car_part_doc.h"

#include "base/n_func.h"
#include "base/toolbar/n_toolbar_button.h"
#include "base/toolbar/u_toolbar.h"
#include "runtime/ui/control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include "base/toolbar/testing.h"
#include "response.h"
#include "typing.h"

class PartsDocWindowTest : public PartsTest {
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("payables"), 1, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        fillParts();
        exec(QStringLiteral("INSERT INTO t_bt_operator (vch_operID) VALUES ('u01'), ('u02')"));
        exec(QStringLiteral("INSERT INTO ba_car_pay_info (pay) VALUES ('现金'), ('挂账')"));
        savedFunc = gfunc;
        gfunc = &func;
        savedUserid = gs_userid;
        gs_userid = QStringLiteral("u01");
        savedOperid = gs_operid;
        gs_operid.clear();
    }

    void TearDown() override
    {
        PartsTest::TearDown();
        gfunc = savedFunc;
        gs_userid = savedUserid;
        gs_operid = savedOperid;
    }

    // Opens the document window with the request; `clerk` works in it while
    // it is open. Answers the window's answer, if it gave one.
    template <class F>
    std::optional<base::s_open> runDoc(const QString& cls, const QString& event, const QString& code, F&& clerk)
    {
        base::s_open req;
        req.s_event = event;
        req.ywcode = code;
        testsupport::openResponse<parts::w_car_part_doc>(cls, rt::Parm(req), [&](parts::w_car_part_doc& form) {
            flush();
            clerk(form);
        });
        return testsupport::answered<base::s_open>();
    }
    template <class F> std::optional<base::s_open> purchase(const QString& event, const QString& code, F&& clerk)
    {
        return runDoc(QStringLiteral("w_car_part_sale"), event, code, clerk);
    }
    template <class F> std::optional<base::s_open> partsReturn(const QString& event, const QString& code, F&& clerk)
    {
        return runDoc(QStringLiteral("w_car_part_return"), event, code, clerk);
    }

    static void click(rt::Control* button)
    {
        rt::testing::clearMessages();
        ASSERT_NE(button->widget(), nullptr);
        QTest::mouseClick(button->widget(), Qt::LeftButton);
        flush();
    }

    static void typeInto(QWidget* w, const QString& text) { testsupport::typeInto(w, text); }

    // The clerk clicks the cell, types the text into it and, unless told
    // otherwise, leaves it with Tab.
    static void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text, bool leave = true)
    {
        testsupport::typeCell(dw, row, column, text, leave);
    }

    // A right click on the lines grid (on line `row` after choosing it) and
    // a choice in its menu ("新增" is m_sale_add / m_return_add, "删除"
    // m_sale_del / m_return_del).
    static void lineMenu(parts::w_car_part_doc& f, const QString& item, long row = 0)
    {
        // A line is chosen with a left click first.
        const QPoint at = row > 0 ? f.dw_1->itemRect(row, QStringLiteral("gg")).center()
                                  : QPoint(f.dw_1->viewport()->width() / 2, f.dw_1->viewport()->height() - 5);
        if (row > 0) {
            QTest::mouseClick(f.dw_1->viewport(), Qt::LeftButton, {}, at);
            flush();
        }
        rt::testing::pickNextPopupItem(item);
        QTest::mouseClick(f.dw_1->viewport(), Qt::RightButton, {}, at);
        flush();
    }

    // Supplier and salesman as the clerk types them.
    static void fillHeader(parts::w_car_part_doc& f, const QString& supplier = QStringLiteral("武汉配件厂"),
                           const QString& salesman = QStringLiteral("u02"))
    {
        typeCell(*f.dw_master, 1, QStringLiteral("supplier"), supplier);
        typeCell(*f.dw_master, 1, QStringLiteral("salesman"), salesman);
    }

    // A line as the clerk types it: quantity first, then the part code,
    // then the price when one is given.
    static void fillLine(parts::w_car_part_doc& f, long row, const QString& code, const QString& num,
                         const QString& price = {})
    {
        if (!num.isEmpty())
            typeCell(*f.dw_1, row, QStringLiteral("num"), num);
        typeCell(*f.dw_1, row, QStringLiteral("pjbm"), code);
        if (!price.isEmpty())
            typeCell(*f.dw_1, row, QStringLiteral("price"), price);
    }

    // A left click on the toolbar item with this caption.
    static void clickToolbar(base::u_toolbar& tb, const QString& caption)
    {
        ASSERT_NO_FATAL_FAILURE(base::testing::clickTool(tb, caption));
        flush();
    }

    // The toolbar's captions in order, "|" for a separator.
    static QStringList toolbarCaptions(base::u_toolbar& tb)
    {
        QStringList out;
        for (long i = 1; i <= tb.il_max; ++i)
            if (auto* b = qobject_cast<base::n_toolbar_button*>(tb.item(i)))
                out << b->is_text;
            else
                out << QStringLiteral("|");
        return out;
    }

    static QString stock(const QString& code)
    {
        return text(QStringLiteral("SELECT printf('%.2f', 当前数量) FROM ba_car_partinfo_list WHERE 配件编码 = :c"), {rt::Value(code)});
    }

    base::n_func func;
    base::n_func* savedFunc = nullptr;
    QString savedUserid, savedOperid;
};
