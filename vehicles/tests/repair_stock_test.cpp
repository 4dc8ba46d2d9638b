// The parts stock an internal repair takes and gives back: the archive's
// 当前数量 and its mirror by code and size (kivu_car_part_stock.kcl) move
// together in the save's and the delete's unit of work, or not at all.
#include "repair_fixture.h"

#include "base/n_global.h"

using vehicles::w_car_repair_register_add;

namespace {

class RepairStockTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        useProgramGlobals(QStringLiteral("运输管理"));
        // The mirror as the parts documents left it, in step with the
        // archive, for the parts in stock (P003 has none and no mirror row).
        exec(QStringLiteral("INSERT INTO kivu_car_part_stock (pjbm, pjmc, gg, kcl, pjjj, dw) SELECT 配件编码, 配件名称, 配件规格, "
                            "当前数量, 进货单价, 单位 FROM ba_car_partinfo_list WHERE 当前数量 IS NOT NULL"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        RepairTest::TearDown();
    }

    // The mirror's stock of the part of the size, "<none>" without a row.
    static QString mirror(const QString& part, const QString& size)
    {
        if (count(QStringLiteral("SELECT count(*) FROM kivu_car_part_stock WHERE pjbm = :c AND gg = :g"), {part, size}) == 0)
            return QStringLiteral("<none>");
        return text(QStringLiteral("SELECT COALESCE(printf('%.2f', kcl), '<null>') FROM kivu_car_part_stock WHERE pjbm = :c AND gg = :g"),
                    {part, size});
    }
    // Both stocks of the part, "archive/mirror".
    static QString both(const QString& part, const QString& size) { return stock(part) + u'/' + mirror(part, size); }

    // An internal repair of 鄂A10001 with the lines (part, quantity), saved.
    QString auditRepair(const std::vector<std::pair<QString, QString>>& parts)
    {
        QString code;
        registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
            code = item(*f.dw_master, QStringLiteral("yw_code"));
            fillHeader(*f.dw_master, QStringLiteral("东风特约维修站"), true);
            for (size_t i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    lineMenu(f, QStringLiteral("m_新增"));
                f.dw_detail->SetRow(long(i) + 1);
                fillLine(*f.dw_detail, long(i) + 1, QStringLiteral("维修"), parts[i].first, parts[i].second);
            }
            rt::testing::answerNextMessageBox(1);   // a short stock: go on
            click(f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            rt::Close(&f);
        });
        return code;
    }

    // Closes the form without saving what it shows.
    static void discardForm(vehicles::w_car_repair_register_form& f)
    {
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    }

    // Deletes the slip through the list of slips (answering Yes).
    void deleteFromList(const QString& code)
    {
        exec(QStringLiteral("UPDATE kivu_car_repair_main SET sx_date = :d WHERE yw_code = :c"),
             {rt::Value(QDateTime(QDate::currentDate(), QTime(8, 0))), code});
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_car_repair_register_list"), nullptr, &w), 1);
        flush();
        auto* list = qobject_cast<vehicles::w_car_repair_register_list*>(w);
        ASSERT_NE(list, nullptr);
        long row = 0;
        for (long r = 1; r <= list->dw_report->RowCount(); ++r)
            if (list->dw_report->GetItemString(r, QStringLiteral("yw_code")) == code)
                row = r;
        ASSERT_GT(row, 0) << code.toStdString();
        QTest::mouseClick(list->dw_report->viewport(), Qt::LeftButton, {},
                          list->dw_report->itemRect(row, QStringLiteral("cp")).center());
        ASSERT_EQ(list->dw_report->GetRow(), row);
        rt::testing::answerNextMessageBox(1);
        list->TriggerEvent(QStringLiteral("ue_del"));
        rt::Close(list);
    }

};

// The audit takes out of both, a part without a mirror row gets one of its
// size, a later save moves both by the difference only, and the delete
// gives both back.
TEST_F(RepairStockTest, TheArchiveAndTheMirrorMoveTogether)
{
    const QString code = auditRepair({{QStringLiteral("P001"), QStringLiteral("2")},
                                      {QStringLiteral("P002"), QStringLiteral("3")},
                                      {QStringLiteral("P003"), QStringLiteral("1")}});
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(both(QStringLiteral("P001"), QStringLiteral("JX0810")), QStringLiteral("8.00/8.00"));
    EXPECT_EQ(both(QStringLiteral("P002"), QStringLiteral("FD-2")), QStringLiteral("2.00/2.00"));
    EXPECT_EQ(both(QStringLiteral("P003"), QStringLiteral("M12")), QStringLiteral("-1.00/-1.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT pjmc || '|' || dw FROM kivu_car_part_stock WHERE pjbm = 'P003'")),
              QStringLiteral("O'Ring密封圈|个"));

    // Opened again from the list: P002 lowered to 1, P001's line deleted.
    slipFromList(QStringLiteral("MOD"), code, [&](vehicles::w_car_repair_register_list_add& f) {
        auto& lines = *f.dw_detail;
        for (long r = lines.RowCount(); r >= 1; --r) {
            if (item(lines, QStringLiteral("pjbm"), r) == QLatin1String("P002")) {
                lines.SetRow(r);
                enter(lines, QStringLiteral("num"), QStringLiteral("1"));
            }
        }
        for (long r = lines.RowCount(); r >= 1; --r)
            if (item(lines, QStringLiteral("pjbm"), r) == QLatin1String("P001"))
                lines.DeleteRow(r);
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_close);
    });
    EXPECT_EQ(both(QStringLiteral("P001"), QStringLiteral("JX0810")), QStringLiteral("10.00/10.00"));
    EXPECT_EQ(both(QStringLiteral("P002"), QStringLiteral("FD-2")), QStringLiteral("4.00/4.00"));
    EXPECT_EQ(both(QStringLiteral("P003"), QStringLiteral("M12")), QStringLiteral("-1.00/-1.00"));

    deleteFromList(code);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main WHERE yw_code = :c"), {code}), 0);
    EXPECT_EQ(both(QStringLiteral("P002"), QStringLiteral("FD-2")), QStringLiteral("5.00/5.00"));
    EXPECT_EQ(both(QStringLiteral("P003"), QStringLiteral("M12")), QStringLiteral("0.00/0.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_stock")), 4);
}

// A refusal on either side, at the audit or at the delete, leaves both
// stocks and the slip as they were and says why; a part another workstation
// deleted from the archive meanwhile is named.
TEST_F(RepairStockTest, ARefusalRollsBothBack)
{
    struct Case {
        const char* name;
        const char* setup;      // run before the save
        const char* told;       // part of the message
    };
    const Case cases[] = {
        {"mirror refused", "CREATE TRIGGER no_mirror BEFORE UPDATE OF kcl ON kivu_car_part_stock "
                           "BEGIN SELECT RAISE(ABORT, '配件库存已锁定'); END", "请检查输入是否正确!"},
        {"archive refused", "CREATE TRIGGER no_archive BEFORE UPDATE OF 当前数量 ON ba_car_partinfo_list "
                            "BEGIN SELECT RAISE(ABORT, '配件库存已锁定'); END", "请检查输入是否正确!"},
        {"part deleted meanwhile", "DELETE FROM ba_car_partinfo_list WHERE 配件编码 = 'P002'", "配件 'P002' 不在配件档案中!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registerRepair(QStringLiteral("鄂A10001"), [&](w_car_repair_register_add& f) {
            fillHeader(*f.dw_master, QStringLiteral("东风特约维修站"), true);
            fillLine(*f.dw_detail, 1, QStringLiteral("维修"), QStringLiteral("P001"), QStringLiteral("2"));
            lineMenu(f, QStringLiteral("m_新增"));
            f.dw_detail->SetRow(2);
            fillLine(*f.dw_detail, 2, QStringLiteral("维修"), QStringLiteral("P002"), QStringLiteral("1"));
            exec(QString::fromUtf8(c.setup));
            click(f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
            EXPECT_TRUE(rt::testing::lastMessage().text.contains(QString::fromUtf8(c.told)))
                << rt::testing::lastMessage().text.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main")), 0);
            EXPECT_EQ(both(QStringLiteral("P001"), QStringLiteral("JX0810")), QStringLiteral("10.00/10.00"));
            EXPECT_EQ(mirror(QStringLiteral("P002"), QStringLiteral("FD-2")), QStringLiteral("5.00"));
            EXPECT_EQ(state(QStringLiteral("鄂A10001")), QStringLiteral("可用"));
            discardForm(f);
        });
        // Back as before the case.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS no_mirror"));
        exec(QStringLiteral("DROP TRIGGER IF EXISTS no_archive"));
        if (count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = 'P002'")) == 0)
            exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码, 配件名称, 配件规格, 单位, 进货单价, 当前数量) VALUES "
                                "('P002', '刹车片', 'FD-2', '副', 80.00, 5)"));
    }

    // The delete of an audited slip whose stock the mirror refuses to take
    // back keeps slip and stocks.
    const QString code = auditRepair({{QStringLiteral("P001"), QStringLiteral("3")}});
    ASSERT_EQ(both(QStringLiteral("P001"), QStringLiteral("JX0810")), QStringLiteral("7.00/7.00"));
    exec(QStringLiteral("CREATE TRIGGER no_mirror BEFORE UPDATE OF kcl ON kivu_car_part_stock "
                        "BEGIN SELECT RAISE(ABORT, '配件库存已锁定'); END"));
    deleteFromList(code);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main WHERE yw_code = :c"), {code}), 1);
    EXPECT_EQ(lines(code), 1);
    EXPECT_EQ(both(QStringLiteral("P001"), QStringLiteral("JX0810")), QStringLiteral("7.00/7.00"));
    EXPECT_EQ(state(QStringLiteral("鄂A10001")), QStringLiteral("维修"));
}

} // namespace
